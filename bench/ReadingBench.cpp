// Reads a question file through the quiz flow, whole, as fast as the flow can:
//   reading_bench write-blocks FILE BYTES   a file of short question blocks
//   reading_bench write-line FILE BYTES     a file whose one question line is BYTES long
//   reading_bench write-russian FILE BYTES  short blocks in Russian, Windows-1251 with
//                                           CR LF line ends as quiz-file import writes
//                                           them
// Each file is written in blocks of 1 MiB.
//   reading_bench write-russian-questions FILE COUNT   the same with COUNT questions
//   reading_bench read                      runs "1.dat" of the current folder to its
//                                           results; prints seconds, peak RSS in KiB and
//                                           the longest line read, tab-separated
//   reading_bench choose                    chooses the subject of "1.dat" as the
//                                           classroom mode does (its questions and
//                                           options shuffled, the file's SHA-256 for the
//                                           record); prints milliseconds to the first
//                                           question shown
// One process per file, so that the peak memory is that file's.
#include "core/AttemptRecord.h"
#include "core/QuestionOrder.h"
#include "core/QuizFlow.h"
#include "core/QuizView.h"
#include "platform/core/CodePage.h"

#include <QString>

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

// Every file is written in blocks of 1 MiB: how a file is written changes how
// fast it is read later (a file written in pieces of 4 KiB is read about twice
// as slowly, by wc -l as by us).
FILE *create(const char *name) {
    // One file is written at a time, through this buffer (the C library
    // takes the size only with a buffer given).
    static char buffer[1 << 20];
    FILE *file = std::fopen(name, "wb");
    if (file == nullptr || std::setvbuf(file, buffer, _IOFBF, sizeof buffer) != 0) {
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

// Blocks of a Russian question line, three options, "otvet" and the answer,
// about 150 bytes each, in Windows-1251 with CR LF ends.
// A file of about BYTES, or of COUNT questions where COUNT is not 0.
void writeRussian(const char *name, unsigned long long bytes, unsigned long long count) {
    const std::string question =
        encodeCp1251(QStringLiteral("Вопрос %1: какой из этих ответов верный?\r\n"));
    const std::string options =
        encodeCp1251(QStringLiteral("Первый ответ на вопрос %1\r\nВторой ответ на вопрос %1\r\n"
                                    "Третий ответ на вопрос %1\r\notvet\r\n%2\r\n"));
    const auto block = [&](unsigned long long i) {
        const std::string number = std::to_string(i);
        std::string text;
        for (const std::string *part : {&question, &options})
            for (std::size_t at = 0; at < part->size(); ++at) {
                if ((*part)[at] == '%' && (*part)[at + 1] == '1')
                    text += number, ++at;
                else if ((*part)[at] == '%' && (*part)[at + 1] == '2')
                    text += std::to_string(i % 3 + 1), ++at;
                else
                    text += (*part)[at];
            }
        return text;
    };
    // The count on line 1 is that of the blocks that fit. A block holds its
    // number four times and a one-digit answer.
    const unsigned long long fixed = block(0).size() - 4;
    unsigned long long blocks = count;
    for (unsigned long long total = 0; count == 0; ++blocks) {
        total += fixed + 4 * std::to_string(blocks).size();
        if (total > bytes)
            break;
    }
    FILE *file = create(name);
    std::fputs((std::to_string(blocks) + "\r\n").c_str(), file);
    for (unsigned long long i = 0; i < blocks; ++i) {
        const std::string text = block(i);
        std::fwrite(text.data(), 1, text.size(), file);
    }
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

int choose() {
    NullQuizView view;
    QuizFlow flow(view);
    const QuestionOrder order({true, true, 0}, 15);
    flow.useOrder(&order);
    const auto start = std::chrono::steady_clock::now();
    flow.chooseInformatics();
    const QString hash = AttemptRecord::sha256Of(QStringLiteral("1.dat"));
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    if (hash.isEmpty() || view.longest == 0) {
        std::fprintf(stderr, "reading_bench: 1.dat was not read\n");
        return 1;
    }
    std::printf("%.1f\n", elapsed.count());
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
    if (argc == 4 && std::strcmp(argv[1], "write-russian") == 0) {
        writeRussian(argv[2], std::strtoull(argv[3], nullptr, 10), 0);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "write-russian-questions") == 0) {
        writeRussian(argv[2], 0, std::strtoull(argv[3], nullptr, 10));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "choose") == 0)
        return choose();
    if (argc == 4 && std::strcmp(argv[1], "write-line") == 0) {
        writeLine(argv[2], std::strtoull(argv[3], nullptr, 10));
        return 0;
    }
    std::fprintf(stderr, "usage: reading_bench write-blocks|write-line|write-russian FILE BYTES | "
                         "write-russian-questions FILE COUNT | read | choose\n");
    return 2;
}
