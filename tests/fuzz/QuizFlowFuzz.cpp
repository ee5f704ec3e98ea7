// The quiz flow on random question files and random commands. The input is
// "1.dat", "02.dat" and the commands, separated by the line "~~"; a missing
// part means that file does not exist. Commands are bytes: '4' and '5' choose
// a subject, 'p' presses the main button, 's' and the byte after it select an
// option (or none); other bytes are ignored.
#include "FuzzFiles.h"
#include "RecordingQuizView.h"
#include "core/QuizFlow.h"
#include "platform/core/Exceptions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isDecimal(const std::string &text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// What the window shows stays well formed whatever the files hold.
void checkView(const RecordingQuizView &view) {
    if (!isDecimal(view.right) || !isDecimal(view.wrong) || view.right[0] == '-')
        std::abort();
    if (!(view.grade.empty() ||
          (view.grade.size() == 1 && view.grade[0] >= '2' && view.grade[0] <= '5')))
        std::abort();
    if (view.selected < -1 || view.selected >= static_cast<int>(view.options.size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const PrivateFolder folder;
    const std::vector<std::string_view> parts =
        threeParts(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::string_view commands = parts.back();
    place("1.dat", parts.size() > 1 ? &parts[0] : nullptr);
    place("02.dat", parts.size() > 2 ? &parts[1] : nullptr);

    RecordingQuizView view;
    QuizFlow flow(view);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        try {
            switch (commands[i]) {
            case '4':
                flow.chooseInformatics();
                break;
            case '5':
                flow.chooseRussian();
                break;
            case 'p':
                flow.pressMainButton();
                break;
            case 's':
                if (i + 1 < commands.size()) {
                    const auto byte = static_cast<unsigned char>(commands[++i]);
                    view.selected = static_cast<int>(byte % (view.options.size() + 1)) - 1;
                }
                break;
            default:
                break;
            }
        } catch (const EInOutError &) {
            // Shown in the error box; the quiz goes on.
        }
        checkView(view);
    }
    return 0;
}
