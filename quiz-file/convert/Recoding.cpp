/*
 * Turns UTF-8 or UTF-16 bytes, cut into pieces at any point, into Windows-1251 text. Each piece
 * joins pending_, decode takes the whole characters off its front, and take settles line ends and
 * positions and fills out_ until flush passes it on. The first undecodable place sets stopped_,
 * after which input is ignored, though finish still writes what was converted before it.
 */
#include "convert/Recoding.h"

#include "Messages.h"
#include "Report.h"
#include "text/Utf8.h"

namespace {

constexpr std::size_t kFlushSize = std::size_t{64} * 1024;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

Recoding::Recoding(Report &report, bool replacing, Write write)
    : report_(report), write_(std::move(write)), conversion_(report, replacing) {}

void Recoding::feed(std::string_view bytes) {
    if (stopped_)
        return;
    pending_.append(bytes);
    decode(false);
}

void Recoding::finish() {
    if (!stopped_)
        decode(true);
    flush();
}

void Recoding::decode(bool atEnd) {
    if (encoding_ == Encoding::Unknown) {
        // Two bytes cannot rule out the three-byte mark, so the choice waits; at the end a shorter
        // file is judged as it is, and a lone "A" is UTF-8.
        if (pending_.size() < 3 && !atEnd)
            return;
        const std::string_view start(pending_);
        std::size_t mark = 0;
        if (start.substr(0, 3) == "\xEF\xBB\xBF")
            encoding_ = Encoding::Utf8, mark = 3;
        else if (start.substr(0, 2) == "\xFF\xFE")
            encoding_ = Encoding::Utf16Le, mark = 2;
        else if (start.substr(0, 2) == "\xFE\xFF")
            encoding_ = Encoding::Utf16Be, mark = 2;
        else
            encoding_ = Encoding::Utf8;
        pending_.erase(0, mark);
    }
    const std::string_view bytes(pending_);
    std::size_t at = 0;
    while (!stopped_ && at < bytes.size()) {
        char32_t c;
        if (encoding_ == Encoding::Utf8) {
            const std::size_t length = utf8CharacterAt(bytes, at, c);
            // A UTF-8 character has at most four bytes, so with four or more left a failure cannot
            // be a cut-off one.
            if (length == 0) {
                // A character cut off at the piece's end is read with the next piece.
                if (!atEnd && bytes.size() - at < 4)
                    break;
                stop(Messages::tr("the file is not UTF-8 text from here on: is it in "
                                  "Windows-1251 already?")
                         .toStdString());
                break;
            }
            at += length;
        } else {
            const bool little = encoding_ == Encoding::Utf16Le;
            auto unit = [&](std::size_t i) -> char32_t {
                const auto a = static_cast<unsigned char>(bytes[i]);
                const auto b = static_cast<unsigned char>(bytes[i + 1]);
                return little ? char32_t(a | b << 8) : char32_t(a << 8 | b);
            };
            const std::size_t left = bytes.size() - at;
            // A high surrogate needs the unit after it too; this check also keeps the reading of
            // unit(at + 2) below within bytes.
            if (left < 2 || (left < 4 && isHighSurrogate(unit(at)))) {
                if (!atEnd)
                    break;
                stop(Messages::tr("the file ends within a UTF-16 character").toStdString());
                break;
            }
            c = unit(at);
            if (isHighSurrogate(c) && isLowSurrogate(unit(at + 2))) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
                at += 4;
            } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
                stop(Messages::tr("the file is not UTF-16 text from here on").toStdString());
                break;
            } else {
                at += 2;
            }
        }
        take(c);
    }
    // Erased only after the loop, since bytes is a view of pending_.
    pending_.erase(0, at);
    if (stopped_)
        pending_ = std::string();
}

void Recoding::take(char32_t c) {
    // The second half of a CR LF already written at its CR. The flag is a member, so a pair split
    // between two pieces is still one line end.
    if (c == '\n' && afterCr_) {
        afterCr_ = false;
        return;
    }
    afterCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
        out_ += "\r\n";
        ++line_;
        column_ = 1;
    } else {
        conversion_.append(c, line_, column_, out_);
        ++column_;
    }
    if (out_.size() >= kFlushSize)
        flush();
}

void Recoding::stop(const std::string &text) {
    report_.add(Report::Severity::Error, line_, column_, text);
    stopped_ = true;
}

void Recoding::flush() {
    write_(out_);
    out_.clear();
}
