#pragma once

#include "adder/NumberText.h"
#include "platform/core/Exceptions.h"

#include <string>

// How sumOutcome() shows an error: by its class alone, or by its class and
// message, as "EOverflow: Floating point overflow".
enum class ErrorShown { ClassName, ClassAndMessage };

// The text SumText gives for the two texts, or the error it raises.
inline std::string sumOutcome(const std::string &text1, const std::string &text2,
                              ErrorShown shown) {
    try {
        return SumText(text1, text2);
    } catch (const Exception &error) {
        if (shown == ErrorShown::ClassName)
            return error.className();
        return error.className() + ": " + error.message();
    }
}
