/*
 * Turns the reader's findings about a result file into one sentence in the user's language.
 * resultProblemText() words the problems of the file as a whole itself and leaves those of a
 * single field or question to fieldText(). It then puts "not a result file:" before what
 * fieldText() gives, with the question's place in the list when there is one. Neither function
 * keeps state, and a problem with reason None gives an empty text.
 */
#include "results/ResultProblemText.h"

#include "Messages.h"
#include "core/ResultFields.h"
#include "core/ResultFile.h"

namespace {

// What is wrong with one field or question, without "not a result file".
QString fieldText(const ResultProblem &problem) {
    using Reason = ResultProblem::Reason;
    using namespace ResultFields;
    const QLatin1String field(problem.field);
    switch (problem.reason) {
    case Reason::None:
    case Reason::NotJson:
    case Reason::NotObject:
        break;
    case Reason::NoField:
        return Messages::tr("no field '%1'").arg(field);
    case Reason::NotText:
        return Messages::tr("'%1' is not text").arg(field);
    case Reason::NotWholeNumber:
        return Messages::tr("'%1' is not a whole number from %2").arg(field).arg(problem.least);
    case Reason::NotList:
        return Messages::tr("'%1' is not a list").arg(field);
    case Reason::NotTrueOrFalse:
        return Messages::tr("'%1' is not true or false").arg(field);
    case Reason::NotOptionNumber:
        return Messages::tr("'%1' is neither a whole number from 1 nor null").arg(field);
    case Reason::NotTimeWithOffset:
        return Messages::tr("'%1' is not an ISO 8601 time with its UTC offset").arg(field);
    case Reason::NotEndName:
        return Messages::tr("'%1' is not %2, %3, %4 or %5")
            .arg(field, QLatin1String(kEndFinished), QLatin1String(kEndTime),
                 QLatin1String(kEndClosed), QLatin1String(kEndKilled));
    case Reason::NotQuestionObject:
        return Messages::tr("not an object");
    case Reason::OptionsOrderLength:
        return Messages::tr("'%1' and '%2' differ in length")
            .arg(QLatin1String(kOptions), QLatin1String(kOrder));
    case Reason::OptionNotText:
        return Messages::tr("an option is not text");
    case Reason::OrderNotNumber:
        return Messages::tr("'%1' holds something other than a whole number from 1")
            .arg(QLatin1String(kOrder));
    case Reason::NotAnOption:
        return Messages::tr("'%1' is not one of its options").arg(field);
    }
    // None, NotJson and NotObject end up here, though resultProblemText() answers them before it
    // calls fieldText(). A Reason added without a case would end up here too, and its message
    // would stop after "not a result file: ".
    return {};
}

} // namespace

QString resultProblemText(const ResultProblem &problem) {
    using Reason = ResultProblem::Reason;
    switch (problem.reason) {
    case Reason::None:
        return {};
    case Reason::NotJson:
        return Messages::tr("not valid JSON: %1").arg(problem.detail);
    case Reason::NotObject:
        return Messages::tr("not a result file: not a JSON object");
    default:
        break;
    }
    // Only a question above 0 is named; otherwise the problem lies outside the list. Question 3
    // without its field 'right' gives "not a result file: question 3 of the list: no field
    // 'right'".
    if (problem.question > 0)
        return Messages::tr("not a result file: question %1 of the list: %2")
            .arg(QString::number(problem.question), fieldText(problem));
    return Messages::tr("not a result file: %1").arg(fieldText(problem));
}
