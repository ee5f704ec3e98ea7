/*
 * Edits the question files of two subjects: a table of questions, an editor for the current one,
 * and the findings of the check. A handler copies the document, changes the copy and pushes a
 * DocumentEdit; the push puts it in the model, whose documentChanged() calls showQuestion() to
 * reload the editor and restarts checkTimer_ for checkNow(). Undo and redo come back by the same
 * path. row_ is the current question, -1 for none, and file() is the file shown, read when first
 * asked for. The question files on disk change only in save().
 */
#include "teacher/window/QuestionsPage.h"

#include "OutputRefusal.h"
#include "check/QuestionFileName.h"
#include "check/WindowTextCut.h"
#include "convert/FileConversions.h"
#include "convert/Question.h"
#include "core/QuizWindowLayout.h"
#include "platform/core/CodePage.h"
#include "platform/core/Cp1251Transliteration.h"
#include "platform/core/FileReplacement.h"
#include "platform/widgets/DesignScale.h"
#include "platform/widgets/FormDesign.h"
#include "teacher/core/QuestionPictures.h"
#include "teacher/window/DocumentEdit.h"
#include "teacher/window/QuestionListModel.h"
#include "teacher/window/QuizGroupPreview.h"
#include "ui_QuestionsPage.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPixmap>
#include <QRadioButton>
#include <QStringDecoder>
#include <QStyleOptionHeader>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>
#include <sstream>

// stack stands after model so that it is destroyed first: its edits hold references to the model.
// read starts as true so that a page with no folder yet does not load from an empty path.
struct QuestionsPage::File {
    QuizFlow::Subject subject;
    QString path;
    std::string saved; // the bytes as the file holds them
    std::vector<QuestionDocument::Picture> savedPictures;
    int known = 0;    // the most questions the file has had on disk
    bool read = true; // false from a folder's opening until first asked for
    QuestionListModel model{QuestionDocument()};
    QUndoStack stack;
};

