// Reads a question file through the quiz flow, whole, as fast as the flow can:
//   reading_bench write-blocks FILE BYTES   a file of short question blocks
//   reading_bench write-line FILE BYTES     a file whose one question line is BYTES long
//   reading_bench read                      runs "1.dat" of the current folder to its
//                                           results; prints seconds, peak RSS in KiB and
//                                           the longest line read, tab-separated
// One process per file, so that the peak memory is that file's.
#include "core/QuizFlow.h"
#include "core/QuizView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/resource.h>

namespace {

// Keeps nothing but the length of the longest text it was given.
class NullQuizView : public QuizView {
  public:
    void setGroupCaption(std::string_view text) override { note(text); }
    void clearOptions() override {}
    void addOption(std::string_view text) override { note(text); }
    int selectedOption() const override { return 0; }
    void setMainButtonCaption(std::string_view) override {}
    void setRightCountText(std::string_view) override {}
    void setWrongCountText(std::string_view) override {}
    void setGradeText(std::string_view) override {}
    void showResultsPanel() override {}

    std::size_t longest = 0;

  private:
    void note(std::string_view text) { longest = std::max(longest, text.size()); }
};

FILE *create(const char *name) {
    FILE *file = std::fopen(name, "wb");
    if (file == nullptr) {
        std::perror(name);
        std::exit(1);
    }
    return file;
}

void writeBlocks(const char *name, unsigned long long bytes) {
    // Blocks of a question line, three options, "otvet" and the answer, under
    // 200 bytes each; the count on line 1 is that of the blocks that fit.
    const unsigned long long blockSize = 190;
    const unsigned long long blocks = bytes / blockSize;
    FILE *file = create(name);
    std::fprintf(file, "%llu\n", blocks);
    for (unsigned long long i = 0; i < blocks; ++i)
        std::fprintf(file,
                     "Question %llu: which of these answers is the right one?\n"
                     "The first answer to question %llu\nThe second answer to question %llu\n"
                     "The third answer to question %llu\notvet\n%llu\n",
                     i, i, i, i, i % 3 + 1);
    std::fclose(file);
}

void writeLine(const char *name, unsigned long long bytes) {
    FILE *file = create(name);
    std::fputs("1\n", file);
    std::string chunk(1 << 20, 'q');
    for (unsigned long long left = bytes; left > 0;) {
        const std::size_t part =
            static_cast<std::size_t>(std::min<unsigned long long>(left, chunk.size()));
        std::fwrite(chunk.data(), 1, part, file);
        left -= part;
    }
    std::fputs("?\nyes\nno\notvet\n1\n", file);
    std::fclose(file);
}

int read() {
    NullQuizView view;
    QuizFlow flow(view);
    const auto start = std::chrono::steady_clock::now();
    flow.chooseInformatics();
    while (flow.state().QuestionNumber <= flow.state().QuestionCount)
        flow.pressMainButton();
    flow.pressMainButton(); // the results
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f\t%ld\t%zu\n", elapsed.count(), usage.ru_maxrss, view.longest);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 2 && std::strcmp(argv[1], "read") == 0)
        return read();
    if (argc == 4 && std::strcmp(argv[1], "write-blocks") == 0) {
        writeBlocks(argv[2], std::strtoull(argv[3], nullptr, 10));
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "write-line") == 0) {
        writeLine(argv[2], std::strtoull(argv[3], nullptr, 10));
        return 0;
    }
    std::fprintf(stderr, "usage: reading_bench write-blocks|write-line FILE BYTES | read\n");
    return 2;
}
