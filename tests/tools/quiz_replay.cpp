// quiz-replay: runs the quiz flow against a recording view in the current
// folder, driven by commands on standard input, one a line:
//   N4, N5, N6     choose "Информатика", "русский язык", "психология"
//   press          press the main button
//   select K       select option K (-1 for none, up to the number of options less 1)
// It prints the state at start and after each command, one JSON object a line:
//   {"caption": str, "options": [str, ...], "index": int, "button": str,
//    "right": str, "wrong": str, "grade": str, "panel": bool,
//    "error": null or {"class": str, "code": int, "message": str}}
// Texts are decoded from Windows-1251; "error" is what the command raised
// ("code" only for EInOutError). Blank lines are ignored. Any other line, or a
// selection out of range, stops the run with a message on standard error and
// exit status 2.
#include "RecordingQuizView.h"
#include "core/QuizFlow.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

// One JSON value as text, written by Qt's JSON classes.
std::string jsonText(const QJsonValue &value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2).toStdString();
}

std::string jsonString(const std::string &cp1251) { return jsonText(decodeCp1251(cp1251)); }

// The fields in the order of the protocol, which QJsonObject would not keep.
std::string stateLine(const RecordingQuizView &view, const std::optional<QJsonObject> &error) {
    std::string line = "{\"caption\": " + jsonString(view.caption);
    line += ", \"options\": [";
    for (std::size_t i = 0; i < view.options.size(); ++i)
        line += (i == 0 ? "" : ", ") + jsonString(view.options[i]);
    line += "]";
    line += ", \"index\": " + std::to_string(view.selected);
    line += ", \"button\": " + jsonString(view.button);
    line += ", \"right\": " + jsonString(view.right);
    line += ", \"wrong\": " + jsonString(view.wrong);
    line += ", \"grade\": " + jsonString(view.grade);
    line += std::string(", \"panel\": ") + (view.panelShown ? "true" : "false");
    line += ", \"error\": " + (error ? jsonText(*error) : std::string("null"));
    return line + "}";
}

QJsonObject errorObject(const Exception &error) {
    QJsonObject object{{"class", QString::fromStdString(error.className())}};
    if (const auto *io = dynamic_cast<const EInOutError *>(&error))
        object.insert("code", io->code());
    object.insert("message", decodeCp1251(error.message()));
    return object;
}

std::string trimmed(const std::string &text) {
    const char *blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// K of "select K" when it names an option or -1.
std::optional<int> selection(const std::string &command, std::size_t optionCount) {
    const std::string prefix = "select ";
    if (command.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string number = trimmed(command.substr(prefix.size()));
    std::size_t used = 0;
    long long k = 0;
    try {
        k = std::stoll(number, &used);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (used != number.size() || k < -1 || k >= static_cast<long long>(optionCount))
        return std::nullopt;
    return static_cast<int>(k);
}

} // namespace

int main() {
    RecordingQuizView view;
    QuizFlow flow(view);
    std::cout << stateLine(view, std::nullopt) << '\n' << std::flush;

    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string command = trimmed(line);
        if (command.empty())
            continue;
        std::optional<QJsonObject> error;
        try {
            if (command == "N4") {
                flow.chooseInformatics();
            } else if (command == "N5") {
                flow.chooseRussian();
            } else if (command == "N6") {
                // "психология" has no operation.
            } else if (command == "press") {
                flow.pressMainButton();
            } else if (const auto k = selection(command, view.options.size())) {
                view.selected = *k;
            } else {
                std::cerr << "quiz-replay: unknown command: " << command << '\n';
                return 2;
            }
        } catch (const Exception &raised) {
            error = errorObject(raised);
        }
        std::cout << stateLine(view, error) << '\n' << std::flush;
    }
    return 0;
}
