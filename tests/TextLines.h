#pragma once

#include <sstream>
#include <string>
#include <vector>

// The lines of a text, without their line feeds: what a tool wrote, a line
// per finding.
inline std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
