#pragma once

#include <QString>

#include <iosfwd>
#include <string>

// quiz-file's own messages on standard error, as GNU programs word theirs:
// "quiz-file: FILE: reason" about a file, "quiz-file: message" otherwise.
void printError(std::ostream &err, const std::string &message);
void printFileError(std::ostream &err, const std::string &file, const std::string &reason);

// What a command did with a file, when it did what it was asked:
// "FILE: written: 9 questions". Without the program's name: it is no error.
void printFileDone(std::ostream &err, const std::string &file, const QString &what);

// printFileError, and 2: the status of a file that cannot be used.
int fileError(std::ostream &err, const std::string &file, const std::string &reason);
// printError, the pointer to --help, and 2: the status of a command not understood.
int usageError(std::ostream &err, const std::string &message);
