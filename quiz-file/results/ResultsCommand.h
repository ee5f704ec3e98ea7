#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// quiz-file results FOLDER... [--csv FILE] [--html FILE] [--force]: the
// teacher's report of the quiz's result files in the folders, as a CSV table
// and/or an HTML page; with neither option, the CSV on out. arguments come
// without the command's name. A file left out (unreadable, not a result file)
// is a warning on err and does not change the status: 0 when the report is
// written, 2 when a folder cannot be read, a report cannot be written or the
// command line is wrong. A report is written whole or not at all, through a
// temporary file, and an existing one is replaced only with --force.
int runResults(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);