namespace {

// The order here is also the index of a subject in files_ and in subjectBox; indexOf() and the
// tests for index 1 depend on it.
constexpr QuizFlow::Subject kSubjects[] = {QuizFlow::Subject::Informatics,
                                           QuizFlow::Subject::Russian};

int indexOf(QuizFlow::Subject subject) { return subject == QuizFlow::Subject::Informatics ? 0 : 1; }

QString fileNameOf(QuizFlow::Subject subject) {
    return QString::fromStdString(QuestionFileName::nameOf(subject));
}

// The first character of text with no Windows-1251 form; 0 when there is none.
char32_t unencodable(const QString &text) {
    // Goes by whole code points, so that a character outside the basic plane, such as an emoji, is
    // named whole and not as half of a surrogate pair.
    for (const char32_t character : text.toUcs4())
        if (cp1251Byte(character) < 0)
            return character;
    return 0;
}

// The table's header in the table's own font: Qt's header measures and draws
// its sections in bold to make room for the selected ones, and the bold face
// costs a font of its own at start-up.
class PlainHeader : public QHeaderView {
  public:
    explicit PlainHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
        setHighlightSections(false);
    }

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        // None once the page has let go of its files.
        if (!model())
            return {};
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.text = model()->headerData(logicalIndex, orientation()).toString();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

QuestionsPage::QuestionsPage(QUndoGroup &undoGroup, QWidget *parent)
    : QWidget(parent), ui_(std::make_unique<Ui::QuestionsPage>()), undoGroup_(undoGroup),
      checkTimer_(new QTimer(this)), rightGroup_(new QButtonGroup(this)),
      windowCut_(std::make_unique<WindowTextCut>()) {
    ui_->setupUi(this);
    ui_->quizPreviewArea->hide();
    for (const QuizFlow::Subject subject : kSubjects) {
        auto file = std::make_unique<File>();
        file->subject = subject;
        undoGroup_.addStack(&file->stack);
        // A change of the file not shown, as recode() can make, must not move the editor, since
        // row_ belongs to the file shown.
        connect(&file->model, &QuestionListModel::documentChanged, this, [this, subject](int row) {
            if (subject != this->subject())
                return;
            showQuestion(row);
            checkTimer_->start();
        });
        files_[std::size_t(indexOf(subject))] = std::move(file);
        ui_->subjectBox->addItem(tr("%1 (%2)").arg(
            QString::fromStdString(QuestionFileName::menuItemOf(subject)), fileNameOf(subject)));
    }
    // Each edit starts the timer again, so the check waits for a pause of 300 ms in the typing
    // instead of running at every key.
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(300);
    connect(checkTimer_, &QTimer::timeout, this, &QuestionsPage::checkNow);
    ui_->questionTable->setHorizontalHeader(new PlainHeader(ui_->questionTable));
    ui_->questionTable->verticalHeader()->hide();
    // Connected after the items are in: the first addItem() makes index 0 current, which would run
    // showSubject() before the second file exists and before the table has its header.
    connect(ui_->subjectBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { showSubject(kSubjects[index == 1 ? 1 : 0]); });
    // textEdited comes from the user's typing and not from setText(), so loadEditor() can fill the
    // field without making an edit.
    connect(ui_->questionText, &QLineEdit::textEdited, this, [this](const QString &text) {
        const Question &question = file().model.document().question(std::size_t(row_));
        // The document still holds the text from before this key, which acceptText() puts back
        // when it refuses the new one.
        if (!acceptText(ui_->questionText, text, decodeCp1251(question.text)))
            return;
        // The tag holds the row, so keys typed in one question's text merge into one undo step,
        // and going to another question begins a new one.
        editQuestion(tr("Edit the text of question %1").arg(row_ + 1),
                     QStringLiteral("text %1").arg(row_),
                     [&text](Question &edited) { edited.text = encodeCp1251(text); });
    });
    connect(ui_->addOptionButton, &QPushButton::clicked, this, [this] {
        editQuestion(tr("Add an option to question %1").arg(row_ + 1), {},
                     [](Question &edited) { edited.options.emplace_back(); });
        // The push inside editQuestion() has already rebuilt the rows, so the last of options_ is
        // the new option.
        if (!options_.empty())
            options_.back().text->setFocus();
    });
    connect(ui_->addQuestionButton, &QPushButton::clicked, this, &QuestionsPage::addQuestion);
    connect(ui_->removeQuestionButton, &QPushButton::clicked, this, &QuestionsPage::removeQuestion);
    connect(ui_->upButton, &QPushButton::clicked, this, [this] { moveQuestion(-1); });
    connect(ui_->downButton, &QPushButton::clicked, this, [this] { moveQuestion(1); });
    connect(ui_->choosePictureButton, &QPushButton::clicked, this, &QuestionsPage::choosePicture);
    connect(ui_->removePictureButton, &QPushButton::clicked, this, [this] {
        if (row_ < 0)
            return;
        File &edited = file();
        QuestionDocument document = edited.model.document();
        document.setPicture(std::size_t(row_), {});
        edited.stack.push(new DocumentEdit(edited.model, document, row_,
                                           tr("Remove the picture of question %1").arg(row_ + 1)));
    });
    connect(ui_->replaceButton, &QPushButton::clicked, this, [this] {
        // The replacement hides the offer, which lets go of it.
        if (const std::function<void()> replace = replace_)
            replace();
    });
    showSubject(QuizFlow::Subject::Informatics);
}

// Each stack leaves the group as it goes.
QuestionsPage::~QuestionsPage() = default;

QuestionsPage::File &QuestionsPage::file() const {
    return fileAt(ui_->subjectBox->currentIndex() == 1 ? 1 : 0);
}

// The file not shown is read when first asked for: by the check after the
// first paint, or sooner when the page or a test turns to it.
QuestionsPage::File &QuestionsPage::fileAt(int index) const {
    File &file = *files_[std::size_t(index)];
    if (!file.read) {
        // Set before the load: setDocument() emits documentChanged(), whose slot asks for file()
        // again and would start the same load over.
        file.read = true;
        const QuestionDocument document =
            QuestionDocument::load(file.path.toStdString(), file.subject);
        // The texts and pictures just loaded are what isModified() and save() compare with later.
        file.saved = document.bytes();
        file.savedPictures = document.pictures();
        file.known = int(document.count());
        // The row is 0, or -1 for a file with no questions, as everywhere on this page.
        file.model.setDocument(document, document.count() > 0 ? 0 : -1);
        file.stack.setClean();
    }
    return file;
}

QuizFlow::Subject QuestionsPage::subject() const { return file().subject; }

QuestionListModel &QuestionsPage::model(QuizFlow::Subject subject) const {
    return fileAt(indexOf(subject)).model;
}

QUndoStack &QuestionsPage::undoStack(QuizFlow::Subject subject) const {
    return fileAt(indexOf(subject)).stack;
}

void QuestionsPage::openFolder(const QString &folder) {
    // The stacks are cleared because their edits hold documents of the former folder, which an
    // undo would bring back. Unsaved changes of both files are dropped here without asking.
    for (auto &file : files_) {
        file->path = QDir(folder).filePath(fileNameOf(file->subject));
        file->read = false;
        file->stack.clear();
    }
    // Reads the file shown.
    showSubject(subject());
    // The check runs once the window is up, as it does after typing: after the
    // page's first paint when it has not shown yet.
    if (painted_)
        checkTimer_->start(0);
    else
        checkAfterPaint_ = true;
}

// The check is queued and not run here: a zero timer fires only after this paint is over. The flag
// is cleared, so later paints start no check.
void QuestionsPage::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    painted_ = true;
    if (checkAfterPaint_) {
        checkAfterPaint_ = false;
        checkTimer_->start(0);
    }
}

// Compares contents and not the stacks' clean marks, so a text changed and typed back by hand
// counts as unmodified. A file not yet read cannot have been edited, and asking about it does not
// load it.
bool QuestionsPage::isModified() const {
    for (const auto &file : files_)
        if (file->read && (file->model.document().bytes() != file->saved ||
                           file->model.document().pictures() != file->savedPictures))
            return true;
    return false;
}

