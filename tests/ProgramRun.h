#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a program run by a test printed and how it ended.
struct ProgramRun {
    int exitCode = -1; // -1 when it crashed or did not finish
    QByteArray out;
    QByteArray err;
};

// Runs program with arguments and input on its standard input, in the current
// folder, and waits up to 30 seconds for it to end; a test failure when it
// does not.
ProgramRun runProgram(const QString &program, const QStringList &arguments,
                      const QByteArray &input = {});

// The same with the environment given instead of the test's own.
ProgramRun runProgram(const QString &program, const QStringList &arguments, const QByteArray &input,
                      const QProcessEnvironment &environment);
