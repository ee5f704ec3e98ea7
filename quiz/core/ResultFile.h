#pragma once

#include "core/Attempt.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>

// Why bytes are not a result file, named by what is wrong so that each
// program words it in its own language.
struct ResultProblem {
    enum class Reason {
        None,
        NotJson,            // detail: the JSON reader's reason; line: where
        NotObject,          // the document is not a JSON object
        NoField,            // field is missing
        NotText,            // field is not a string
        NotWholeNumber,     // field is not a whole number from least
        NotList,            // field is not an array
        NotTrueOrFalse,     // field is not a boolean
        NotOptionNumber,    // field is neither a whole number from 1 nor null
        NotTimeWithOffset,  // field is not an ISO 8601 time with its UTC offset
        NotEndName,         // field is none of the four ends
        NotQuestionObject,  // a question of the list is not an object
        OptionsOrderLength, // a question's options and order differ in length
        OptionNotText,      // an option is not a string
        OrderNotNumber,     // order holds something other than a whole number from 1
        NotAnOption,        // field (chosen or right_option) names none of its options
    };
    Reason reason = Reason::None;
    const char *field = ""; // one of ResultFields' names
    int least = 0;
    std::size_t question = 0; // the question of the list, from 1; 0 when not in one
    QString detail;
    std::uint64_t line = 0; // from 1; 0 when the fault has no line, as a missing field
};

// Reads the quiz's result file of one attempt (UTF-8 JSON) into an Attempt.
// Only the fields a report needs are read, and each must have its type: a
// file without them is not a result file. Fields it does not need are left alone.
class ResultFile {
  public:
    // Whether bytes hold a result file; when not, problem() says why.
    bool read(std::string_view bytes, Attempt &attempt);

    const ResultProblem &problem() const { return problem_; }

  private:
    bool fail(ResultProblem problem);

    ResultProblem problem_;
};
