#pragma once

#include <string>
#include <system_error>
#include <vector>

// The attempt under way, kept in the user's own data folder
// ($XDG_DATA_HOME/quiz/unsent) from its start until its result file is in the
// results folder, so that no started attempt is lost: when the program is
// killed mid-test, the journal holds the answers so far, marked "killed", and
// the next start of the quiz on this computer delivers it. Each entry is one
// JSON file written whole by FileReplacement, readable by its owner alone.
class AttemptJournal {
  public:
    // An attempt that a program no longer running left undelivered.
    struct Leftover {
        std::string path; // the journal's entry
        std::string resultsFolder;
        std::string stem;   // the result file's name without ".json"
        std::string result; // the result file's bytes
    };

    // stem: the result file's name without ".json"; resultsFolder: where it goes.
    AttemptJournal(std::string stem, std::string resultsFolder);

    // Keeps result (the attempt's file as it stands) in the journal, in place
    // of what it kept before.
    std::error_code keep(const std::string &result);
    // The attempt is in its results folder: its entry goes.
    void remove();

    const std::string &stem() const { return stem_; }
    const std::string &resultsFolder() const { return resultsFolder_; }

    // The journal's folder: $XDG_DATA_HOME/quiz/unsent.
    static std::string folder();
    // The entries of this user on this computer whose program has ended.
    static std::vector<Leftover> leftovers();

  private:
    std::string stem_;
    std::string resultsFolder_;
    std::string path_;
};
