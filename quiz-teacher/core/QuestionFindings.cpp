/*
 * Runs the question file check on a document that may not be saved yet. The document's bytes go to
 * a scratch file with the teacher's file name, the check reports into a list, and each finding's
 * line is turned into a question index by the same document.
 */
#include "teacher/core/QuestionFindings.h"

#include "check/QuestionFileCheck.h"
#include "platform/core/Exceptions.h"
#include "teacher/core/QuestionDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <sstream>

std::vector<QuestionFinding> checkQuestions(const QuestionDocument &document,
                                            const std::string &fileName) {
    std::vector<QuestionFinding> findings;
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromStdString(fileName));
    const std::string bytes = document.bytes();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush())
        return findings;
    file.close();

    std::ostringstream written;
    std::vector<Report::Finding> kept;
    Report report(written, fileName, &kept);
    QuestionFileCheck check(path.toStdString(), document.subject(), report);
    const int code = check.run();
    // Advice that names the file names it as the teacher knows it.
    const QString scratch = path;
    const QString shown = QString::fromStdString(fileName);
    // The lines reported are those of document.bytes(), which is what questionAtLine counts in, so
    // the document must not change in between.
    for (const Report::Finding &finding : kept)
        findings.push_back({finding.severity, document.questionAtLine(finding.line), finding.line,
                            QString::fromStdString(finding.text).replace(scratch, shown)});
    if (code != 0)
        findings.push_back({Report::Severity::Error, -1, 0,
                            QString::fromStdString(EInOutError::messageFor(code))});
    return findings;
}
