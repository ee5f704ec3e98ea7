#pragma once

#include <string>

// The parts of a path name, as the system reads it.
//   folderOf("a/b/1.dat") -> "a/b"    folderOf("/1.dat") -> "/"    folderOf("1.dat") -> "."
//   fileNameOf("a/b/1.dat") -> "1.dat"                            fileNameOf("1.dat") -> "1.dat"
std::string folderOf(const std::string &path);
std::string fileNameOf(const std::string &path);
