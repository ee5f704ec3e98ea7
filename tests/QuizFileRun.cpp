#include "QuizFileRun.h"

#include "ProgramRun.h"

// QUIZ_FILE, the program's path, is defined by each test that links this.
Outcome quizFile(const QStringList &arguments) {
    const ProgramRun run = runProgram(QUIZ_FILE, arguments);
    return {run.exitCode, run.out.toStdString(), run.err.toStdString()};
}
