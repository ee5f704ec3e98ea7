/*
 * Counts each finding, copies it to the kept list if there is one, and writes it to the stream
 * straight away. A finding is therefore never held back, and the counters answer hasErrors() and
 * isEmpty().
 */
#include "Report.h"

#include <ostream>
#include <utility>

Report::Report(std::ostream &out, std::string fileName, std::vector<Finding> *kept)
    : out_(out), fileName_(std::move(fileName)), kept_(kept) {}

void Report::add(Severity severity, std::uint64_t line, std::uint64_t column,
                 const std::string &text) {
    ++findings_;
    if (severity == Severity::Error)
        ++errors_;
    if (kept_ != nullptr)
        kept_->push_back({severity, line, column, text});
    out_ << fileName_ << ':';
    if (line > 0)
        out_ << line << ':';
    if (column > 0)
        out_ << column << ':';
    out_ << (severity == Severity::Error ? " error: " : " warning: ") << text << '\n';
}
