/*
 * Sorts each path given into a settings file, a folder or a question file and runs the check that
 * fits it. run() first makes sure that no path is left without a known kind or layout, then hands
 * them one by one to checkPath(); a folder is broken down into the same checks of single files.
 * Findings go to out_, while read failures and the notes that nothing was found go to err_. The
 * checks share status_, which rises to 1 on an error and to 2 on a file that cannot be read, and
 * is not lowered again.
 */
#include "check/CheckRun.h"

#include "ErrorMessages.h"
#include "Messages.h"
#include "Report.h"
#include "check/PictureFilesCheck.h"
#include "check/QuestionFileCheck.h"
#include "check/QuestionFileName.h"
#include "check/QuizIniCheck.h"
#include "core/QuizIni.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PathNames.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace {

QString q(const std::string &text) { return QString::fromStdString(text); }

// A path that does not exist gives false here, not an exception, so it goes on as a file.
bool isFolder(const std::string &path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Both "a" and "a/" give "a/1.dat" for "1.dat"; an empty folder gives the bare name, not "/1.dat".
std::string inFolder(const std::string &folder, const std::string &name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The names in a folder, sorted; none where it cannot be listed.
std::vector<std::string> namesIn(const std::string &folder) {
    std::vector<std::string> names;
    std::error_code error;
    // increment(error) stands in for ++, which would throw; an error part way ends the loop with
    // the names read so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        names.push_back(it->path().filename().string());
    // A directory lists its names in no set order, and the binary searches in checkFolder() and
    // checkSubject() need them sorted.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// The streams are kept by reference, so they must outlive the object.
CheckRun::CheckRun(std::optional<QuizFlow::Subject> as, std::ostream &out, std::ostream &err)
    : as_(as), out_(out), err_(err) {}

std::optional<QuizFlow::Subject> CheckRun::layoutOf(const std::string &path) const {
    if (as_)
        return as_;
    if (const auto name = QuestionFileName::of(fileNameOf(path)))
        return name->subject;
    return std::nullopt;
}

// The first loop names each path without a layout before giving up, so one such path means that
// nothing is checked. status_ is not reset: a second call starts from the result of the first.
int CheckRun::run(const std::vector<std::string> &paths) {
    bool told = true;
    for (const std::string &path : paths) {
        if (QuizIniCheck::isSettingsFile(path) || isFolder(path) || layoutOf(path))
            continue;
        printFileError(err_, path,
                       Messages::tr("the name tells neither layout: give --as 1.dat or --as 02.dat")
                           .toStdString());
        told = false;
    }
    if (!told)
        return 2;
    for (const std::string &path : paths)
        checkPath(path);
    return status_;
}

void CheckRun::checkPath(const std::string &path) {
    if (QuizIniCheck::isSettingsFile(path)) {
        checkSettings(path);
        return;
    }
    if (isFolder(path)) {
        checkFolder(path);
        return;
    }
    const auto name = QuestionFileName::of(fileNameOf(path));
    // name may be empty when as_ is set, so as_ is tested first; without as_, the first loop of
    // run() has already turned away names that tell no layout.
    if (as_ || name->exact)
        checkFile(path, *layoutOf(path));
    else
        checkFile(path, name->subject, QuestionFileName::nameOf(name->subject));
}

// Each file of the folder that the quiz reads, as the quiz finds it: its
// settings, where it has them, and each subject's questions.
void CheckRun::checkFolder(const std::string &folder) {
    const std::vector<std::string> names = namesIn(folder);
    const std::string settings(QuizIni::kFileName);
    if (std::binary_search(names.begin(), names.end(), settings))
        checkSettings(inFolder(folder, settings));
    // Here the names alone decide the layout, not as_. A folder that cannot be listed gives no
    // names, so both subjects are reported as missing.
    for (QuizFlow::Subject subject : {QuizFlow::Subject::Informatics, QuizFlow::Subject::Russian})
        checkSubject(folder, names, subject);
}

void CheckRun::checkSettings(const std::string &path) {
    Report report(out_, path);
    std::string reason;
    if (!QuizIniCheck::run(path, report, reason)) {
        printFileError(err_, path, reason);
        status_ = 2;
    } else if (report.hasErrors()) {
        // A report with warnings alone takes none of these branches: it leaves status_ as it is,
        // and no "nothing found" is printed.
        noteErrors();
    } else if (report.isEmpty()) {
        printFileDone(err_, path,
                      Messages::tr("checked, nothing found: the quiz reads these settings as "
                                   "written"));
    }
}

void CheckRun::checkSubject(const std::string &folder, const std::vector<std::string> &names,
                            QuizFlow::Subject subject) {
    const std::string exact = QuestionFileName::nameOf(subject);
    bool misnamed = false;
    for (const std::string &name : names) {
        const auto meant = QuestionFileName::of(name);
        // A misnamed file is still checked in full, and its own error tells the right name, so the
        // missing-file error below is left out.
        if (meant && meant->subject == subject && !meant->exact) {
            misnamed = true;
            checkFile(inFolder(folder, name), subject, exact);
        }
    }
    if (std::binary_search(names.begin(), names.end(), exact)) {
        checkFile(inFolder(folder, exact), subject);
    } else if (!misnamed) {
        Report report(out_, inFolder(folder, exact));
        report.error(0, Messages::tr("there is no such file: the quiz shows \"File not found.\" "
                                     "when the subject \"%1\" is chosen")
                            .arg(q(QuestionFileName::menuItemOf(subject)))
                            .toStdString());
        noteErrors();
    }
}

void CheckRun::checkFile(const std::string &path, QuizFlow::Subject subject,
                         const std::string &misnamed) {
    Report report(out_, path);
    if (!misnamed.empty()) {
        // Advice to rename would clash with a rightly named file that is already there, so the
        // message depends on whether one exists.
        const bool beside =
            isFolder(folderOf(path)) && std::filesystem::exists(inFolder(folderOf(path), misnamed));
        report.error(0, (beside ? Messages::tr("the quiz never opens this file: it opens \"%1\", "
                                               "which is beside it")
                                : Messages::tr("the quiz opens only a file named exactly \"%1\" "
                                               "and shows \"File not found.\" without it: rename "
                                               "this file to \"%1\""))
                            .arg(q(misnamed))
                            .toStdString());
    }
    QuestionFileCheck check(path, subject, report);
    const int code = check.run();
    // The pictures are skipped too, since the number of questions asked is not known after a
    // failed read.
    if (code != 0) {
        printFileError(err_, path, EInOutError::messageFor(code));
        status_ = 2;
        return;
    }
    if (report.hasErrors())
        noteErrors();
    // Picture warnings go straight to out_, not into the report, so they must be counted
    // separately below; they never change status_.
    const int pictureWarnings = PictureFilesCheck::run(path, check.askedQuestions(), out_);
    if (report.isEmpty() && pictureWarnings == 0)
        printFileDone(err_, path,
                      check.questionCount() == 1
                          ? Messages::tr("checked, nothing found: the quiz asks 1 question")
                          : Messages::tr("checked, nothing found: the quiz asks %n questions",
                                         nullptr, check.questionCount()));
}
