#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// Text given in pieces, cut into lines as Moodle cuts an Aiken file: a line
// ends at LF, at CR LF, or at a lone CR. Each line goes to take(number, text)
// without its end; a line split between two pieces is put together first.
//   feed("a\r\nb\rc", take), finish(take) -> take(1, "a"), take(2, "b"), take(3, "c")
class LineSplitter {
  public:
    template <class Take> void feed(std::string_view bytes, Take &&take);
    // The last line, where the text does not end with a line end.
    template <class Take> void finish(Take &&take);

  private:
    std::uint64_t line_ = 1;
    bool afterCr_ = false; // the last piece ended in CR: an LF next belongs to it
    std::string partial_;
};

template <class Take> void LineSplitter::feed(std::string_view bytes, Take &&take) {
    if (afterCr_ && !bytes.empty()) {
        afterCr_ = false;
        if (bytes[0] == '\n')
            bytes.remove_prefix(1);
    }
    // The next LF and the next CR, each looked for again only once passed.
    constexpr std::size_t none = std::string_view::npos;
    std::size_t lf = bytes.find('\n');
    std::size_t cr = bytes.find('\r');
    for (std::size_t at = 0; at < bytes.size();) {
        if (lf != none && lf < at)
            lf = bytes.find('\n', at);
        if (cr != none && cr < at)
            cr = bytes.find('\r', at);
        const std::size_t end = std::min(lf, cr);
        if (end == none) {
            partial_.append(bytes.substr(at));
            return;
        }
        if (partial_.empty()) {
            take(line_, bytes.substr(at, end - at));
        } else {
            partial_.append(bytes.substr(at, end - at));
            take(line_, std::string_view(partial_));
            partial_.clear();
        }
        ++line_;
        at = end + 1;
        if (bytes[end] == '\r') {
            if (at == bytes.size())
                afterCr_ = true;
            else if (bytes[at] == '\n')
                ++at;
        }
    }
}

template <class Take> void LineSplitter::finish(Take &&take) {
    if (!partial_.empty())
        take(line_, std::string_view(partial_));
    partial_ = std::string();
}
