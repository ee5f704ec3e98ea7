#pragma once

#include "convert/BankFormat.h"
#include "core/QuizFlow.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QTimer;
class QUndoGroup;
class QUndoStack;
class QuestionListModel;
class WindowTextCut;
struct Question;

namespace Ui {
class QuestionsPage;
}

// «Вопросы»: the folder's two question files, each a list of its questions,
// and the question chosen in an editor: its text, its options and the right
// one. Every change is an undoable edit of the file's document; the check's
// findings follow as the teacher types.
class QuestionsPage : public QWidget {
    Q_OBJECT

  public:
    explicit QuestionsPage(QUndoGroup &undoGroup, QWidget *parent = nullptr);
    ~QuestionsPage() override;

    void openFolder(const QString &folder);
    // Writes each file that was changed; false with the reason at the first
    // that cannot be written.
    bool save(QString &reason);
    bool isModified() const;

    void showSubject(QuizFlow::Subject subject);
    QuizFlow::Subject subject() const;
    QuestionListModel &model(QuizFlow::Subject subject) const;
    QUndoStack &undoStack(QuizFlow::Subject subject) const;
    // The question the editor shows, -1 for none.
    int currentQuestion() const { return row_; }
    void showQuestion(int row);
    // The picture in the file at path becomes the shown question's, as one
    // edit; false when it is neither a JPEG nor a PNG.
    bool setPicture(const QString &path);
    // Runs the check of the files now rather than after the typing stops.
    void checkNow();

    // The questions of a bank in the format (Aiken, GIFT, Moodle XML, with the
    // pictures it embeds) added at the end of the subject's list, as one edit;
    // the converter's findings are given back as quiz-file writes them. False
    // when the file cannot be read or has errors: then nothing is added.
    bool importBank(const QString &path, BankFormat format, QString &findings);
    // The questions of the subject's file that the quiz asks, written to a
    // bank in the format as quiz-file export writes it; false when the format
    // cannot carry them (then nothing is written).
    bool exportBank(const QString &path, BankFormat format, QString &findings) const;
    // Whether the subject's file is UTF-8 or UTF-16 text rather than Windows-1251.
    bool isUnicode(QuizFlow::Subject subject) const;
    // The subject's file recoded to Windows-1251 as one edit, saved with the
    // rest; false with the recoding's findings when it cannot be.
    bool recode(QuizFlow::Subject subject, QString &findings);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    struct File;

    File &file() const;
    File &fileAt(int index) const;
    void loadEditor();
    void showEditorTitle(const QString &title);
    void rebuildOptions(std::size_t count);
    // The question shown, edited by change and pushed as one edit.
    void editQuestion(const QString &text, const QString &mergeTag,
                      const std::function<void(Question &)> &change);
    // Refuses a text with a character that has no Windows-1251 form: the
    // field gets back shown, and the transliteration is offered.
    bool acceptText(QLineEdit *edit, const QString &text, const QString &shown);
    void offerTransliteration(QLineEdit *edit, char32_t character);
    void hideRefusal();
    void addQuestion();
    void removeQuestion();
    void moveQuestion(int by);
    void fitNumberColumn();
    void showFindings();
    void showPicture();
    void showQuizPreview();
    // The quiz's picture box at this screen's scale.
    static QSize quizPictureBox();
    void choosePicture();

    std::unique_ptr<Ui::QuestionsPage> ui_;
    QUndoGroup &undoGroup_;
    std::array<std::unique_ptr<File>, 2> files_;
    QTimer *checkTimer_;
    // The options' right buttons, one checked at most.
    class QButtonGroup *rightGroup_;
    int row_ = -1;
    struct OptionRow {
        QWidget *row;
        class QRadioButton *right;
        QLineEdit *text;
    };
    std::vector<OptionRow> options_;
    std::function<void()> replace_;
    std::unique_ptr<WindowTextCut> windowCut_;
    bool painted_ = false;
    bool checkAfterPaint_ = false;
};