// Writes the changed files one after the other, the text before the pictures. The first failure
// ends it with a reason, and what was written before stays written; a later call takes up what is
// left.
bool QuestionsPage::save(QString &reason) {
    for (auto &file : files_) {
        if (!file->read)
            continue;
        const QuestionDocument &document = file->model.document();
        const std::string bytes = document.bytes();
        std::string why;
        // An unchanged text is not written again, so a change of pictures alone leaves the
        // question file as it is.
        if (bytes != file->saved) {
            FileReplacement output(file->path.toStdString(), true);
            std::error_code error = output.create();
            if (!error) {
                output.write(bytes);
                error = output.commit();
            }
            if (error) {
                reason =
                    tr("%1: %2").arg(file->path, QString::fromStdString(outputErrorText(error)));
                return false;
            }
            // Noted as soon as the text is on disk: should the pictures fail next, another save
            // does not write the text again.
            file->saved = bytes;
        }
        if (document.pictures() != file->savedPictures) {
            if (!writeQuestionPictures(document, file->path.toStdString(), file->known, why)) {
                reason = QString::fromLocal8Bit(why);
                return false;
            }
            file->savedPictures = document.pictures();
        }
        // Updated only after the pictures are written, because writeQuestionPictures() needs the
        // count from before this save.
        file->known = int(document.count());
        file->stack.setClean();
    }
    return true;
}

void QuestionsPage::showSubject(QuizFlow::Subject subject) {
    // Changing the box calls this method again through currentIndexChanged. The inner call shows
    // the subject, and the rest of the outer one repeats it for the same file.
    if (ui_->subjectBox->currentIndex() != indexOf(subject))
        ui_->subjectBox->setCurrentIndex(indexOf(subject));
    File &shown = file();
    if (ui_->questionTable->model() != &shown.model) {
        ui_->questionTable->setModel(&shown.model);
        // setModel() gives the table a new selection model, so this connection has to be made
        // again with each change of file.
        connect(ui_->questionTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    // showQuestion() sets the table's current row itself; with row_ already equal,
                    // the signal that follows goes no further.
                    if (current.row() != row_)
                        showQuestion(current.row());
                });
        // A file's model comes back each time its subject is chosen, and without UniqueConnection
        // each return would add one more call.
        connect(&shown.model, &QAbstractItemModel::modelReset, this,
                &QuestionsPage::fitNumberColumn, Qt::UniqueConnection);
        QHeaderView *header = ui_->questionTable->horizontalHeader();
        // Set after setModel(), since the header has no sections to set before it has a model.
        header->setSectionResizeMode(QuestionListModel::Number, QHeaderView::Fixed);
        header->setSectionResizeMode(QuestionListModel::Text, QHeaderView::Stretch);
        header->setSectionResizeMode(QuestionListModel::RightOption, QHeaderView::Interactive);
        header->setSectionResizeMode(QuestionListModel::Findings, QHeaderView::Interactive);
        header->setStretchLastSection(false);
        ui_->questionTable->setColumnWidth(QuestionListModel::RightOption, 130);
        ui_->questionTable->setColumnWidth(QuestionListModel::Findings, 130);
    }
    fitNumberColumn();
    // From here on the group's undo and redo act on the file shown.
    undoGroup_.setActiveStack(&shown.stack);
    // Keeps the place when the subject changes, within the new file's rows: row 7 in a file of 5
    // questions becomes 4, -1 becomes 0, and an empty file gives -1.
    showQuestion(
        shown.model.rowCount() > 0 ? std::max(0, std::min(row_, shown.model.rowCount() - 1)) : -1);
    showFindings();
}

// As wide as the last row's number (four digits at least), rather than
// measured over every row.
void QuestionsPage::fitNumberColumn() {
    // 12 questions still get room for four digits and 12345 get five, so the column keeps its
    // width while questions are added to a file of ordinary length.
    const int digits = std::max(4, int(QString::number(file().model.rowCount()).size()));
    const int margin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ui_->questionTable) + 1);
    QHeaderView *header = ui_->questionTable->horizontalHeader();
    // The header's own title may be wider than the digits, so the larger width wins.
    ui_->questionTable->setColumnWidth(
        QuestionListModel::Number,
        std::max(header->sectionSizeHint(QuestionListModel::Number),
                 ui_->questionTable->fontMetrics().horizontalAdvance(QString(digits, u'0')) +
                     margin));
}

void QuestionsPage::showQuestion(int row) {
    const int rows = file().model.rowCount();
    // A row out of range becomes the last one. After question 5 of 5 is deleted the edit still
    // names row 4; with 4 rows left, row_ becomes 3. It is set before the table's current index,
    // so that the table's signal finds nothing to change.
    row_ = row >= 0 && row < rows ? row : (rows > 0 ? rows - 1 : -1);
    if (row_ >= 0) {
        const QModelIndex index = file().model.index(row_, QuestionListModel::Number);
        if (ui_->questionTable->currentIndex().row() != row_)
            ui_->questionTable->setCurrentIndex(index);
        ui_->questionTable->scrollTo(index);
    }
    loadEditor();
}

