#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The quiz-file command line: runs the command that the arguments (without the
// program's name) give, and returns the exit status: 0 when no file has an
// error, 1 when one has, 2 when a file cannot be read or written or the
// command line is wrong. Findings go to out, and the usage when --help asks
// for it; messages about the command and about files that cannot be read or
// written go to err.
int runQuizFile(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);
