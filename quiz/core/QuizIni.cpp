/*
 * Reads a quiz.ini in two passes: first as raw bytes cut into lines, which gives line numbers and
 * findings about the file's form, then through QSettings, which gives the values. The scan
 * collects the accepted keys in keys_, and the second pass asks QSettings for just those. Problems
 * are not thrown but gathered in findings_, and an empty findings_ is what makes the file valid.
 * Each stage runs only when the one before left no finding, so the order load, scan, readValues
 * matters.
 */
#include "core/QuizIni.h"

#include "core/ServerAddress.h"

#include <QSettings>
#include <QString>
#include <QStringDecoder>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Spelling and case must match exactly. A new key needs an entry here and a branch in readValue():
// without the branch it would be accepted and listed in asRead but change no setting.
const char *const kKnownKeys[] = {"ask_name",        "results",  "shuffle_questions",
                                  "shuffle_options", "draw",     "time_limit",
                                  "review",          "attempts", "server"};

bool isKnownKey(const std::string &key) {
    return std::find(std::begin(kKnownKeys), std::end(kKnownKeys), key) != std::end(kKnownKeys);
}

// The carriage return counts as blank because scan() cuts lines at the line feed alone, so a file
// with CRLF endings leaves one at the end of each line.
std::string trimmed(const std::string &text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool isUtf8(const std::string &line) {
    // Stateless makes a sequence cut off at the end of the line an error, instead of being held
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() works only when its result is turned into a QString, so this otherwise unused
    // variable is what lets hasError() see anything.
    const QString decoded = decoder.decode(QByteArrayView(line.data(), qsizetype(line.size())));
    return !decoder.hasError();
}

bool allDigits(const std::string &text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "20" -> 20; "007" -> 7; "" , "-1", "1.5", "99999999999" -> -1 (above limit).
std::int64_t wholeNumber(const std::string &text, std::int64_t limit) {
    if (!allDigits(text))
        return -1;
    std::int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long row of digits stops before value can overflow. With
        // limit 100, "101" goes 1, 10, 101 and is refused at the last step.
        if (value > limit)
            return -1;
    }
    return value;
}

// Minutes as digits with at most one decimal point: "20", "0.5", ".5"; -1 otherwise.
double minutes(const std::string &text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if ((!whole.empty() && !allDigits(whole)) || (!fraction.empty() && !allDigits(fraction)) ||
        (whole.empty() && fraction.empty()) || whole.size() > 6)
        return -1;
    bool ok = false;
    const double value = QString::fromStdString(text).toDouble(&ok);
    return ok ? value : -1;
}

} // namespace

QuizIni QuizIni::read(const std::string &path) {
    QuizIni ini;
    std::string bytes;
    if (!ini.load(path, bytes))
        return ini;
    ini.scan(bytes);
    // QSettings drops or merges lines without saying so, so values are taken only from a file
    // whose lines all passed the scan.
    if (ini.isValid())
        ini.readValues(path);
    // Checked after all keys are read, because attempts may stand below review in the file. The
    // finding is placed on the line of review, the key that makes the demand.
    if (ini.isValid() && ini.settings_.reviewAfterAll && ini.settings_.attempts == 0) {
        for (const KeyLine &line : ini.keys_)
            if (line.key == "review")
                ini.add(QuizIniFinding::Kind::ReviewNeedsAttempts, line.line, line.key, line.value);
    }
    return ini;
}

std::int32_t QuizIni::maxWholeNumber(const std::string &key) {
    // Any key but attempts gets the limit of draw, so a further whole-number key with its own
    // limit needs a case here.
    return key == "attempts" ? kMaxAttempts : kMaxDraw;
}

bool QuizIni::load(const std::string &path, std::string &bytes) {
    // Non-blocking, and a regular file only: a FIFO or a device under the name
    // must not stop the quiz.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        add(QuizIniFinding::Kind::CannotRead, 0, {}, std::strerror(errno));
        return false;
    }
    struct stat status;
    int error = ::fstat(fd, &status) != 0 ? errno : 0;
    // A directory can be opened for reading, so it is turned away here; the error codes are chosen
    // to give strerror() a fitting text.
    if (error == 0 && !S_ISREG(status.st_mode))
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    char chunk[4096];
    while (error == 0) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal that interrupts the read is no failure, so the read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        bytes.append(chunk, std::size_t(got));
        // Tested after each chunk, so an oversized file is given up at most one chunk past the
        // limit. A file of exactly 65536 bytes still passes.
        if (bytes.size() > kMaxBytes) {
            ::close(fd);
            add(QuizIniFinding::Kind::TooLarge, 0);
            return false;
        }
    }
    ::close(fd);
    if (error != 0) {
        add(QuizIniFinding::Kind::CannotRead, 0, {}, std::strerror(error));
        return false;
    }
    return true;
}

