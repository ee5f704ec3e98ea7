#pragma once

#include <QString>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

// Warnings about files in the GNU form, "FILE:LINE: warning: TEXT" (or
// "FILE: warning: TEXT" without a line), the file's name and the text shown
// as a terminal may show them (shownText()). Of each kind, the first kMaxShown
// are written; finish() counts the rest in one line, so that a folder of
// thousands of broken files gives a screen, not thousands of lines.
class WarningFold {
  public:
    explicit WarningFold(std::ostream &err) : err_(err) {}

    // kind names the warnings that fold together, as a reader would: the
    // text itself, or what the texts of that kind have in common.
    void warn(const std::string &path, std::uint64_t line, const QString &text,
              const QString &kind);
    void finish();

    static constexpr std::size_t kMaxShown = 20;

  private:
    std::ostream &err_;
    std::map<QString, std::size_t> counts_;
};
