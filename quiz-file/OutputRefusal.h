#pragma once

#include <optional>
#include <string>
#include <system_error>

class FileReplacement;

// What keeps quiz-file from writing output, made from the file input: the
// message to print after the output's name, or none when nothing does.
//   a FIFO given as output  -> "this is not a regular file: give another name to write to"
std::optional<std::string> outputRefusal(const FileReplacement &output, const std::string &input);
// The message for an error of writing the output: a refusal found only as
// the file was committed is worded as outputRefusal() words it.
std::string outputErrorText(const std::error_code &error);