// Over a framed panel rather than a group box: the desktop's style may draw a
// group's frame from a picture, and the first picture loads every image plugin
// before the window's first paint.
void QuestionsPage::showEditorTitle(const QString &title) {
    ui_->editorTitle->setText(title);
    // The panel has no title of its own for a screen reader to read.
    ui_->editor->setAccessibleName(title);
}

void QuestionsPage::loadEditor() {
    const bool shown = row_ >= 0;
    ui_->editor->setEnabled(shown);
    ui_->editorTitle->setEnabled(shown);
    ui_->removeQuestionButton->setEnabled(shown);
    ui_->upButton->setEnabled(row_ > 0);
    // With 5 questions the last row is 4, and 4 + 1 is not below 5, so it cannot move down.
    ui_->downButton->setEnabled(shown && row_ + 1 < file().model.rowCount());
    if (!shown) {
        showEditorTitle(tr("Question"));
        ui_->questionText->clear();
        rebuildOptions(0);
        showFindings();
        showPicture();
        return;
    }
    const Question &question = file().model.document().question(std::size_t(row_));
    showEditorTitle(tr("Question %1").arg(row_ + 1));
    const QString text = decodeCp1251(question.text);
    // Typing comes back here through the model. Setting an equal text again would throw the cursor
    // to the end of the field at every key.
    if (ui_->questionText->text() != text)
        ui_->questionText->setText(text);
    // The rows are made anew only when their number changes, so the field being typed in lives on
    // and keeps its focus.
    if (options_.size() != question.options.size())
        rebuildOptions(question.options.size());
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const QString option = decodeCp1251(question.options[i]);
        if (options_[i].text->text() != option)
            options_[i].text->setText(option);
        // toggled() would mark the option right through editQuestion() and push an edit while the
        // editor is only being filled.
        const QSignalBlocker block(options_[i].right);
        // A button of an exclusive group cannot be unchecked while it is, and
        // a question may have no right option.
        rightGroup_->setExclusive(false);
        // i counts from 0 and right from 1: right 3 checks the button at i = 2, and right 0 checks
        // none.
        options_[i].right->setChecked(question.right == int(i + 1));
        rightGroup_->setExclusive(true);
    }
    showFindings();
    showPicture();
}

void QuestionsPage::showPicture() {
    const QuestionDocument::Picture picture =
        row_ >= 0 ? file().model.document().picture(std::size_t(row_))
                  : QuestionDocument::Picture();
    // Goes by the bytes and not by the decoded image, so a picture that cannot be shown can still
    // be removed.
    ui_->removePictureButton->setEnabled(picture.bytes != nullptr);
    QImage image;
    if (picture.bytes)
        image = QImage::fromData(QByteArray::fromStdString(*picture.bytes));
    if (image.isNull()) {
        ui_->pictureView->setPixmap({});
        ui_->pictureView->setText(picture.bytes ? tr("The picture cannot be shown")
                                                : tr("No picture"));
        ui_->pictureView->setAccessibleDescription(ui_->pictureView->text());
        return;
    }
    // In the quiz's picture box, never enlarged, as the quiz shows it.
    const QSize box = quizPictureBox();
    // Scaled when either side is too long, keeping its shape: in a box of 400 by 300, say, 800 by
    // 400 becomes 400 by 200. The description below still gives the picture's own size.
    const QImage shown = image.width() > box.width() || image.height() > box.height()
                             ? image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : image;
    ui_->pictureView->setPixmap(QPixmap::fromImage(shown));
    ui_->pictureView->setAccessibleDescription(
        tr("%1 by %2 pixels").arg(image.width()).arg(image.height()));
}

// Reads the picture at path and gives it to the current question as one undo step. False, with
// nothing changed, when there is no question or the file is no picture that readPicture() takes.
bool QuestionsPage::setPicture(const QString &path) {
    if (row_ < 0)
        return false;
    const std::optional<QuestionDocument::Picture> picture =
        QuestionDocument::readPicture(path.toStdString());
    if (!picture)
        return false;
    File &edited = file();
    QuestionDocument document = edited.model.document();
    document.setPicture(std::size_t(row_), *picture);
    edited.stack.push(
        new DocumentEdit(edited.model, document, row_, tr("Picture of question %1").arg(row_ + 1)));
    return true;
}

void QuestionsPage::choosePicture() {
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Picture of question %1").arg(row_ + 1), QFileInfo(file().path).path(),
        tr("Pictures (*.jpg *.jpeg *.png)"));
    // An empty path means the dialog was cancelled, which calls for no message.
    if (!path.isEmpty() && !setPicture(path))
        QMessageBox::warning(
            this, window()->windowTitle(),
            tr("\"%1\" is not a JPEG or PNG picture the quiz can show.").arg(path));
}

