/*
 * Gathers UTF-8 in piece_ and passes it on whenever it reaches the piece size, the destructor
 * writing the rest. The Write is held by reference, so it must outlive the object, destructor call
 * included.
 */
#include "convert/Utf8Pieces.h"

#include "platform/core/CodePage.h"

#include <QString>

#include <array>

namespace {

constexpr std::size_t kPieceSize = std::size_t{64} * 1024;

// Each Windows-1251 byte in UTF-8.
struct Utf8Table {
    std::array<std::string, 256> forms;
    Utf8Table() {
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            forms[byte] = decodeCp1251(std::string_view(&c, 1)).toUtf8().toStdString();
        }
    }
};

} // namespace

// cp1251 checks the size after each character, which adds at most three bytes, so the spare 8
// spare it a reallocation.
Utf8Pieces::Utf8Pieces(const Write &write) : write_(write) { piece_.reserve(kPieceSize + 8); }

Utf8Pieces::~Utf8Pieces() { write_(piece_); }

void Utf8Pieces::flush() {
    write_(piece_);
    piece_.clear();
}

void Utf8Pieces::ascii(std::string_view text) {
    piece_ += text;
    if (piece_.size() >= kPieceSize)
        flush();
}

void Utf8Pieces::cp1251(std::string_view text, std::string_view escaped) {
    static const Utf8Table table;
    for (const char c : text) {
        // Bytes from 0x80 on are decoded whether or not escaped is given: 0xC0 becomes the two
        // bytes D0 90.
        if (static_cast<unsigned char>(c) >= 0x80) {
            piece_ += table.forms[static_cast<unsigned char>(c)];
        } else if (escaped.empty()) {
            piece_ += c;
        } else if (c == '\n') {
            piece_ += "\\n";
        } else if (c != '\r') {
            if (escaped.find(c) != std::string_view::npos)
                piece_ += '\\';
            piece_ += c;
        }
        if (piece_.size() >= kPieceSize)
            flush();
    }
}
