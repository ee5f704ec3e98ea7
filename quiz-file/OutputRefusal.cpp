#include "OutputRefusal.h"

#include "platform/core/FileReplacement.h"
#include "Messages.h"

std::optional<std::string> outputRefusal(const FileReplacement &output, const std::string &input) {
    switch (output.refusal(input)) {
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
    }
    return std::nullopt;
}
