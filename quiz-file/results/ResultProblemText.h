#pragma once

#include <QString>

struct ResultContradiction;
struct ResultProblem;

// The result file reader's findings in the user's language:
// "not a result file: no field 'student'".
QString resultProblemText(const ResultProblem &problem);
// Empty when the attempt agrees with itself.
QString resultContradictionText(const ResultContradiction &contradiction);
