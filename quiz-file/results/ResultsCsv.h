#pragma once

#include "core/Attempt.h"

#include <string>
#include <vector>

class ResultsReview;

// The attempts as a CSV table by RFC 4180, that spreadsheets open as they
// are: UTF-8 with a byte order mark (without it some take the bytes for the
// system's code page), CR LF line ends, commas, a header row in the user's
// language, one row per attempt, the attempts grouped by student: when each
// started (in the teacher's time zone), student, class, which attempt of the
// student's at the file, subject, file, right, wrong, grade, end, computer,
// the login that owns the file, the answers question by question, and what
// the review flags.
//
// Every field is quoted, its quotes doubled, so that a spreadsheet that splits
// on ";" (as a Russian one does) or on a tab cannot split a field:
//   Smith; Anna  ->  "Smith; Anna"        say "hi"  ->  "say ""hi"""
// A control character is written out as a terminal shows it (shownText()):
// the table may go to one. A text from a result file that a spreadsheet would
// take for a formula (=, +, -, @ at its start, or after a "," or ";" that a
// spreadsheet may split at) gets an apostrophe there, so that it shows as
// typed and is never worked out:  =1+1  ->  '=1+1;  a;=1+1  ->  a;'=1+1
std::string resultsCsv(const std::vector<Attempt> &attempts, const ResultsReview &review);
