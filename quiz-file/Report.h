#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// Findings about one file, written as they are made in the GNU form that
// editors and build tools read: "1.dat:6: error: the answer ...", or with a
// column, "in.txt:4:7: error: ...", or of the whole file, "1.DAT: error: ...".
// Lines and columns count from 1.
class Report {
  public:
    enum class Severity { Error, Warning };

    // A finding as written, for a program that shows it beside its line.
    struct Finding {
        Severity severity;
        std::uint64_t line;
        std::uint64_t column;
        std::string text;
    };

    // kept, when given, receives every finding as well as out.
    Report(std::ostream &out, std::string fileName, std::vector<Finding> *kept = nullptr);

    // line 0 is the whole file.
    void error(std::uint64_t line, const std::string &text) { add(Severity::Error, line, 0, text); }
    void warning(std::uint64_t line, const std::string &text) {
        add(Severity::Warning, line, 0, text);
    }
    // column 0 leaves the column out.
    void add(Severity severity, std::uint64_t line, std::uint64_t column, const std::string &text);

    const std::string &fileName() const { return fileName_; }
    bool hasErrors() const { return errors_ > 0; }
    bool isEmpty() const { return findings_ == 0; }

  private:
    std::ostream &out_;
    std::string fileName_;
    std::vector<Finding> *kept_;
    std::uint64_t errors_ = 0;
    std::uint64_t findings_ = 0;
};
