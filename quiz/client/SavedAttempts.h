#pragma once

#include <QString>

#include <optional>
#include <string>
#include <system_error>

// The attempts begun on a quiz-server from this computer and not yet ended,
// so that the quiz started again (after a crash, a restart) continues them:
// each with its attempt's number and token, in a file only its owner may read
// ($XDG_DATA_HOME/quiz/attempts, mode 0600).
class SavedAttempts {
  public:
    struct Key {
        QString server;  // the address, HOST:PORT#FINGERPRINT
        QString subject; // "1.dat"
        QString student; // as typed; compared without case and extra blanks
    };
    struct Attempt {
        qint64 id = 0;
        QString token;
    };

    // The file in the user's own data folder.
    static SavedAttempts own();
    explicit SavedAttempts(std::string path) : path_(std::move(path)) {}

    std::optional<Attempt> find(const Key &key) const;
    std::error_code keep(const Key &key, const Attempt &attempt) const;
    std::error_code forget(const Key &key) const;

    const std::string &path() const { return path_; }

  private:
    std::string path_;
};