void QuizIni::scan(const std::string &bytes) {
    std::string section;
    bool inSection = false;
    // Skips a UTF-8 byte order mark, which would otherwise stick to the first line and keep
    // "[test]" there from being seen as a section.
    std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (std::uint64_t number = 1; start < bytes.size(); ++number) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string raw = bytes.substr(start, end - start);
        // Moved on before any check, so that each continue below goes to the next line. For a last
        // line without a line feed, start becomes size + 1 and ends the loop.
        start = end + 1;
        if (!isUtf8(raw)) {
            add(QuizIniFinding::Kind::NotUtf8, number);
            continue;
        }
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // A line passing both tests has at least two characters, so the length size() - 2 cannot
        // wrap around; "[]" gives a section with an empty name.
        if (line.front() == '[' && line.back() == ']') {
            section = trimmed(line.substr(1, line.size() - 2));
            inSection = true;
            continue;
        }
        // The first "=" divides the line, so a value may hold further ones. A line without "=" and
        // a line like "=5" both give an empty key and are reported alike.
        const std::size_t equals = line.find('=');
        const std::string key = equals == std::string::npos ? "" : trimmed(line.substr(0, equals));
        if (key.empty()) {
            add(QuizIniFinding::Kind::NotKeyValue, number);
            continue;
        }
        const std::string value = trimmed(line.substr(equals + 1));
        if (!inSection || section != "test") {
            add(QuizIniFinding::Kind::OutsideSection, number, key, section);
            continue;
        }
        if (!isKnownKey(key)) {
            add(QuizIniFinding::Kind::UnknownKey, number, key);
            continue;
        }
        // Looks only at keys accepted so far, which keeps each key at most once in keys_ and so
        // read once.
        const bool repeated = std::any_of(keys_.begin(), keys_.end(),
                                          [&](const KeyLine &seen) { return seen.key == key; });
        if (repeated) {
            add(QuizIniFinding::Kind::RepeatedKey, number, key);
            continue;
        }
        if (value.empty()) {
            add(QuizIniFinding::Kind::EmptyValue, number, key);
            continue;
        }
        keys_.push_back({section, key, value, number});
    }
}

void QuizIni::readValues(const std::string &path) {
    const QSettings ini(QString::fromStdString(path), QSettings::IniFormat);
    for (const KeyLine &line : keys_)
        readValue(line, ini.value(QString::fromStdString("test/" + line.key)));
}

void QuizIni::readValue(const KeyLine &line, const QVariant &value) {
    // QSettings gives a plain value as text, "20" and "true" included, and a value with an
    // unquoted comma as a string list.
    if (value.typeId() == QMetaType::QStringList) {
        add(QuizIniFinding::Kind::CommaInValue, line.line, line.key, line.value);
        return;
    }
    if (value.typeId() != QMetaType::QString) {
        add(QuizIniFinding::Kind::UnreadableValue, line.line, line.key, line.value);
        return;
    }
    // The text has its quotes and escapes resolved by QSettings, while line.value is the raw
    // spelling. Checks use the first, findings quote the second so the user recognises the line.
    const std::string text = value.toString().toStdString();
    const auto boolean = [&](bool &target) {
        if (text == "true" || text == "false")
            target = text == "true";
        else
            add(QuizIniFinding::Kind::NotBoolean, line.line, line.key, line.value);
    };
    if (line.key == "ask_name") {
        boolean(settings_.askName);
    } else if (line.key == "shuffle_questions") {
        boolean(settings_.shuffleQuestions);
    } else if (line.key == "shuffle_options") {
        boolean(settings_.shuffleOptions);
    } else if (line.key == "review") {
        // Both flags are set because showsReview() asks for review before it looks at
        // reviewAfterAll.
        if (text == "after_all")
            settings_.review = settings_.reviewAfterAll = true;
        else if (text == "true" || text == "false")
            settings_.review = text == "true";
        else
            add(QuizIniFinding::Kind::NotReview, line.line, line.key, line.value);
    } else if (line.key == "results") {
        // A value of two quotes passes the scan, being two characters long, but reads as an empty
        // text, so emptiness is tested again here.
        if (text.empty())
            add(QuizIniFinding::Kind::EmptyValue, line.line, line.key);
        settings_.results = text;
    } else if (line.key == "draw" || line.key == "attempts") {
        const std::int64_t number = wholeNumber(text, maxWholeNumber(line.key));
        // Catches the -1 for anything that is not a number within the limit and also a plain 0,
        // which in the settings means "no limit" or "every question" and is had by leaving the key
        // out.
        if (number < 1)
            add(QuizIniFinding::Kind::NotWholeNumber, line.line, line.key, line.value);
        else
            (line.key == "draw" ? settings_.draw : settings_.attempts) = std::int32_t(number);
    } else if (line.key == "server") {
        if (ServerAddress::parse(QString::fromStdString(text)))
            settings_.server = text;
        else
            add(QuizIniFinding::Kind::NotServerAddress, line.line, line.key, line.value);
    } else if (line.key == "time_limit") {
        const double limit = minutes(text);
        // Refuses the -1 of minutes() as well as "0"; "0.5" and "1440" pass, "1440.5" does not.
        if (!(limit > 0 && limit <= kMaxMinutes))
            add(QuizIniFinding::Kind::NotMinutes, line.line, line.key, line.value);
        else
            settings_.timeLimitMinutes = limit;
    }
    // Reached also when a branch above refused the value; only the two early returns leave a key
    // out.
    settings_.asRead.emplace_back(line.key, line.value);
}

void QuizIni::add(QuizIniFinding::Kind kind, std::uint64_t line, std::string key,
                  std::string detail) {
    findings_.push_back({kind, line, std::move(key), std::move(detail)});
}
