#include "check/QuizIniCheck.h"

#include "Messages.h"
#include "platform/core/PathNames.h"
#include "core/QuizIni.h"
#include "Report.h"

namespace {

std::string findingText(const QuizIniFinding &finding) {
    using Kind = QuizIniFinding::Kind;
    const QString key = QString::fromStdString(finding.key);
    const QString value = QString::fromStdString(finding.detail);
    switch (finding.kind) {
    case Kind::CannotRead:
    case Kind::TooLarge:
        break;
    case Kind::NotUtf8:
        return Messages::tr("the line is not UTF-8 text").toStdString();
    case Kind::NotKeyValue:
        return Messages::tr("the line is neither a [section], a comment nor key = value")
            .toStdString();
    case Kind::OutsideSection:
        return Messages::tr("the key \"%1\" stands outside the section [test]")
            .arg(key)
            .toStdString();
    case Kind::UnknownKey:
        return Messages::tr("unknown key \"%1\"").arg(key).toStdString();
    case Kind::RepeatedKey:
        return Messages::tr("the key \"%1\" is given a second time").arg(key).toStdString();
    case Kind::EmptyValue:
        return Messages::tr("the key \"%1\" has no value").arg(key).toStdString();
    case Kind::CommaInValue:
        return Messages::tr("the value \"%1\" of \"%2\" holds a comma: put a text with a comma in "
                            "quotes, and write a decimal point as \".\"")
            .arg(value, key)
            .toStdString();
    case Kind::NotBoolean:
        return Messages::tr("the value \"%1\" of \"%2\" must be true or false")
            .arg(value, key)
            .toStdString();
    case Kind::NotWholeNumber:
        return Messages::tr("the value \"%1\" of \"%2\" must be a whole number from 1 to %3")
            .arg(value, key)
            .arg(QuizIni::kMaxDraw)
            .toStdString();
    case Kind::NotMinutes:
        return Messages::tr("the value \"%1\" of \"%2\" must be minutes above 0 and at most %3, "
                            "with a decimal point")
            .arg(value, key)
            .arg(QuizIni::kMaxMinutes)
            .toStdString();
    case Kind::UnreadableValue:
        return Messages::tr("the value \"%1\" of \"%2\" cannot be read")
            .arg(value, key)
            .toStdString();
    }
    return {};
}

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
        if (finding.kind == QuizIniFinding::Kind::TooLarge) {
            reason = Messages::tr("the file is larger than %1 KB")
                         .arg(QuizIni::kMaxBytes / 1024)
                         .toStdString();
            return false;
        }
        report.error(finding.line, findingText(finding));
    }
    return true;
}
