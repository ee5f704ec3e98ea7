/*
 * Starts a child process, feeds it all its input and collects its exit code and both output
 * streams.
 */
#include "ProgramRun.h"

#include <QProcess>
#include <gtest/gtest.h>

ProgramRun runProgram(const QString &program, const QStringList &arguments,
                      const QByteArray &input) {
    return runProgram(program, arguments, input, QProcessEnvironment::systemEnvironment());
}

ProgramRun runProgram(const QString &program, const QStringList &arguments, const QByteArray &input,
                      const QProcessEnvironment &environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(input);
    // Without this the child never sees the end of its input, and one that reads to the end runs
    // into the timeout.
    process.closeWriteChannel();
    ProgramRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        // kill does not wait, so this lets the process end before its QProcess is destroyed.
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
