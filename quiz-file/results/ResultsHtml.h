#pragma once

#include "core/Attempt.h"

#include <string>
#include <vector>

class ResultsSummary;

// The attempts as one HTML page that needs nothing else: no network, no
// scripts, its charts inline SVG. It shows the grades (a bar chart and a
// table), each question's answers (a chart of the share answered right, and
// a table with the wrong option chosen most) and the table of attempts. The
// page is well-formed XML as well, so that XML tools read its charts. Its text
// is in the user's language.
std::string resultsHtml(const std::vector<Attempt> &attempts, const ResultsSummary &summary);
