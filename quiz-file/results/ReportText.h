#pragma once

#include "core/Attempt.h"
#include "results/ResultsReview.h"

#include <QString>

#include <cstdint>

// The texts that both reports write alike, in the user's language.
namespace ReportText {

// A time in the teacher's own time zone, with its offset from UTC:
// "2026-12-25 09:15 +03:00" (in Russian "25.12.2026 09:15 +03:00").
QString localTime(std::int64_t utcMs);

// "finished", "time ran out", "window closed".
QString endText(const QString &end);

// A question's answer: the number in the file of the option chosen and a
// mark, "2 ✓" or "3 ✗"; "—" when none was chosen.
QString answerText(const AskedQuestion &question);

// "2 of 3"; "1" for a student's only attempt.
QString repeatText(const ResultsReview::Repeat &repeat);

} // namespace ReportText