// Throws away the option rows and makes count new, empty ones; loadEditor() fills them afterwards.
// The handlers keep their option's index, which stays true because the rows are rebuilt whenever
// the number of options changes.
void QuestionsPage::rebuildOptions(std::size_t count) {
    // Noted before the rows go, so that the keyboard focus can be put back at the same place in
    // the list.
    QWidget *focused = focusWidget();
    int focusedOption = -1;
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (options_[i].row->isAncestorOf(focused))
            focusedOption = int(i);
    // Later: the button pressed to change the options may be among them.
    for (OptionRow &option : options_) {
        ui_->optionsLayout->removeWidget(option.row);
        option.row->hide();
        option.row->deleteLater();
    }
    options_.clear();
    // The tab order is chained widget by widget, from the question's text through each row to the
    // button that adds an option; new widgets would otherwise come last on the page.
    QWidget *before = ui_->questionText;
    for (std::size_t i = 0; i < count; ++i) {
        const int number = int(i + 1);
        auto *row = new QWidget(ui_->optionsArea);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *right = new QRadioButton(row);
        rightGroup_->addButton(right);
        right->setAccessibleName(tr("Option %1 is the right one").arg(number));
        auto *text = new QLineEdit(row);
        text->setAccessibleName(tr("Option %1").arg(number));
        auto *up = new QToolButton(row);
        up->setText(QStringLiteral("↑"));
        up->setAccessibleName(tr("Move option %1 up").arg(number));
        up->setToolTip(up->accessibleName());
        // The first row cannot go up, so i - 1 in its handler never falls below zero; likewise the
        // last row cannot go down past the end.
        up->setEnabled(i > 0);
        auto *down = new QToolButton(row);
        down->setText(QStringLiteral("↓"));
        down->setAccessibleName(tr("Move option %1 down").arg(number));
        down->setToolTip(down->accessibleName());
        down->setEnabled(i + 1 < count);
        auto *remove = new QToolButton(row);
        remove->setText(QStringLiteral("✕"));
        remove->setAccessibleName(tr("Delete option %1").arg(number));
        remove->setToolTip(remove->accessibleName());
        for (QWidget *widget : std::initializer_list<QWidget *>{right, text, up, down, remove}) {
            layout->addWidget(widget, widget == text ? 1 : 0);
            setTabOrder(before, widget);
            before = widget;
        }
        ui_->optionsLayout->addWidget(row);
        // toggled() also comes from the button that loses its mark. Only the one that gains it
        // makes an edit, so a change of the right option is one undo step.
        connect(right, &QRadioButton::toggled, this, [this, number](bool checked) {
            if (checked)
                editQuestion(tr("Mark option %1 of question %2 right").arg(number).arg(row_ + 1),
                             {}, [number](Question &edited) { edited.right = number; });
        });
        connect(text, &QLineEdit::textEdited, this, [this, i, text](const QString &typed) {
            const Question &question = file().model.document().question(std::size_t(row_));
            if (i >= question.options.size() ||
                !acceptText(text, typed, decodeCp1251(question.options[i])))
                return;
            // The tag holds both the question's row and the option, so typing in another option
            // begins a new undo step.
            editQuestion(
                tr("Edit option %1 of question %2").arg(i + 1).arg(row_ + 1),
                QStringLiteral("option %1 %2").arg(row_).arg(i),
                [i, &typed](Question &edited) { edited.options[i] = encodeCp1251(typed); });
        });
        const auto swap = [this, i](std::size_t other) {
            editQuestion(tr("Move option %1 of question %2").arg(i + 1).arg(row_ + 1), {},
                         [i, other](Question &edited) {
                             // The mark goes with its text: with right 2, moving option 2 up swaps
                             // indexes 1 and 0 and makes right 1. The same holds when the marked
                             // option is the one moved aside.
                             std::swap(edited.options[i], edited.options[other]);
                             if (edited.right == int(i + 1))
                                 edited.right = int(other + 1);
                             else if (edited.right == int(other + 1))
                                 edited.right = int(i + 1);
                         });
            // The count is unchanged, so the rows stay and only their texts have changed places;
            // the focus goes along with the moved option.
            if (other < options_.size())
                options_[other].text->setFocus();
        };
        connect(up, &QToolButton::clicked, this, [swap, i] { swap(i - 1); });
        connect(down, &QToolButton::clicked, this, [swap, i] { swap(i + 1); });
        connect(remove, &QToolButton::clicked, this, [this, i] {
            editQuestion(tr("Delete option %1 of question %2").arg(i + 1).arg(row_ + 1), {},
                         [i](Question &edited) {
                             // With right 3, deleting option 2 makes right 2, deleting option 3
                             // leaves no right option, and deleting option 4 changes nothing.
                             edited.options.erase(edited.options.begin() + std::ptrdiff_t(i));
                             if (edited.right == int(i + 1))
                                 edited.right = 0;
                             else if (edited.right > int(i + 1))
                                 --edited.right;
                         });
        });
        options_.push_back({row, right, text});
    }
    setTabOrder(before, ui_->addOptionButton);
    // With the focus in option 4 of 4, a deletion puts it in option 3. When no option is left it
    // goes to the button that adds one.
    if (focusedOption >= 0) {
        if (!options_.empty())
            options_[std::size_t(std::min<int>(focusedOption, int(options_.size()) - 1))]
                .text->setFocus();
        else
            ui_->addOptionButton->setFocus();
    }
}

