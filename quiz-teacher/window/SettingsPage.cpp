/*
 * Ties the form's controls to the keys of a settings document, which holds the values while they
 * are edited. An edit by the user goes through setValue() or setFlag() into document_, then
 * showFindings() places the document's findings again and changed() is emitted. saved_ keeps the
 * bytes last loaded or written; isModified() and save() compare against it. openFolder() has to
 * come before save(), as it sets the folder written to.
 */
#include "teacher/window/SettingsPage.h"

#include "OutputRefusal.h"
#include "core/QuizIni.h"
#include "platform/core/FileReplacement.h"
#include "ui_SettingsPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>

// Joins a key of the document to the widget that edits it and the label for its finding. The
// widgets belong to the form, not to this struct.
struct SettingsPage::Control {
    std::string key;
    QWidget *control;
    QLabel *message;
};

SettingsPage::SettingsPage(QWidget *parent)
    : QWidget(parent), ui_(std::make_unique<Ui::SettingsPage>()) {
    ui_->setupUi(this);
    controls_ = {
        {"ask_name", ui_->askName, ui_->askNameMessage},
        {"results", ui_->results, ui_->resultsMessage},
        {"shuffle_questions", ui_->shuffleQuestions, ui_->shuffleQuestionsMessage},
        {"shuffle_options", ui_->shuffleOptions, ui_->shuffleOptionsMessage},
        {"draw", ui_->draw, ui_->drawMessage},
        {"time_limit", ui_->timeLimit, ui_->timeLimitMessage},
        {"review", ui_->review, ui_->reviewMessage},
    };
    for (const Control &control : controls_) {
        control.message->setWordWrap(true);
        control.message->setStyleSheet(QStringLiteral("color: #a00000"));
        control.message->hide();
        // A copy for the handlers below, which run long after the loop.
        const std::string key = control.key;
        // clicked, and textEdited below, report the user's actions alone. loadControls() can
        // therefore set the controls without writing back into the document or marking it changed.
        if (auto *box = qobject_cast<QCheckBox *>(control.control)) {
            box->setAccessibleName(box->text().remove(u'&'));
            connect(box, &QCheckBox::clicked, this, [this, key](bool on) { setFlag(key, on); });
        } else if (auto *edit = qobject_cast<QLineEdit *>(control.control)) {
            connect(edit, &QLineEdit::textEdited, this,
                    [this, key](const QString &text) { setValue(key, text); });
        }
    }
    connect(ui_->chooseResults, &QPushButton::clicked, this, [this] {
        // A relative path in the field is resolved against the test's folder, an absolute one is
        // taken as it is.
        const QString chosen = QFileDialog::getExistingDirectory(
            this, tr("Results folder"), QDir(folder_).filePath(ui_->results->text()));
        if (chosen.isEmpty())
            return;
        // Relative to the test's folder: beside /home/t/algebra, the folder /home/t/marks becomes
        // "../marks".
        const QString relative = QDir(folder_).relativeFilePath(chosen);
        ui_->results->setText(relative);
        // setText() does not emit textEdited, so the document has to be told here.
        setValue("results", relative);
    });
}

// Control and the form's class are whole types only in this file, and both are needed to destroy
// the members.
SettingsPage::~SettingsPage() = default;

bool SettingsPage::openFolder(const QString &folder, QString &reason) {
    folder_ = folder;
    std::string why;
    SettingsDocument document;
    const bool read = SettingsDocument::load(
        QDir(folder).filePath(QString::fromLatin1(QuizIni::kFileName)).toStdString(), document,
        why);
    if (!read)
        reason = QString::fromStdString(why);
    // Taken after a failed read too, so that the page does not go on showing and saving the former
    // folder's settings under the new one. saved_ comes from the same document, so a page just
    // opened counts as unmodified.
    document_ = document;
    saved_ = document_.bytes();
    loadControls();
    return read;
}

bool SettingsPage::save(QString &reason) {
    const std::string bytes = document_.bytes();
    // Without a change the file is left untouched, which still counts as success.
    if (bytes == saved_)
        return true;
    const QString path = QDir(folder_).filePath(QString::fromLatin1(QuizIni::kFileName));
    FileReplacement output(path.toStdString(), true);
    std::error_code error = output.create();
    if (!error) {
        output.write(bytes);
        error = output.commit();
    }
    if (error) {
        reason = tr("%1: %2").arg(path, QString::fromStdString(outputErrorText(error)));
        return false;
    }
    // Moved on only after the commit, so that after a failure the page stays modified and can be
    // saved again.
    saved_ = bytes;
    return true;
}

void SettingsPage::loadControls() {
    // A box is ticked for exactly "true"; a missing key or another word leaves it clear. The
    // document keeps that word until the user clicks the box.
    for (const Control &control : controls_) {
        const std::optional<std::string> value = document_.value(control.key);
        if (auto *box = qobject_cast<QCheckBox *>(control.control))
            box->setChecked(value && *value == "true");
        else if (auto *edit = qobject_cast<QLineEdit *>(control.control))
            edit->setText(value ? QString::fromStdString(*value) : QString());
    }
    showFindings();
}

// An empty text leaves the key out, as the quiz's default.
void SettingsPage::setValue(const std::string &key, const QString &value) {
    // " 20 " is stored as "20", while the field keeps the text as typed.
    document_.setValue(key, value.trimmed().isEmpty()
                                ? std::nullopt
                                : std::optional<std::string>(value.trimmed().toStdString()));
    showFindings();
    emit changed();
}

// A key off is left out unless the file gives it.
void SettingsPage::setFlag(const std::string &key, bool on) {
    // On writes "true", off writes "false" over a key that is there, and off without the key
    // changes nothing in the document.
    if (on || document_.value(key))
        document_.setValue(key, std::string(on ? "true" : "false"));
    showFindings();
    emit changed();
}

// Gives the label's text, so a finding that went to the list of others is not returned here.
QString SettingsPage::messageOf(const std::string &key) const {
    for (const Control &control : controls_)
        if (control.key == key)
            return control.message->text();
    return {};
}

void SettingsPage::showFindings() {
    // Cleared first, because an empty label is the sign below that a control has no finding yet.
    for (const Control &control : controls_)
        control.message->clear();
    ui_->otherFindings->clear();
    for (const Report::Finding &finding : document_.findings()) {
        const std::string key = document_.keyAtLine(finding.line);
        const QString text = QString::fromStdString(finding.text);
        QLabel *message = nullptr;
        for (const Control &control : controls_)
            if (control.key == key)
                message = control.message;
        // The first finding of a control goes under it. Further ones, and those on lines without a
        // control here, go to the list, with the line's number if they have one.
        if (message != nullptr && message->text().isEmpty()) {
            message->setText(text);
            continue;
        }
        ui_->otherFindings->addItem(finding.line > 0 ? tr("Line %1: %2").arg(finding.line).arg(text)
                                                     : text);
    }
    for (const Control &control : controls_) {
        control.message->setVisible(!control.message->text().isEmpty());
        // Lets a screen reader read the finding with its control; an empty text removes the former
        // one.
        control.control->setAccessibleDescription(control.message->text());
    }
}
