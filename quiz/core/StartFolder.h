#pragma once

#include <string>

// Makes the folder named on the command line the current one, so that the
// subjects' question files are looked up there: a folder is entered as it is,
// a file's own folder is entered (a question file opened from a file manager).
// Returns the empty text on success, otherwise a message in the locale's
// encoding naming the path and the system's reason; the current folder is then
// unchanged.
//   enterStartFolder("lessons/")       -> ""  (now in lessons)
//   enterStartFolder("lessons/1.dat")  -> ""  (now in lessons)
//   enterStartFolder("missing")        -> "Cannot open \"missing\": No such file or directory"
std::string enterStartFolder(const std::string &path);
