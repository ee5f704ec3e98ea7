#pragma once

#include <QString>

struct ResultProblem;

// The result file reader's findings in the user's language:
// "not a result file: no field 'student'".
QString resultProblemText(const ResultProblem &problem);
