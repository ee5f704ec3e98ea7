#pragma once

#include "core/Attempt.h"

#include <string>
#include <vector>

class ResultsReview;
class ResultsSummary;

// The attempts as one HTML page that needs nothing else: no network, no
// scripts, its charts inline SVG, no wider than 1280 pixels (a wide table
// scrolls in its own box). It shows what the review flags, the grades (a bar
// chart and a table), each question's answers (a chart of the share answered
// right, and a table with the wrong option chosen most), the attempts grouped
// by student, each student's answers question by question, and what the size
// budget left out. The page is well-formed XML as well, so that XML tools
// read its charts. Its text is in the user's language, its times in the
// teacher's time zone.
std::string resultsHtml(const std::vector<Attempt> &attempts, const ResultsSummary &summary,
                        const ResultsReview &review);
