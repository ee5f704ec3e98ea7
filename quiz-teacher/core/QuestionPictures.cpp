/*
 * Brings the picture files beside a question file into line with the document. Pictures are
 * written first and leftovers removed after, so a failed write deletes nothing, though pictures
 * before it may already be replaced.
 */
#include "teacher/core/QuestionPictures.h"

#include "OutputRefusal.h"
#include "core/QuestionPictureName.h"
#include "platform/core/FileReplacement.h"
#include "teacher/core/QuestionDocument.h"

#include <QFile>
#include <QFileInfo>

#include <set>

bool writeQuestionPictures(const QuestionDocument &document, const std::string &questionFile,
                           int known, std::string &reason) {
    const QString file = QString::fromStdString(questionFile);
    std::set<QString> kept;
    for (std::size_t i = 0; i < document.count(); ++i) {
        const QuestionDocument::Picture &picture = document.picture(i);
        if (!picture.bytes)
            continue;
        const QString target = questionPicturePaths(file, int(i + 1))[picture.png ? 1 : 0];
        kept.insert(target);
        QFile existing(target);
        // Comparing sizes first spares reading a file that cannot match.
        if (existing.open(QIODevice::ReadOnly) &&
            existing.size() == qint64(picture.bytes->size()) &&
            existing.readAll().toStdString() == *picture.bytes)
            continue;
        FileReplacement output(target.toStdString(), true);
        std::error_code error = output.create();
        if (!error) {
            output.write(*picture.bytes);
            error = output.commit();
        }
        if (error) {
            reason = target.toStdString() + ": " + outputErrorText(error);
            return false;
        }
    }
    // With 5 questions before and 3 now, numbers 1 to 5 are visited and the files of 4 and 5 go. A
    // question whose JPEG became a PNG loses its old JPEG here too, as kept holds just the new
    // name.
    const int numbers = std::max(known, int(document.count()));
    for (int number = 1; number <= numbers; ++number)
        for (const QString &path : questionPicturePaths(file, number)) {
            QFile stale(path);
            if (kept.count(path) == 0 && QFileInfo(path).isFile() && !stale.remove()) {
                reason = path.toStdString() + ": " + stale.errorString().toStdString();
                return false;
            }
        }
    return true;
}