// The way by which changes of a question's text and options reach the undo stack. change works on
// a copy; push() then runs redo() at once, so the model, the editor and options_ are up to date
// when this returns. Callers rely on that when they set the focus afterwards.
void QuestionsPage::editQuestion(const QString &text, const QString &mergeTag,
                                 const std::function<void(Question &)> &change) {
    if (row_ < 0)
        return;
    File &edited = file();
    QuestionDocument document = edited.model.document();
    Question question = document.question(std::size_t(row_));
    change(question);
    // A change that alters nothing, such as marking the option already right, leaves no empty step
    // in the undo list.
    if (question == document.question(std::size_t(row_)))
        return;
    document.setQuestion(std::size_t(row_), question);
    edited.stack.push(new DocumentEdit(edited.model, document, row_, text, mergeTag));
}

// Lets text through when each of its characters has a Windows-1251 form. Otherwise it puts back
// shown, the text from before the edit, and offers a replacement. One such character refuses a
// whole paste. True means the caller may go on to encode the text.
bool QuestionsPage::acceptText(QLineEdit *edit, const QString &text, const QString &shown) {
    const char32_t character = unencodable(text);
    if (character == 0) {
        hideRefusal();
        return true;
    }
    // Back to where the cursor stood before the typing: a character typed after the first letter
    // of "cat" leaves the cursor at 2 in a text one longer, and 2 - (4 - 3) is 1. The offered
    // replacement goes in at this place.
    const int cursor = edit->cursorPosition() - (text.size() - shown.size());
    edit->setText(shown);
    edit->setCursorPosition(std::max(0, cursor));
    offerTransliteration(edit, character);
    return false;
}

void QuestionsPage::offerTransliteration(QLineEdit *edit, char32_t character) {
    // Made at the first refusal and kept, so a page that never refuses a character does not build
    // it.
    static Cp1251Transliteration transliteration;
    const QString shown = QString::fromUcs4(&character, 1);
    const std::optional<std::string> replacement = transliteration.of(character);
    ui_->refusalLabel->setText(
        tr("The quiz cannot show \"%1\": its question files have no such character.").arg(shown));
    ui_->refusalLabel->show();
    // With nothing to put instead, the message stands alone, and an offer left from an earlier
    // refusal is dropped.
    if (!replacement || replacement->empty()) {
        ui_->replaceButton->hide();
        replace_ = nullptr;
        return;
    }
    const QString instead = decodeCp1251(*replacement);
    // Only the label is trimmed; the text put in keeps its spaces.
    ui_->replaceButton->setText(tr("&Put \"%1\" instead").arg(instead.trimmed()));
    ui_->replaceButton->setAccessibleName(ui_->replaceButton->text().remove(u'&'));
    ui_->replaceButton->show();
    // insert() does not emit textEdited, so the signal is sent by hand: the field's own handler
    // then checks the text and makes the edit as if it had been typed.
    replace_ = [this, edit, instead] {
        edit->insert(instead);
        emit edit->textEdited(edit->text());
        edit->setFocus();
        hideRefusal();
    };
}

void QuestionsPage::hideRefusal() {
    ui_->refusalLabel->hide();
    ui_->replaceButton->hide();
    replace_ = nullptr;
}

void QuestionsPage::addQuestion() {
    File &edited = file();
    QuestionDocument document = edited.model.document();
    // After the current question, or at the end when there is none. With question 3 current, row_
    // is 2, at is 3, and the new one is question 4.
    const std::size_t at = row_ < 0 ? document.count() : std::size_t(row_ + 1);
    Question question;
    question.text = encodeCp1251(tr("New question"));
    // A new question starts out with two options and the first one right, so that it has a right
    // option before anything is typed.
    question.options = {encodeCp1251(tr("Option 1")), encodeCp1251(tr("Option 2"))};
    question.right = 1;
    document.insertQuestion(at, question);
    edited.stack.push(
        new DocumentEdit(edited.model, document, int(at), tr("Add question %1").arg(at + 1)));
    // The push has already brought the new question into the editor, so this selects its text and
    // the first key replaces it.
    ui_->questionText->setFocus();
    ui_->questionText->selectAll();
}

void QuestionsPage::removeQuestion() {
    if (row_ < 0)
        return;
    File &edited = file();
    QuestionDocument document = edited.model.document();
    // The edit keeps the row as it was, and the next question moves up into it; when the last one
    // goes, showQuestion() steps back to the one before.
    document.removeQuestion(std::size_t(row_));
    edited.stack.push(
        new DocumentEdit(edited.model, document, row_, tr("Delete question %1").arg(row_ + 1)));
}

