/*
 * Turns the findings of QuizIni::read() into report lines, and stops with a reason at a finding
 * that the file cannot be read or is too large.
 */
#include "check/QuizIniCheck.h"

#include "Messages.h"
#include "Report.h"
#include "core/QuizIni.h"
#include "core/QuizIniMessages.h"
#include "platform/core/PathNames.h"

namespace {

QString translated(const char *source) { return Messages::tr(source); }

} // namespace

bool QuizIniCheck::isSettingsFile(const std::string &path) {
    return fileNameOf(path) == QuizIni::kFileName;
}

bool QuizIniCheck::run(const std::string &path, Report &report, std::string &reason) {
    const QuizIni ini = QuizIni::read(path);
    for (const QuizIniFinding &finding : ini.findings()) {
        if (finding.kind == QuizIniFinding::Kind::CannotRead) {
            reason = finding.detail;
            return false;
        }
        const std::string text = QuizIniMessages::findingText(finding, translated).toStdString();
        if (finding.kind == QuizIniFinding::Kind::TooLarge) {
            reason = text;
            return false;
        }
        report.error(finding.line, text);
    }
    // True even when errors were reported: false is kept for a file that could not be checked.
    return true;
}
