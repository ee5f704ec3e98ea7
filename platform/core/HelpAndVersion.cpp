/*
 * Looks through the arguments in order for an exact match, so "--help=x" goes unanswered.
 */
#include "platform/core/HelpAndVersion.h"

#include <cstdio>
#include <cstring>

std::optional<int> answerHelpOrVersion(int argc, char **argv, const char *usage,
                                       const char *version) {
    for (int i = 1; i < argc; ++i) {
        const char *answer = std::strcmp(argv[i], "--help") == 0      ? usage
                             : std::strcmp(argv[i], "--version") == 0 ? version
                                                                      : nullptr;
        if (answer) {
            std::fputs(answer, stdout);
            // Output is buffered, so a full disk may show only at this flush.
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    return std::nullopt;
}
