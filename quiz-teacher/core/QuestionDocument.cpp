/*
 * Cuts a question file into a head, one block of bytes per question and a tail, by letting the
 * quiz's own flow read it while a recorder notes byte positions. Both ways of loading end in
 * parse, which presses through the whole quiz with BlockRecorder as its view and then slices the
 * bytes at the recorded offsets. The pieces joined in order give the file back. Edits replace,
 * add, drop or move blocks, and rewrite the count in the head when their number changes. Offsets
 * and line numbers are worked out from the pieces on request, so an edit leaves none of them
 * stale.
 */
#include "teacher/core/QuestionDocument.h"

#include "convert/QuestionFileText.h"
#include "core/PictureLimits.h"
#include "core/QuestionPictureName.h"
#include "core/QuizView.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Follows the quiz's reading of a file: where each question's lines start,
// its caption and options, and the answer line that grades it.
class BlockRecorder : public QuizView {
  public:
    struct Read {
        std::uint64_t start;
        Question question;
    };

    explicit BlockRecorder(const std::string &bytes) : bytes_(bytes) {}
    // The flow takes its view in the constructor and the recorder needs the flow, so the two are
    // joined here afterwards. This must happen before the flow starts reading, since position()
    // follows the pointer.
    void follow(const QuizFlow &flow) { flow_ = &flow; }

    // When a caption arrives the reader stands just after it, so the previous question's answer
    // line has been read too and is noted first. The first question starts where the count ended,
    // a later one at the start of its caption's line.
    void setGroupCaption(std::string_view text) override {
        if (isDone())
            return;
        const std::uint64_t end = position();
        noteAnswer();
        // A blank question read at the end of the file: the file holds no
        // more questions, whatever its count says.
        if (end == bytes_.size() && text.empty()) {
            pastEnd_ = true;
            return;
        }
        Read read;
        read.start = reads_.empty() ? started() : lineStartOf(end);
        read.question.text.assign(text);
        reads_.push_back(std::move(read));
    }
    void addOption(std::string_view text) override {
        if (!isDone() && !reads_.empty())
            reads_.back().question.options.emplace_back(text);
    }
    // The first call fixes where the first question starts; later calls leave that position alone.
    void setRightCountText(std::string_view) override {
        if (!started_)
            started_ = position();
    }
    // What the reader has not reached by now becomes the tail, so the position is taken at this
    // moment.
    void showResultsPanel() override {
        if (isDone())
            return;
        noteAnswer();
        over_ = true;
        end_ = position();
    }
    void clearOptions() override {}
    int selectedOption() const override { return -1; }
    void setMainButtonCaption(std::string_view) override {}
    void setWrongCountText(std::string_view) override {}
    void setGradeText(std::string_view) override {}

    bool isDone() const { return over_ || pastEnd_; }
    std::uint64_t started() const { return started_ ? *started_ : 0; }
    // Where the last question's lines end.
    std::uint64_t end() const { return over_ ? end_ : bytes_.size(); }
    std::vector<Read> &reads() { return reads_; }

  private:
    std::uint64_t position() const { return flow_->questionFile().position(); }
    // The start of the line that ends just before end (its line feed included).
    std::uint64_t lineStartOf(std::uint64_t end) const {
        // With "2\r\nQ1\r\n" and end 7, last steps back to 6, the feed before it is at 2, and the
        // line starts at 3.
        std::size_t last = end;
        if (last > 0 && bytes_[last - 1] == '\n')
            --last;
        // At last == 0 the expression last - 1 would wrap round and search the whole text, hence
        // the separate case.
        const std::size_t feed = last == 0 ? std::string::npos : bytes_.rfind('\n', last - 1);
        return feed == std::string::npos ? 0 : feed + 1;
    }
    // The answer line of the question read last has just been read.
    void noteAnswer() {
        // answered_ counts the questions already graded, so a question keeps its first answer when
        // this runs again before the next caption.
        if (reads_.empty() || answered_ == reads_.size())
            return;
        Question &question = reads_.back().question;
        QuizFlow::AskedQuestion asked;
        asked.answerText = flow_->state().AnswerText;
        // The size comes from the options recorded so far, so this must run after the question's
        // last addOption.
        asked.order.resize(question.options.size());
        question.right = asked.rightOption();
        answered_ = reads_.size();
    }

