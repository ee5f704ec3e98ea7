/*
 * Turns a FileReplacement refusal into the message for the user. Both public functions share
 * refusalText(): outputRefusal() asks the output object for its refusal, while outputErrorText()
 * takes one out of an error code.
 */
#include "OutputRefusal.h"

#include "Messages.h"
#include "platform/core/FileReplacement.h"

namespace {

std::optional<std::string> refusalText(FileReplacement::Refusal refusal, const std::string &input) {
    switch (refusal) {
    case FileReplacement::Refusal::None:
        return std::nullopt;
    case FileReplacement::Refusal::Exists:
        return Messages::tr("the file exists: give --force to replace it").toStdString();
    case FileReplacement::Refusal::NotRegular:
        return Messages::tr("this is not a regular file: give another name to write to")
            .toStdString();
    case FileReplacement::Refusal::SameAsInput:
        return Messages::tr("this is the same file as %1: give another name to write to")
            .arg(QString::fromStdString(input))
            .toStdString();
    case FileReplacement::Refusal::OthersLink:
        return Messages::tr("a symbolic link of another user leads to this file: "
                            "give another name to write to")
            .toStdString();
    case FileReplacement::Refusal::OthersFile:
        return Messages::tr("this file belongs to another user: give another name to write to")
            .toStdString();
    }
    // Reached only by a value that is none of the cases above, as one cast from an error code
    // could be; it counts as no refusal.
    return std::nullopt;
}

} // namespace

std::optional<std::string> outputRefusal(const FileReplacement &output, const std::string &input) {
    return refusalText(output.refusal(input), input);
}

std::string outputErrorText(const std::error_code &error) {
    // The number of an error code has a meaning only within its category, so the category is
    // compared before the cast.
    if (error.category() == FileReplacement::refusalCategory())
        if (const auto text = refusalText(static_cast<FileReplacement::Refusal>(error.value()), {}))
            return *text;
    // Other categories, such as the system's, word their own errors.
    return error.message();
}
