/*
 * Reads the command line and hands the work to the check, conversion or results code.
 * runQuizFile() first looks for the help and version options, then passes "results" on with its
 * own arguments; for the other commands parse() fills a Command. A check goes to CheckRun, while
 * convert() settles the layout, the output and the bank's format before it calls the function for
 * the conversion. Functions that fail here print their message to err and give status 2, or return
 * the message for their caller to print.
 */
#include "QuizFileCommand.h"

#include "ErrorMessages.h"
#include "Messages.h"
#include "OutputRefusal.h"
#include "check/CheckRun.h"
#include "convert/BankFormat.h"
#include "convert/FileConversions.h"
#include "platform/core/FileReplacement.h"
#include "platform/core/PathNames.h"
#include "results/ResultsCommand.h"

#include <optional>
#include <ostream>

namespace {

// The usage, one message for each part, so that a command or an option added
// later adds its own; the guide's path is an argument, so that translations keep it.
std::string usage() {
    const QString parts[] = {
        Messages::tr("Usage: quiz-file check [--as 1.dat|02.dat] FILE...\n"
                     "       quiz-file import [--force] [--as 1.dat|02.dat] AIKEN OUT\n"
                     "       quiz-file export [--force] [--as 1.dat|02.dat] FILE AIKEN\n"
                     "       quiz-file results [--force] [--csv CSV] [--html HTML] FOLDER...\n"),
        Messages::tr("       quiz-file recode [--force] [--replace] IN OUT\n"),
        Messages::tr("\n"
                     "Tells what the quiz will do with its question files, and moves questions to\n"
                     "and from the Aiken format.\n"
                     "\n"),
        Messages::tr("  check   report the mistakes of each question FILE, one a line, as\n"
                     "          FILE:LINE: error: TEXT or FILE:LINE: warning: TEXT; in a FILE\n"
                     "          that is a folder, its 1.dat, its 02.dat and the files misnamed\n"
                     "          for them\n"),
        Messages::tr("  import  write the questions of the Aiken file AIKEN (UTF-8) to the\n"
                     "          question file OUT (Windows-1251, CR LF)\n"),
        Messages::tr("  export  write the questions that the quiz asks from FILE to the Aiken\n"
                     "          file AIKEN (UTF-8, LF)\n"),
        Messages::tr("  recode  write the question file IN, saved as UTF-8 or UTF-16, to OUT in\n"
                     "          Windows-1251 with CR LF line ends, as the quiz reads it\n"),
        Messages::tr("  results report the quiz's result files in each FOLDER: the attempts as\n"
                     "          a table to CSV (to standard output without --csv or --html) and\n"
                     "          as a page of grades, questions and attempts to HTML; --force\n"
                     "          replaces CSV or HTML if it exists\n"),
        Messages::tr(
            "\n"
            "  --as 1.dat|02.dat  lay the question file out as \"1.dat\" (the count alone\n"
            "                     on line 1) or \"02.dat\" (the first question after the\n"
            "                     count); without it the file's name tells\n"
            "  --force            replace OUT or AIKEN if it exists\n"
            "  -h, --help         print this help and exit\n"
            "      --version      print the version and exit\n"),
        Messages::tr("  --replace          for import and recode: write a character that\n"
                     "                     Windows-1251 lacks as the system transliterates it,\n"
                     "                     where it can, with a warning\n"),
        Messages::tr("  --format aiken|gift|xml\n"
                     "                     for import and export: the bank AIKEN is in the\n"
                     "                     Aiken, GIFT or Moodle XML format; without it the\n"
                     "                     name tells: .gift and .gift.txt are GIFT, .xml is\n"
                     "                     Moodle XML, anything else is Aiken\n"
                     "  --keep-going       for GIFT and Moodle XML import: write the questions\n"
                     "                     that have no error even where others have; the exit\n"
                     "                     status is still 1\n"
                     "\n"
                     "Import takes Moodle's multiple-choice questions with one right answer;\n"
                     "it names and leaves out every other kind: true/false, short answer,\n"
                     "numerical, matching, essay, description, several right answers, and\n"
                     "answers worth part of the mark.\n"),
        Messages::tr("\n"
                     "Exit status: 0 when there is no error, 1 when a file has errors, 2 when a\n"
                     "file cannot be read or written, or the command line is wrong.\n"),
        Messages::tr("\n"
                     "The teachers' guide to question files, in Russian: %1\n")
            .arg(QStringLiteral(QUIZ_FILE_GUIDE)),
    };
    std::string text;
    // The parts are joined with nothing between them, so each carries its own line ends and blank
    // lines.
    for (const QString &part : parts)
        text += part.toStdString();
    return text;
}

// What parse() found on the command line. The optional members stay empty when their option is not
// given, and the choice then falls to a file's name.
struct Command {
    std::string name;
    std::optional<QuizFlow::Subject> as;
    bool force = false;
    bool replace = false;
    std::optional<BankFormat> format;
    bool keepGoing = false;
    // The arguments that are not options, in the order given. For the conversions parse() ensures
    // exactly two: the input, then the output.
    std::vector<std::string> files;
};

// The comparison is exact, so "1.DAT" or "2.dat" names no layout.
std::optional<QuizFlow::Subject> subjectNamed(const std::string &name) {
    if (name == "1.dat")
        return QuizFlow::Subject::Informatics;
    if (name == "02.dat")
        return QuizFlow::Subject::Russian;
    return std::nullopt;
}

// The layout that --as gives, or else the file's own name.
std::optional<QuizFlow::Subject> layoutOf(const Command &command, const std::string &file,
                                          std::ostream &err) {
    // --as wins over the name, even when the name is that of the other layout.
    if (command.as)
        return command.as;
    const auto subject = subjectNamed(fileNameOf(file));
    // The status that fileError() returns is dropped, because the empty result already tells
    // convert() to return 2.
    if (!subject)
        fileError(err, file,
                  Messages::tr("the name tells neither layout: give --as 1.dat or --as 02.dat")
                      .toStdString());
    return subject;
}

// import AIKEN OUT, export FILE AIKEN, recode IN OUT: the question file gives
// the layout, and the output may be replaced only with --force.
int convert(const Command &command, std::ostream &out, std::ostream &err) {
    // The name is one of import, export and recode here: parse() refuses unknown names and
    // runQuizFile() keeps check away.
    const bool importing = command.name == "import";
    const bool recoding = command.name == "recode";
    const std::string &input = command.files[0];
    const std::string &target = command.files[1];
    std::optional<QuizFlow::Subject> subject;
    // Recode works without a layout, and the test of recoding comes first so that layoutOf() does
    // not complain about its file names. For the other two commands subject has a value from here
    // on. The layout is that of the question file: the output of an import, the input of an
    // export.
    if (!recoding && !(subject = layoutOf(command, importing ? target : input, err)))
        return 2;
    FileReplacement output(target, command.force);
    // Asked before any conversion starts, so that a target that cannot be used is reported at once
    // and the input's findings are not printed for nothing.
    if (const auto refusal = outputRefusal(output, input))
        return fileError(err, target, *refusal);
    if (recoding)
        return recodeFile(input, command.replace, output, target, out, err);
    // The bank is the input of an import but the output of an export, so its name is taken from
    // the opposite side to the layout's. An explicit --format takes precedence.
    const BankFormat format = command.format.value_or(bankFormatOf(importing ? input : target));
    if (!importing)
        return exportBank(input, *subject, format, output, target, out, err);
    // Only an import gets this far. Aiken leaves the switch for the call below it, which takes no
    // keepGoing.
    switch (format) {
    case BankFormat::Gift:
        return importGift(input, *subject, command.replace, command.keepGoing, output, target, out,
                          err);
    case BankFormat::MoodleXml:
        return importMoodleXml(input, *subject, command.replace, command.keepGoing, command.force,
                               output, target, out, err);
    case BankFormat::Aiken:
        break;
    }
    return importAiken(input, *subject, command.replace, output, target, out, err);
}

// The command and its options; a message when the command line is wrong.
std::optional<std::string> parse(const std::vector<std::string> &arguments, Command &command) {
    // Must come first, since the command's name is read from arguments[0].
    if (arguments.empty())
        return Messages::tr("no command given").toStdString();
    command.name = arguments[0];
    // "results" is not listed because runQuizFile() has already taken it and parses its options
    // elsewhere.
    if (command.name != "check" && command.name != "import" && command.name != "export" &&
        command.name != "recode")
        return Messages::tr("unknown command '%1'")
            .arg(QString::fromStdString(command.name))
            .toStdString();
    // Turns false at "--", after which every argument is a file, even one that begins with a dash:
    // "import -- -a.txt 1.dat" has the files "-a.txt" and "1.dat".
    bool options = true;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // A lone "-" and an empty argument count as files too. The test for empty stands before
        // the look at the first character, which an empty argument does not have.
        if (!options || argument == "-" || argument.empty() || argument[0] != '-') {
            command.files.push_back(argument);
        } else if (argument == "--") {
            options = false;
        } else if (argument == "--force" && command.name != "check") {
            // An option that does not fit the command falls through to the last branch, so "check
            // --force" is answered with "unknown option '--force' for check".
            command.force = true;
        } else if (argument == "--replace" &&
                   (command.name == "import" || command.name == "recode")) {
            command.replace = true;
        } else if ((argument == "--format" || argument.rfind("--format=", 0) == 0) &&
                   (command.name == "import" || command.name == "export")) {
            std::string value;
            // The value may be joined or separate: "--format=gift" is cut after its 9 leading
            // characters, leaving "gift", while "--format gift" takes the next argument. Moving i
            // along keeps that argument from being counted as a file.
            if (argument != "--format")
                value = argument.substr(9);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            command.format = bankFormatNamed(value);
            if (!command.format)
                return Messages::tr("--format takes aiken, gift or xml").toStdString();
        } else if (argument == "--keep-going" && command.name == "import") {
            command.keepGoing = true;
        } else if (argument == "--as" || argument.rfind("--as=", 0) == 0) {
            std::string value;
            // The same two spellings as for --format, with 5 characters to cut from "--as=". When
            // --as is the last argument the value stays empty, which names no layout and so gives
            // the message below. When the option is repeated, the last one counts.
            if (argument != "--as")
                value = argument.substr(5);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            command.as = subjectNamed(value);
            if (!command.as)
                return Messages::tr("--as takes 1.dat or 02.dat").toStdString();
        } else {
            // Parsing stops at the first wrong option, before the number of files is looked at.
            return Messages::tr("unknown option '%1' for %2")
                .arg(QString::fromStdString(argument), QString::fromStdString(command.name))
                .toStdString();
        }
    }
    if (command.name == "check" && command.files.empty())
        return Messages::tr("check needs a FILE").toStdString();
    // convert() indexes files[0] and files[1] without a test of its own, so a command that goes
    // there needs its count checked here.
    if (command.name == "import" && command.files.size() != 2)
        return Messages::tr("import needs AIKEN and OUT").toStdString();
    if (command.name == "export" && command.files.size() != 2)
        return Messages::tr("export needs FILE and AIKEN").toStdString();
    if (command.name == "recode" && command.files.size() != 2)
        return Messages::tr("recode needs IN and OUT").toStdString();
    return std::nullopt;
}

} // namespace

int runQuizFile(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err) {
    // Help and version are looked for before anything is parsed, so they work with every command
    // and even in a line that is otherwise wrong: "import --help" prints the usage, not a
    // complaint about missing files. The first of the two wins. After "--" the same words are left
    // to be file names.
    for (const std::string &argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help") {
            out << usage();
            return 0;
        }
        if (argument == "--version") {
            out << "quiz-file (quiz) " QUIZ_FILE_VERSION "\n";
            return 0;
        }
    }
    // The command's name is taken off, so runResults() sees only its options and folders.
    if (!arguments.empty() && arguments[0] == "results")
        return runResults({arguments.begin() + 1, arguments.end()}, out, err);
    Command command;
    if (const auto message = parse(arguments, command))
        return usageError(err, *message);
    // CheckRun receives the --as choice even when it is empty, and the list of files as given.
    return command.name == "check" ? CheckRun(command.as, out, err).run(command.files)
                                   : convert(command, out, err);
}
