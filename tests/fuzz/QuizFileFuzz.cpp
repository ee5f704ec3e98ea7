// quiz-file on random files: its first byte picks the command and the layout
// (check, import, import --replace, export or recode, import and export of
// GIFT and of Moodle XML; "1.dat" or "02.dat"), the rest is the file it reads,
// a question file, an Aiken, GIFT or Moodle XML bank, or a question file in
// UTF-8 or UTF-16. Each input runs twice: both runs must give the
// same exit status, the same findings and messages, and the same file
// written, or none; a file that import writes must check without an error,
// and one that export writes must import.
#include "FuzzFiles.h"
#include "QuizFileCommand.h"
#include "check/WindowTextCut.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
    std::string written;

    bool operator==(const Outcome &other) const {
        return status == other.status && out == other.out && err == other.err &&
               written == other.written;
    }
};

// What the target wrote, or a mark that there is nothing: no file of that name.
std::string writtenAs(const char *name) {
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return std::string(1, '\0') + "none";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Outcome runOnce(const std::vector<std::string> &arguments, const char *target) {
    place(target, nullptr);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runQuizFile(arguments, out, err);
    if (status < 0 || status > 2)
        std::abort();
    return {status, out.str(), err.str(), writtenAs(target)};
}

} // namespace

// check measures texts in the window's font, as the program does. The font
// is loaded once in a process, here, so that the leak check of each input
// sees only what the input does.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The window's font, loaded once before the inputs, as the first long line
    // of a check loads it.
    WindowTextCut().shownCharacters(std::string(200, 'W'), WindowTextCut::Place::Caption);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const PrivateFolder folder;
    // What an input before left, the pictures of an import too, goes.
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator(".", ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    const std::string_view content(reinterpret_cast<const char *>(data) + 1, size - 1);
    const char *layout = data[0] % 2 == 0 ? "1.dat" : "02.dat";
    std::vector<std::string> arguments;
    const char *source;
    const char *target;
    switch (data[0] / 2 % 9) {
    case 0:
        arguments = {"check", layout};
        source = layout;
        target = "none";
        break;
    case 1:
        arguments = {"import", "in.txt", layout};
        source = "in.txt";
        target = layout;
        break;
    case 3:
        arguments = {"import", "--replace", "in.txt", layout};
        source = "in.txt";
        target = layout;
        break;
    case 4:
        arguments = {"recode", "in.txt", layout};
        source = "in.txt";
        target = layout;
        break;
    case 5:
        arguments = {"import", "--keep-going", "in.gift", layout};
        source = "in.gift";
        target = layout;
        break;
    case 6:
        arguments = {"import", "--keep-going", "--force", "in.xml", layout};
        source = "in.xml";
        target = layout;
        break;
    case 7:
        arguments = {"export", layout, "out.gift"};
        source = layout;
        target = "out.gift";
        break;
    case 8:
        arguments = {"export", layout, "out.xml"};
        source = layout;
        target = "out.xml";
        break;
    default:
        arguments = {"export", layout, "out.txt"};
        source = layout;
        target = "out.txt";
        break;
    }
    place(source, &content);
    const Outcome first = runOnce(arguments, target);
    place(source, &content);
    if (!(runOnce(arguments, target) == first))
        std::abort();
    // What import writes, the quiz reads without a mistake; what export
    // writes, import takes.
    std::ostringstream out;
    std::ostringstream err;
    if (arguments[0] == "import" && first.status != 2 && first.written[0] != '\0' &&
        runQuizFile({"check", layout}, out, err) != 0)
        std::abort();
    place("again.dat", nullptr);
    if (arguments[0] == "export" && first.status == 0 &&
        runQuizFile({"import", "--as", layout, target, "again.dat"}, out, err) != 0)
        std::abort();
    return 0;
}
