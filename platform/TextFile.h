#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

  private:
    static constexpr char kCtrlZ = 26;

    void readLongLine(std::string &text);
    int openNamed();
    bool ensureOpen();
    bool fillOrOpen();
    // Refills the buffer from position from on.
    bool fill(std::size_t from = 0);
    std::size_t fillOffsetFor(const std::string &text) const;
    void fail(int code);
    [[noreturn]] void raisePending();
    std::size_t nextSpecial() const;
    void reserveForLongLine(std::string &text, std::size_t more);

    std::string name_;
    int fd_ = -1;
    int pending_ = 0;
    static constexpr std::size_t kBufferSize = 64 * 1024;
    // Room for one vector load past the end, cleared once so that what such a
    // load reads is always defined. Page-aligned: the system copies a file
    // several times slower into a buffer that starts 1 to 31 bytes past a
    // page boundary.
    struct alignas(4096) Buffer {
        char bytes[kBufferSize + 16];
    };
    std::unique_ptr<Buffer> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    // Bytes taken from the file into the buffer so far.
    std::uint64_t offset_ = 0;
};

// The line and its scan are inline: they run for every line of a file.
inline void TextFile::readLine(std::string &text) {
    // Most lines lie whole in the buffer, with no CR or Ctrl-Z before their end.
    if (pos_ < end_) {
        const std::size_t at = nextSpecial();
        if (at < end_ && buffer_->bytes[at] == '\n') {
            text.assign(buffer_->bytes + pos_, at - pos_);
            pos_ = at + 1;
            return;
        }
    }
    readLongLine(text);
}

inline std::size_t TextFile::nextSpecial() const {
    const char *base = buffer_->bytes;
    std::size_t at = pos_;
#ifdef __SSE2__
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
    for (; at < end_; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + at));
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)),
            _mm_cmpeq_epi8(bytes, ctrlZ));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (mask != 0) {
            at += static_cast<std::size_t>(__builtin_ctz(mask));
            return at < end_ ? at : end_;
        }
    }
    return end_;
#else
    for (; at < end_; ++at) {
        const char byte = base[at];
        if (byte == '\n' || byte == '\r' || byte == kCtrlZ)
            return at;
    }
    return end_;
#endif
}
