#pragma once

#include "convert/Question.h"
#include "core/QuizFlow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A question file as the teacher edits it: the questions that the quiz asks,
// each over the lines of the file that hold it. What comes before the first
// question (the count), after the last one the quiz asks, and every question
// not edited stay the file's own bytes, so that a file saved unchanged is the
// same file and an edit changes only the lines of its question. An edited
// question is written as quiz-file writes one: Windows-1251, CR LF.
class QuestionDocument {
  public:
    // A question's picture: a JPEG's or PNG's bytes, shared by the copies of
    // a document that an undo history keeps.
    struct Picture {
        std::shared_ptr<const std::string> bytes; // null for none
        bool png = false;
        bool operator==(const Picture &other) const {
            return bytes == other.bytes && png == other.png;
        }
    };
    struct Block {
        Question question;
        std::string lines; // the block's bytes as the file holds them, or as last written
        Picture picture;   // it moves with the question
    };

    // The file's bytes read by the quiz's own reader, as the quiz reads the
    // subject's file. An empty document when the quiz cannot read them:
    // readError() tells the input/output code.
    static QuestionDocument read(const std::string &bytes, QuizFlow::Subject subject);
    // The same from a file; a file that does not exist is an empty document.
    static QuestionDocument load(const std::string &path, QuizFlow::Subject subject);

    QuizFlow::Subject subject() const { return subject_; }
    int readError() const { return readError_; }
    std::size_t count() const { return blocks_.size(); }
    const Question &question(std::size_t index) const { return blocks_[index].question; }

    void setQuestion(std::size_t index, const Question &question);
    const Picture &picture(std::size_t index) const { return blocks_[index].picture; }
    void setPicture(std::size_t index, Picture picture) {
        blocks_[index].picture = std::move(picture);
    }
    std::vector<Picture> pictures() const;
    // The picture in a file, by its content; none when it is neither a JPEG
    // nor a PNG, or larger than the quiz reads (PictureLimits).
    static std::optional<Picture> readPicture(const std::string &path);
    void insertQuestion(std::size_t index, const Question &question);
    void removeQuestion(std::size_t index);
    void moveQuestion(std::size_t from, std::size_t to);

    // The file as it would be saved.
    std::string bytes() const;
    // Where the bytes of question index start in bytes(), and where they end.
    std::size_t startOf(std::size_t index) const;
    std::size_t endOf(std::size_t index) const {
        return startOf(index) + blocks_[index].lines.size();
    }
    // The line that question index starts on in bytes(), from 1.
    std::uint64_t firstLineOf(std::size_t index) const;
    // The question whose lines hold a line of bytes() (from 1); -1 for the
    // count and what follows the last question.
    int questionAtLine(std::uint64_t line) const;

    bool operator==(const QuestionDocument &other) const { return bytes() == other.bytes(); }

  private:
    // The bytes read from the file at path, which holds them.
    static QuestionDocument parse(const std::string &path, std::string bytes,
                                  QuizFlow::Subject subject);
    void makeLinesEnd();
    // Writes the count into the head after a question was added or removed.
    void writeCount();

    QuizFlow::Subject subject_ = QuizFlow::Subject::Informatics;
    int readError_ = 0;
    std::string head_;
    std::vector<Block> blocks_;
    std::string tail_;
};
