#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// The standard-input text file: a file read forward by name, with a pending
// input/output code that check() turns into EInOutError.
//
// Reads never stop on a pending code and never raise: they leave the code of
// the first failure pending, and the caller checks after each statement. A read
// while the file is closed opens it first: with an empty name (the process's
// standard input, which is never touched) that fails with code 6, with any
// other name a failed open leaves code 104.
class TextFile {
  public:
    TextFile();
    ~TextFile();
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;

    // Closes the file read so far, takes name and opens it for reading from its
    // start: a regular file only, under a shared lock. On failure the file stays
    // closed under the new name with the failure's code pending.
    void open(const std::string &name);
    void close();

    // Skips bytes 0 to 32 across lines, then reads a token of at most 32 bytes
    // above 32. "+10", "007", "$A", "0X1f", "-$FFFFFFFF" -> 10, 7, 10, 31, 1.
    // A Ctrl-Z or the end of the file before the token gives 0 and no error
    // (the Ctrl-Z stays unread); an invalid token leaves code 106 and gives 0.
    std::int32_t readInteger();
    // Discards everything up to and including the next line feed; stops before
    // a Ctrl-Z, which stays unread, and at the end of the file.
    void skipLine();
    // The text up to the next line feed without its carriage returns, then
    // skipLine(). A Ctrl-Z ends the text and is consumed. Empty at the end.
    void readLine(std::string &text);
    // The same line without copying it where it can: most lines are a view into
    // the buffer, the others are read into scratch and the view is of scratch.
    // The view is valid until the next read; atEnd() does not end it.
    std::string_view nextLine(std::string &scratch);
    // The lines from the next one on as nextLine() would give them, without
    // taking them: up to room of them, each lying whole in the buffer and
    // ended by a line feed; none when the next line is not such a line. The
    // views are valid until the next read.
    std::size_t peekLines(std::string_view *lines, std::size_t room) const;
    // Takes the first count of the lines that peekLines() has just given, as
    // count calls of nextLine() would.
    void takePeekedLines(std::size_t count);
    // Makes text hold a line that nextLine(text) gave: copied over the text in
    // place when it fits, as most lines of a file do.
    static void keepLine(std::string &text, std::string_view line);
    // True when nothing is left to read (also when the file cannot be opened,
    // leaving that failure's code pending).
    bool atEnd() { return pos_ == end_ && !fillOrOpen(); }

    void check() {
        if (pending_ != 0)
            raisePending();
    }

    const std::string &name() const { return name_; }
    bool isOpen() const { return fd_ >= 0; }
    int pendingCode() const { return pending_; }

    // Where the reads stand, for tools that report on a file by its lines.
    // The line the next read starts on, from 1: one more than the line feeds
    // consumed, so a read at the end of the file, or of a last line without a
    // line end, leaves it as it was.
    std::uint64_t lineNumber() const { return lineFeeds_ + 1; }
    // Bytes consumed from the start of the file: every read but one at the end
    // of the file consumes at least one.
    std::uint64_t position() const { return offset_ - (end_ - pos_); }
    // How many line reads a Ctrl-Z has ended, the rest of their line unread.
    std::uint64_t linesCutByCtrlZ() const { return linesCut_; }
    // Whether a byte of 0x80 or above has been taken from the file: while not,
    // every line read so far is ASCII.
    bool hasTakenHighBytes() const { return highBytes_; }

  private:
    static constexpr char kCtrlZ = 26;

    void readLongLine(std::string &text);
    int openNamed();
    // Back to the start of a file: nothing taken, nothing counted.
    void resetPosition();
    bool ensureOpen();
    bool fillOrOpen();
    // Refills the buffer from position from on.
    bool fill(std::size_t from = 0);
    void indexStops(std::size_t from);
    std::size_t fillOffsetFor(const std::string &text) const;
    void fail(int code);
    [[noreturn]] void raisePending();
    // The first line feed, carriage return (but one right before a line feed)
    // or Ctrl-Z at pos_ or after it in the buffer; end_ when there is none.
    std::size_t nextStop();
    void reserveForLongLine(std::string &text, std::size_t more);