    // Held by reference: the string must outlive the recorder and keep its contents while the flow
    // reads.
    const std::string &bytes_;
    const QuizFlow *flow_ = nullptr;
    std::optional<std::uint64_t> started_;
    std::vector<Read> reads_;
    std::size_t answered_ = 0;
    bool over_ = false;
    bool pastEnd_ = false;
    std::uint64_t end_ = 0;
};

std::size_t lineFeedsIn(const std::string &text) {
    return std::size_t(std::count(text.begin(), text.end(), '\n'));
}

std::string questionLines(const Question &question) {
    std::string lines;
    writeQuestionLines(question, [&lines](std::string_view piece) { lines += piece; });
    return lines;
}

} // namespace

// The quiz's reader works on a path, so the bytes go through a scratch file. Its folder is deleted
// when this function returns, by which time parse has finished with it.
QuestionDocument QuestionDocument::read(const std::string &bytes, QuizFlow::Subject subject) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("questions"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush()) {
        QuestionDocument document;
        document.subject_ = subject;
        document.readError_ = 5;
        return document;
    }
    file.close();
    return parse(path.toStdString(), bytes, subject);
}

QuestionDocument QuestionDocument::load(const std::string &path, QuizFlow::Subject subject) {
    QFile file(QString::fromStdString(path));
    if (!file.exists()) {
        QuestionDocument document;
        document.subject_ = subject;
        return document;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        QuestionDocument document;
        document.subject_ = subject;
        document.readError_ = 5;
        return document;
    }
    const QByteArray bytes = file.readAll();
    // parse records offsets in the file at path and applies them to these bytes, so both must hold
    // the same contents. After a read error there are no blocks, and the picture loop does
    // nothing.
    QuestionDocument document = parse(path, bytes.toStdString(), subject);
    for (std::size_t i = 0; i < document.blocks_.size(); ++i)
        for (const QString &picture :
             questionPicturePaths(QString::fromStdString(path), int(i + 1)))
            if (QFileInfo(picture).isFile()) {
                // The first name that exists settles the search, even when its content turns out
                // to be no usable picture; the question then has none.
                if (auto read = readPicture(picture.toStdString()))
                    document.blocks_[i].picture = *read;
                break;
            }
    return document;
}

std::vector<QuestionDocument::Picture> QuestionDocument::pictures() const {
    std::vector<Picture> pictures;
    for (const Block &block : blocks_)
        pictures.push_back(block.picture);
    return pictures;
}

// The size is tested before anything is read, and a file of exactly kMaxBytes passes. The leading
// bytes decide the kind, whatever the suffix says. A call makes a new buffer and Picture compares
// pointers, so two reads of one file give unequal pictures.
std::optional<QuestionDocument::Picture> QuestionDocument::readPicture(const std::string &path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > PictureLimits::kMaxBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    Picture picture;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        picture.png = true;
    else if (!bytes.startsWith("\xFF\xD8\xFF"))
        return std::nullopt;
    picture.bytes = std::make_shared<const std::string>(bytes.toStdString());
    return picture;
}

QuestionDocument QuestionDocument::parse(const std::string &path, std::string bytes,
                                         QuizFlow::Subject subject) {
    QuestionDocument document;
    document.subject_ = subject;
    BlockRecorder recorder(bytes);
    QuizFlow flow(recorder);
    recorder.follow(flow);
    try {
        flow.chooseSubject(subject, path);
        // The last press grades the last question and shows the results.
        while (!recorder.isDone())
            flow.pressMainButton();
    } catch (const EInOutError &error) {
        document.readError_ = error.code();
        // With all the bytes in the head, bytes() still returns the file as it was, though the
        // document has no questions.
        document.head_ = std::move(bytes);
        return document;
    }
    std::vector<BlockRecorder::Read> &reads = recorder.reads();
    const std::uint64_t end = recorder.end();
    document.head_ = bytes.substr(0, reads.empty() ? end : reads.front().start);
    // With starts 3 and 40, end 90 and 100 bytes in all, the head gets 3 bytes, the blocks 37 and
    // 50, and the tail 10. A block runs up to the start of the next, so no byte falls between
    // them.
    for (std::size_t i = 0; i < reads.size(); ++i) {
        const std::uint64_t stop = i + 1 < reads.size() ? reads[i + 1].start : end;
        document.blocks_.push_back({std::move(reads[i].question),
                                    bytes.substr(reads[i].start, stop - reads[i].start),
                                    {}});
    }
    document.tail_ = bytes.substr(end);
    return document;
}