void QuestionsPage::moveQuestion(int by) {
    File &edited = file();
    const int to = row_ + by;
    // row_ is tested by itself: with no question, -1 + 1 would give row 0, which looks valid.
    if (row_ < 0 || to < 0 || to >= edited.model.rowCount())
        return;
    QuestionDocument document = edited.model.document();
    document.moveQuestion(std::size_t(row_), std::size_t(to));
    const int from = row_;
    edited.stack.push(
        new DocumentEdit(edited.model, document, to, tr("Move question %1").arg(from + 1)));
    row_ = to;
    showQuestion(to);
}

void QuestionsPage::checkNow() {
    checkTimer_->stop();
    // start(0) also sets the timer's interval to 0, so the pause for typing is put back here.
    checkTimer_->setInterval(300);
    for (int index : {0, 1}) {
        // Checks both files, which reads the one not shown if nothing has asked for it yet.
        File &checked = fileAt(index);
        checked.model.setFindings(
            checkQuestions(checked.model.document(), fileNameOf(checked.subject).toStdString()));
    }
    showFindings();
}

void QuestionsPage::showFindings() {
    const auto fill = [](QListWidget *list, const std::vector<QuestionFinding> &findings) {
        list->clear();
        for (const QuestionFinding &finding : findings) {
            const bool error = finding.severity == Report::Severity::Error;
            auto *item = new QListWidgetItem(
                (error ? tr("Error: %1") : tr("Warning: %1")).arg(finding.text), list);
            item->setBackground(error ? QColor(255, 205, 205) : QColor(255, 240, 170));
            item->setForeground(Qt::black);
        }
    };
    // findingsOf(-1) means the whole file, so with no question an empty list is given, or the
    // file's findings would show twice.
    fill(ui_->questionFindings,
         row_ >= 0 ? file().model.findingsOf(row_) : std::vector<QuestionFinding>());
    fill(ui_->fileFindings, file().model.findingsOf(-1));
    // The preview goes by the findings and the text, so it is renewed along with them.
    showQuizPreview();
}

// Beside a question that the quiz's window cuts, as the check measures it:
// measured only for a question the check has findings about.
void QuestionsPage::showQuizPreview() {
    bool cut = false;
    if (row_ >= 0 && !file().model.findingsOf(row_).empty()) {
        const Question &question = file().model.document().question(std::size_t(row_));
        // shownCharacters() has a value when the text is cut. The options are measured only when
        // the question's text fits, and one cut option is enough.
        cut =
            windowCut_->shownCharacters(question.text, WindowTextCut::Place::Caption) ||
            std::any_of(question.options.begin(), question.options.end(),
                        [this](const std::string &option) {
                            return windowCut_->shownCharacters(option, WindowTextCut::Place::Option)
                                .has_value();
                        });
        if (cut)
            ui_->quizPreview->showQuestion(question.text, question.options);
    }
    ui_->quizPreviewArea->setVisible(cut);
}

// Found once a picture shows: the window's font, which it scales by, is
// loaded only then.
QSize QuestionsPage::quizPictureBox() {
    // Worked out once and kept for as long as the program runs.
    static const QSize box = [] {
        const DesignScale scale(toQFont(FontDesign{QuizWindowLayout::kFontHeight}),
                                DesignScale::screenDpi());
        return scale
            .apply(QRect(0, 0, QuizWindowLayout::kPictureWidth, QuizWindowLayout::kPictureHeight))
            .size();
    }();
    return box;
}

// Turns the bank into a question file in a scratch folder, loads that and adds its questions after
// those of the file shown, as one undo step. findings gets the converter's messages whether it
// succeeds or not; on false the document is as it was.
bool QuestionsPage::importBank(const QString &path, BankFormat format, QString &findings) {
    File &edited = file();
    QTemporaryDir folder;
    const std::string target = folder.filePath(fileNameOf(edited.subject)).toStdString();
    const std::string bank = path.toStdString();
    std::ostringstream out;
    std::ostringstream err;
    // Stands for failure until a converter says otherwise.
    int status = 2;
    {
        // Lives in a block of its own, so that output is let go before target is read back.
        FileReplacement output(target, false);
        switch (format) {
        case BankFormat::Aiken:
            status = importAiken(bank, edited.subject, false, output, target, out, err);
            break;
        case BankFormat::Gift:
            status = importGift(bank, edited.subject, false, false, output, target, out, err);
            break;
        case BankFormat::MoodleXml:
            status = importMoodleXml(bank, edited.subject, false, false, false, output, target, out,
                                     err);
            break;
        }
    }
    findings = QString::fromStdString(out.str() + err.str());
    if (status != 0)
        return false;
    // With the pictures that a Moodle XML bank embeds, written beside target.
    const QuestionDocument imported = QuestionDocument::load(target, edited.subject);
    QuestionDocument document = edited.model.document();
    // With 10 questions and 3 imported, the new ones take indexes 10 to 12, and the page turns to
    // row 10, the first of them.
    const std::size_t first = document.count();
    for (std::size_t i = 0; i < imported.count(); ++i) {
        document.insertQuestion(document.count(), imported.question(i));
        // The question must be in place before its picture, which goes to the last index, count()
        // - 1.
        document.setPicture(document.count() - 1, imported.picture(i));
    }
    edited.stack.push(new DocumentEdit(edited.model, document, int(first),
                                       tr("Import %1").arg(QFileInfo(path).fileName())));
    return true;
}

