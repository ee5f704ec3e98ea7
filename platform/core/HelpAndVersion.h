#pragma once

#include <optional>

// GNU's --help and --version, answered before a program needs a display: the
// usage or the version on standard output, and the exit status: 0, or 1 when
// standard output cannot take it. Nothing when no argument asks for them; the
// first that does is answered.
//   quiz --version -> "quiz 1.0.0\n", status 0
std::optional<int> answerHelpOrVersion(int argc, char **argv, const char *usage,
                                       const char *version);