// An equal question returns early, which keeps the file's own spelling of its lines. The index
// must be below count(), and the block's picture stays.
void QuestionDocument::setQuestion(std::size_t index, const Question &question) {
    Block &block = blocks_[index];
    if (block.question == question)
        return;
    block.question = question;
    block.lines = questionLines(question);
}

// An index equal to count() appends. Line ends are completed before the new block goes in, and the
// count is written after, because writeCount takes it from blocks_.
void QuestionDocument::insertQuestion(std::size_t index, const Question &question) {
    makeLinesEnd();
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(index),
                   Block{question, questionLines(question), {}});
    writeCount();
}

void QuestionDocument::removeQuestion(std::size_t index) {
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(index));
    writeCount();
}

// The target index counts after the removal: moving 0 to 2 in A, B, C leaves B, C and gives B, C,
// A. The picture travels inside the block, and the count stays as it is.
void QuestionDocument::moveQuestion(std::size_t from, std::size_t to) {
    if (from == to)
        return;
    makeLinesEnd();
    Block block = std::move(blocks_[from]);
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(from));
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(to), std::move(block));
}

// A question whose last line has no line end (the file's last) gets one
// before questions are put after it.
void QuestionDocument::makeLinesEnd() {
    // An empty block is skipped because back() needs at least one character.
    for (Block &block : blocks_)
        if (!block.lines.empty() && block.lines.back() != '\n')
            block.lines += "\r\n";
}

// The count is the head's first word, as the quiz reads it; a head without one
// is written new.
void QuestionDocument::writeCount() {
    const std::string count = std::to_string(blocks_.size());
    std::size_t start = 0;
    // Bytes up to 32 are blanks. Without the cast, letters above 127 would be negative where char
    // is signed and would pass for blanks too.
    while (start < head_.size() && static_cast<unsigned char>(head_[start]) <= 32)
        ++start;
    if (start == head_.size()) {
        head_ = questionFileHead(blocks_.size(), subject_);
        return;
    }
    std::size_t stop = start;
    while (stop < head_.size() && static_cast<unsigned char>(head_[stop]) > 32)
        ++stop;
    // Just the word is replaced: with 12 questions, a head of "9 \r\n" becomes "12 \r\n", and
    // whatever follows the word is kept.
    head_.replace(start, stop - start, count);
}

std::string QuestionDocument::bytes() const {
    std::string text = head_;
    for (const Block &block : blocks_)
        text += block.lines;
    return text + tail_;
}

// An index equal to count() is allowed and gives the start of the tail.
std::size_t QuestionDocument::startOf(std::size_t index) const {
    std::size_t start = head_.size();
    for (std::size_t i = 0; i < index; ++i)
        start += blocks_[i].lines.size();
    return start;
}

std::uint64_t QuestionDocument::firstLineOf(std::size_t index) const {
    std::uint64_t line = 1 + lineFeedsIn(head_);
    for (std::size_t i = 0; i < index; ++i)
        line += lineFeedsIn(blocks_[i].lines);
    return line;
}

int QuestionDocument::questionAtLine(std::uint64_t line) const {
    std::uint64_t first = 1 + lineFeedsIn(head_);
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const std::uint64_t next = first + lineFeedsIn(blocks_[i].lines);
        if (line >= first && (line < next || (line == next && i + 1 == blocks_.size() &&
                                              blocks_[i].lines.back() != '\n')))
            return int(i);
        first = next;
    }
    return -1;
}
