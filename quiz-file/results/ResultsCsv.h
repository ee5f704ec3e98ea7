#pragma once

#include "core/Attempt.h"

#include <string>
#include <vector>

// The attempts as a CSV table by RFC 4180, that spreadsheets open as they
// are: UTF-8 with a byte order mark (without it some take the bytes for the
// system's code page), CR LF line ends, commas, a header row of the result
// file's field names (started, student, class, subject, file, right, wrong,
// grade, end, host), one row per attempt. A field with a comma, a quote or a
// line end is quoted, its quotes doubled:
//   Smith, Anna  ->  "Smith, Anna"        say "hi"  ->  "say ""hi"""
// A text typed by a student that a spreadsheet would take for a formula
// (starting with =, +, -, @, a tab or a CR) gets an apostrophe in front, so
// that it shows as typed and is never worked out:  =1+1  ->  '=1+1
std::string resultsCsv(const std::vector<Attempt> &attempts);
