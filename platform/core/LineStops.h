#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The index that TextFile makes of each buffer it fills: where the bytes lie
// that a line read stops at (line feed, carriage return, Ctrl-Z).

// Writes the positions of those bytes within bytes [from, end) to out, in
// order, but for a carriage return right before a line feed within them (a CR
// LF stops at its line feed), and returns the end of what it wrote; sets highBytes when one of the
// bytes is 0x80 or above. 64 bytes past end must be readable: a scan may load
// them, but they count for nothing.
using IndexOfLineStops = std::uint32_t *(*)(const char *bytes, std::size_t from, std::size_t end,
                                            std::uint32_t *out, bool &highBytes);

// The widest scan this processor runs (AVX2 where it has it), chosen once.
IndexOfLineStops widestIndexOfLineStops();

// Every scan this processor runs, the portable one first and the widest last,
// so that each can be tested against the others.
std::vector<IndexOfLineStops> indexesOfLineStops();
