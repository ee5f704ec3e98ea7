/*
 * Words the lines that commands write to the error stream and gives failures their exit status.
 * fileError() and usageError() print through the functions above them and return 2, so a command
 * can report a failure and end in one return statement.
 */
#include "ErrorMessages.h"

#include "Messages.h"

#include <ostream>

namespace {

const char *const kProgram = "quiz-file: ";

} // namespace

void printError(std::ostream &err, const std::string &message) {
    err << kProgram << message << '\n';
}

void printFileError(std::ostream &err, const std::string &file, const std::string &reason) {
    err << kProgram << file << ": " << reason << '\n';
}

void printFileDone(std::ostream &err, const std::string &file, const QString &what) {
    err << file << ": " << what.toStdString() << '\n';
}

int fileError(std::ostream &err, const std::string &file, const std::string &reason) {
    printFileError(err, file, reason);
    return 2;
}

int usageError(std::ostream &err, const std::string &message) {
    printError(err, message);
    err << Messages::tr("Try 'quiz-file --help' for more information.").toStdString() << '\n';
    return 2;
}