    std::string name_;
    int fd_ = -1;
    int pending_ = 0;
    static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;
    // Room for one 64-byte scan past the end, cleared once so that what such a
    // load reads is always defined. Page-aligned: the system copies a file
    // several times slower into a buffer that starts 1 to 31 bytes past a
    // page boundary.
    struct alignas(4096) Buffer {
        char bytes[kBufferSize + 64];
    };
    std::unique_ptr<Buffer> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    // Where the buffer's line feeds, carriage returns and Ctrl-Zs lie, in order
    // and then end_, but for a carriage return right before a line feed: found in one pass when the
    // buffer fills (the widest the processor offers), so that a line costs no scan of its own.
    // stop_ points to the next one to look at.
    std::unique_ptr<std::uint32_t[]> stops_;
    const std::uint32_t *stop_ = nullptr;
    // Bytes taken from the file into the buffer so far.
    std::uint64_t offset_ = 0;
    std::uint64_t lineFeeds_ = 0;
    std::uint64_t linesCut_ = 0;
    bool highBytes_ = false;
};

// The line and its look-up are inline: they run for every line of a file.
inline std::string_view TextFile::nextLine(std::string &scratch) {
    // Most lines lie whole in the buffer, with no Ctrl-Z and no CR before their
    // end but one right before its line feed (the CR LF of a file written on
    // Windows, which the index leaves out). A line feed that is the buffer's last byte takes the
    // long way, so that atEnd() after a view never refills the buffer under it.
    if (pos_ < end_) {
        const std::size_t at = nextStop();
        const char *const bytes = buffer_->bytes;
        if (at + 1 < end_ && bytes[at] == '\n') {
            // The index holds no carriage return right before a line feed.
            const std::size_t length = at - pos_;
            const std::string_view line(bytes + pos_,
                                        length - (length > 0 && bytes[at - 1] == '\r'));
            pos_ = at + 1;
            ++stop_;
            ++lineFeeds_;
            return line;
        }
    }
    readLongLine(scratch);
    return scratch;
}

inline std::size_t TextFile::peekLines(std::string_view *lines, std::size_t room) const {
    if (pos_ >= end_)
        return 0;
    const char *const bytes = buffer_->bytes;
    std::size_t pos = pos_;
    const std::uint32_t *stop = stop_;
    while (*stop < pos)
        ++stop;
    // From the first line on, each line is one stop of the index, its line feed.
    std::size_t taken = 0;
    for (; taken < room && pos < end_; ++taken) {
        const std::size_t at = *stop;
        if (at + 1 >= end_ || bytes[at] != '\n')
            break;
        const std::size_t length = at - pos;
        lines[taken] =
            std::string_view(bytes + pos, length - (length > 0 && bytes[at - 1] == '\r'));
        pos = at + 1;
        ++stop;
    }
    return taken;
}

inline void TextFile::takePeekedLines(std::size_t count) {
    if (count == 0)
        return;
    // Each line peeked is one stop of the index, its line feed.
    nextStop();
    stop_ += count;
    pos_ = stop_[-1] + std::size_t{1};
    lineFeeds_ += count;
}

inline void TextFile::readLine(std::string &text) { keepLine(text, nextLine(text)); }

inline void TextFile::keepLine(std::string &text, std::string_view line) {
    if (line.data() == text.data())
        return;
    if (line.size() > text.size()) {
        text.assign(line.data(), line.size());
        return;
    }
    // Most kept lines are an answer or the end line, a few bytes long: copied
    // in place without a call.
    const std::size_t size = line.size();
    char *const to = text.data();
    const char *const from = line.data();
    if (size >= 4 && size <= 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size >= 1 && size < 4) {
        to[0] = from[0];
        to[size / 2] = from[size / 2];
        to[size - 1] = from[size - 1];
    } else {
        std::copy(line.begin(), line.end(), text.begin());
    }
    text.erase(size);
}

inline std::size_t TextFile::nextStop() {
    while (*stop_ < pos_)
        ++stop_;
    return *stop_;
}