namespace {

// Writes bytes to a file of the subject's name in folder; false when it cannot.
bool writeScratch(const QTemporaryDir &folder, const QString &name, const std::string &bytes) {
    QFile file(folder.filePath(name));
    // write() may only fill the buffer, so flush() is what finds a full disk. The file is closed
    // on return, before a converter opens it.
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.flush();
}

} // namespace

// Exports the document as it is in the editor, saved or not, by way of a scratch copy. The
// question file itself is not touched, and path gets the bank.
bool QuestionsPage::exportBank(const QString &path, BankFormat format, QString &findings) const {
    const File &exported = file();
    QTemporaryDir folder;
    const QString name = fileNameOf(exported.subject);
    const QuestionDocument &document = exported.model.document();
    // The file as it stands, its pictures and quiz.ini (whose shuffling a
    // Moodle XML bank takes) beside it, as the export reads them.
    const QString ini = QFileInfo(exported.path).dir().filePath(QStringLiteral("quiz.ini"));
    std::string why;
    // The scratch folder has held no questions before, hence the 0. A missing quiz.ini is no
    // error, but one that cannot be copied is.
    if (!writeScratch(folder, name, document.bytes()) ||
        !writeQuestionPictures(document, folder.filePath(name).toStdString(), 0, why) ||
        (QFileInfo(ini).isFile() &&
         !QFile::copy(ini, folder.filePath(QStringLiteral("quiz.ini"))))) {
        findings = tr("%1: %2").arg(name, tr("cannot be written to a scratch folder"));
        return false;
    }
    std::ostringstream out;
    std::ostringstream err;
    FileReplacement output(path.toStdString(), true);
    // The leading colons call the free function; the bare name would find this method.
    const int status = ::exportBank(folder.filePath(name).toStdString(), exported.subject, format,
                                    output, path.toStdString(), out, err);
    // Messages name the scratch copy, so its path is replaced by the one the user knows.
    findings =
        QString::fromStdString(out.str() + err.str()).replace(folder.filePath(name), exported.path);
    return status == 0;
}

// Tells whether the file's bytes are Unicode: a byte order mark of UTF-8 or UTF-16 decides at
// once, and otherwise the bytes must hold something beyond ASCII and be valid UTF-8 throughout.
bool QuestionsPage::isUnicode(QuizFlow::Subject subject) const {
    const std::string bytes = model(subject).document().bytes();
    const QByteArray head = QByteArray::fromStdString(bytes.substr(0, 3));
    if (head.startsWith("\xEF\xBB\xBF") || head.startsWith("\xFF\xFE") ||
        head.startsWith("\xFE\xFF"))
        return true;
    // Windows-1251 Russian text is almost never valid UTF-8; UTF-8 text with
    // letters beyond ASCII always is.
    const bool high = std::any_of(bytes.begin(), bytes.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
    });
    // Plain ASCII is the same bytes in both encodings, so there is nothing to recode.
    if (!high)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only when its result is turned into a string, so hasError() means
    // something only after this line. Windows-1251 "Да" is C4 E0; C4 calls for a second byte from
    // 80 to BF, so E0 is an error.
    const QString decoded = utf8(QByteArray::fromStdString(bytes));
    return !utf8.hasError();
}

// Converts the document as edited, through scratch files, and puts the result in as one undo step;
// the file on disk changes only with save(). On false the document is as it was.
bool QuestionsPage::recode(QuizFlow::Subject subject, QString &findings) {
    File &recoded = fileAt(indexOf(subject));
    QTemporaryDir folder;
    const QString name = fileNameOf(subject);
    // The prefix keeps the input apart from the output, which needs the subject's own file name.
    const QString in = folder.filePath(QStringLiteral("in-") + name);
    const QString out = folder.filePath(name);
    if (!writeScratch(folder, QStringLiteral("in-") + name, recoded.model.document().bytes())) {
        findings = tr("%1: %2").arg(name, tr("cannot be written to a scratch folder"));
        return false;
    }
    std::ostringstream written;
    std::ostringstream err;
    int status = 2;
    {
        FileReplacement output(out.toStdString(), false);
        status = recodeFile(in.toStdString(), false, output, out.toStdString(), written, err);
    }
    findings = QString::fromStdString(written.str() + err.str()).replace(in, recoded.path);
    if (status != 0)
        return false;
    const QuestionDocument document = QuestionDocument::load(out.toStdString(), subject);
    recoded.stack.push(new DocumentEdit(recoded.model, document, document.count() > 0 ? 0 : -1,
                                        tr("Recode %1 to Windows-1251").arg(name)));
    // Started here because documentChanged() starts the timer only for the subject shown, and this
    // may be the other one.
    checkTimer_->start(0);
    return true;
}
