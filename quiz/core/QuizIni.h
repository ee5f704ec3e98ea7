#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QVariant;

// The classroom settings of a quiz folder, as read from its quiz.ini.
struct ClassroomSettings {
    bool askName = false;
    std::string results; // UTF-8 folder name, empty when no results are kept
    bool shuffleQuestions = false;
    bool shuffleOptions = false;
    std::int32_t draw = 0;       // 0: every question
    double timeLimitMinutes = 0; // 0: no limit
    // The review of mistakes after an attempt: after each (review = true), or
    // (review = after_all) only after the last attempt that `attempts` allows,
    // so that no student retakes the test with the right answers in hand.
    bool review = false;
    bool reviewAfterAll = false;
    std::int32_t attempts = 0; // per student and test on this computer; 0: no limit
    // A quiz-server's address (HOST:PORT#FINGERPRINT), empty when none: the
    // test is then the server's, and the other keys are the server's own.
    std::string server;
    // Each key given, with its value as the file spells it, in the file's order.
    std::vector<std::pair<std::string, std::string>> asRead;

    // Whether the attempt of that number (from 1) at a test, ended otherwise
    // than closed, shows its review.
    bool showsReview(int attemptNumber) const {
        return review && (!reviewAfterAll || attemptNumber >= attempts);
    }
};

// One thing wrong in a quiz.ini, named by what is wrong so that each program
// words it in its own language.
struct QuizIniFinding {
    enum class Kind {
        CannotRead,          // detail: the system's reason
        TooLarge,            // larger than kMaxBytes
        NotUtf8,             // the line is not UTF-8 text
        NotKeyValue,         // the line is neither a section, a comment nor key = value
        OutsideSection,      // a key outside [test]; detail: its section, empty before any
        UnknownKey,          // key: as the file spells it
        RepeatedKey,         // key given a second time
        EmptyValue,          // key with nothing after "="
        CommaInValue,        // an unquoted comma: the INI reader makes a list of it
        NotBoolean,          // not true or false
        NotReview,           // review: not true, false or after_all
        ReviewNeedsAttempts, // review = after_all without attempts, so no attempt is the last
        NotWholeNumber,      // draw, attempts: not a whole number from 1 to maxWholeNumber(key)
        NotMinutes,          // time_limit: not a number of minutes above 0 up to kMaxMinutes
        UnreadableValue,     // a value the INI reader reads as something other than text
        NotServerAddress,    // server: not HOST:PORT#FINGERPRINT with a 64-digit SHA-256
    };
    Kind kind;
    std::uint64_t line = 0; // from 1; 0 when the finding is about the whole file
    std::string key;
    std::string detail;
};

// quiz.ini: UTF-8, section [test], the keys ask_name, results, shuffle_questions,
// shuffle_options, draw, time_limit, review, attempts and server, all optional. Values are read by
// Qt's INI reader (so "a, b" is a list and "\"a, b\"" a text); a scan of the lines
// finds the line of each key, which that reader does not tell.
class QuizIni {
  public:
    static constexpr const char *kFileName = "quiz.ini";
    static constexpr std::int32_t kMaxDraw = 1000000;
    static constexpr std::int32_t kMaxAttempts = 100;
    // The largest value of a whole-number key: draw, attempts.
    static std::int32_t maxWholeNumber(const std::string &key);
    static constexpr double kMaxMinutes = 1440;
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // Reads the file at path: its settings, and what is wrong with it.
    static QuizIni read(const std::string &path);

    const ClassroomSettings &settings() const { return settings_; }
    const std::vector<QuizIniFinding> &findings() const { return findings_; }
    bool isValid() const { return findings_.empty(); }

  private:
    struct KeyLine {
        std::string section;
        std::string key;
        std::string value;
        std::uint64_t line;
    };

    bool load(const std::string &path, std::string &bytes);
    void scan(const std::string &bytes);
    void readValues(const std::string &path);
    void readValue(const KeyLine &line, const QVariant &value);
    void add(QuizIniFinding::Kind kind, std::uint64_t line, std::string key = {},
             std::string detail = {});

    ClassroomSettings settings_;
    std::vector<QuizIniFinding> findings_;
    std::vector<KeyLine> keys_;
};
