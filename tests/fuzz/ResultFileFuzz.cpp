// quiz-file results on a folder holding one random file, r/a.json: the
// command must end with status 0 whatever the file holds (a file it cannot
// use is a warning), and twice alike: the same messages and the same reports.
// A file read as a result must give a page without the control characters
// that XML cannot hold.
#include "FuzzFiles.h"
#include "QuizFileCommand.h"
#include "core/ResultFile.h"
#include "results/ResultsHtml.h"
#include "results/ResultsReview.h"
#include "results/ResultsSummary.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace {

std::string contentOf(const char *name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string runOnce() {
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        runQuizFile({"results", "r", "--force", "--csv", "t.csv", "--html", "t.html"}, out, err);
    if (status != 0 || !out.str().empty())
        std::abort();
    return err.str() + '\0' + contentOf("t.csv") + '\0' + contentOf("t.html");
}

bool isXmlCharacter(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const PrivateFolder folder;
    const std::string_view content(reinterpret_cast<const char *>(data), size);
    Attempt attempt;
    if (ResultFile().read(content, attempt)) {
        std::vector<Attempt> attempts{attempt};
        const ResultsReview review(attempts);
        const std::string html = resultsHtml(attempts, ResultsSummary(attempts), review);
        if (!std::all_of(html.begin(), html.end(), isXmlCharacter))
            std::abort();
    }
    ::mkdir("r", 0700);
    place("r/a.json", &content);
    if (runOnce() != runOnce())
        std::abort();
    return 0;
}
