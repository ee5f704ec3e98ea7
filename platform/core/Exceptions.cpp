/*
 * Builds the exceptions' class names and messages, which the base class stores; for an
 * input/output error the text is chosen from its code.
 */
#include "platform/core/Exceptions.h"

#include <utility>

Exception::Exception(std::string className, std::string message)
    : className_(std::move(className)), message_(std::move(message)) {}

// messageFor() is static, so it can run before the base class is constructed.
EInOutError::EInOutError(int code) : Exception("EInOutError", messageFor(code)), code_(code) {}

std::string EInOutError::messageFor(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        // Code 104, for example, gives "I/O error 104".
        return "I/O error " + std::to_string(code);
    }
}

EOverflow::EOverflow() : Exception("EOverflow", "Floating point overflow") {}

EInvalidOp::EInvalidOp() : Exception("EInvalidOp", "Invalid floating point operation") {}

EConvertError::EConvertError(std::string message)
    : Exception("EConvertError", std::move(message)) {}
