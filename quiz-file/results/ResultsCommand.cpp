/*
 * Runs the results command from its arguments to the written reports. parse() fills an Options,
 * and runResults() then works in a fixed order: it checks the report files, lists the folders,
 * reads the attempts, reviews them, and only then creates, writes and commits the reports.
 * Checking first means that a report that may not be replaced stops the command before any folder
 * is read. Warnings and messages go to err, so out holds nothing but the CSV.
 */
#include "results/ResultsCommand.h"

#include "ErrorMessages.h"
#include "Messages.h"
#include "OutputRefusal.h"
#include "platform/core/FileReplacement.h"
#include "results/ResultFiles.h"
#include "results/ResultsCsv.h"
#include "results/ResultsHtml.h"
#include "results/ResultsReview.h"
#include "results/ResultsSummary.h"
#include "results/WarningFold.h"

#include <memory>
#include <optional>
#include <ostream>

namespace {

// An empty csv or html means that this report was not asked for.
struct Options {
    std::vector<std::string> folders;
    std::string csv;
    std::string html;
    bool force = false;
};

// Whether argument is the option name, as "--csv FILE" or "--csv=FILE"; its
// value, empty when none is given.
bool isOption(const std::vector<std::string> &arguments, std::size_t &i, const std::string &name,
              std::string &value) {
    const std::string &argument = arguments[i];
    if (argument == name) {
        // Moves the caller's i onto the value, so that parse() does not take the value for a
        // folder next. With nothing after the name the value stays empty, which parse() refuses.
        value = i + 1 < arguments.size() ? arguments[++i] : std::string();
        return true;
    }
    if (argument.rfind(name + "=", 0) == 0) {
        value = argument.substr(name.size() + 1);
        return true;
    }
    return false;
}

std::optional<QString> parse(const std::vector<std::string> &arguments, Options &options) {
    bool reading = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        std::string value;
        // A lone "-" and an empty argument count as folders, as does whatever follows "--". The
        // test for empty comes before argument[0] is looked at.
        if (!reading || argument == "-" || argument.empty() || argument[0] != '-') {
            options.folders.push_back(argument);
        } else if (argument == "--") {
            reading = false;
        } else if (argument == "--force") {
            options.force = true;
        } else if (isOption(arguments, i, "--csv", value) ||
                   isOption(arguments, i, "--html", value)) {
            // argument still refers to the option's name here, even when isOption() has moved i on
            // to its value.
            const bool csv = argument.rfind("--csv", 0) == 0;
            if (value.empty())
                return Messages::tr("%1 needs a FILE").arg(csv ? "--csv" : "--html");
            (csv ? options.csv : options.html) = value;
        } else {
            return Messages::tr("unknown option '%1' for results")
                .arg(QString::fromStdString(argument));
        }
    }
    if (options.folders.empty())
        return Messages::tr("results needs a FOLDER");
    // runResults() picks the report to write by comparing an output's path with options.csv, so
    // one name for both would write the CSV twice.
    if (!options.csv.empty() && options.csv == options.html)
        return Messages::tr("--csv and --html name the same file");
    return std::nullopt;
}

// A report file to write, refused before anything is read when it exists and
// --force is not given.
struct Output {
    std::string path;
    std::unique_ptr<FileReplacement> file;
};

} // namespace

int runResults(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err) {
    Options options;
    if (const auto message = parse(arguments, options))
        return usageError(err, message->toStdString());
    std::vector<Output> outputs;
    for (const std::string *path : {&options.csv, &options.html}) {
        if (path->empty())
            continue;
        auto file = std::make_unique<FileReplacement>(*path, options.force);
        if (const auto refusal = outputRefusal(*file, {}))
            return fileError(err, *path, *refusal);
        outputs.push_back({*path, std::move(file)});
    }

    ResultFiles files(err);
    std::string reason;
    for (const std::string &folder : options.folders)
        if (!files.addFolder(folder, reason))
            return fileError(err, folder, reason);
    std::vector<Attempt> attempts = files.read();
    // Having no attempts is not a failure: the message is printed, the reports are still written
    // and the status can still be 0.
    if (attempts.empty())
        printError(err, Messages::tr("no result files in the folders given").toStdString());
    // The review names attempts by their index, so attempts must keep its order from here on.
    const ResultsReview review(attempts);
    WarningFold warnings(err);
    review.print(attempts, warnings);
    warnings.finish();

    if (outputs.empty()) {
        out << resultsCsv(attempts, review);
        return 0;
    }
    // Each report is created and written before the first one is committed, so that a report that
    // cannot be created leaves none of them replaced.
    for (Output &output : outputs) {
        if (const std::error_code error = output.file->create())
            return fileError(err, output.path, outputErrorText(error));
        output.file->write(output.path == options.csv
                               ? resultsCsv(attempts, review)
                               : resultsHtml(attempts, ResultsSummary(attempts), review));
    }
    for (Output &output : outputs)
        if (const std::error_code error = output.file->commit())
            return fileError(err, output.path, outputErrorText(error));
    for (const Output &output : outputs)
        printFileDone(err, output.path,
                      attempts.size() == 1
                          ? Messages::tr("written: the report of 1 attempt")
                          : Messages::tr("written: the report of %n attempts", nullptr,
                                         static_cast<int>(attempts.size())));
    return 0;
}
