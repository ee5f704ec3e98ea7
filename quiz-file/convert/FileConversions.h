#pragma once

#include "convert/BankFormat.h"
#include "core/QuizFlow.h"

#include <cstddef>
#include <iosfwd>
#include <string>

class FileReplacement;

// The runs of "import" and "recode": the input read in pieces, the findings
// to out, the output written through output only when there is no error.
// The exit status as quiz-file gives it; messages about files that cannot be
// read or written go to err.

// The Aiken file aiken to a question file of the subject's layout. It is read
// twice, to count the questions and then to write them, so that no more than
// one question is held at a time.
int importAiken(const std::string &aiken, QuizFlow::Subject subject, bool replacing,
                FileReplacement &output, const std::string &target, std::ostream &out,
                std::ostream &err);

// The GIFT file gift, read as Moodle's GIFT importer reads it, likewise. With
// keepGoing, the questions without errors are written even where others have
// them, and the status is still 1.
int importGift(const std::string &gift, QuizFlow::Subject subject, bool replacing, bool keepGoing,
               FileReplacement &output, const std::string &target, std::ostream &out,
               std::ostream &err);

// The Moodle XML bank xml likewise; each question's picture is written
// beside target as the quiz names it ("1-3.png" for question 3 of "1.dat"),
// replacing one that exists only with force.
int importMoodleXml(const std::string &xml, QuizFlow::Subject subject, bool replacing,
                    bool keepGoing, bool force, FileReplacement &output, const std::string &target,
                    std::ostream &out, std::ostream &err);

// "OUT: written: 9 questions" on err, as import and export say it.
void printQuestionsWritten(std::ostream &err, const std::string &target, std::size_t count);

// The questions that the quiz asks of the question file source, to an Aiken
// file; what the format cannot carry is an error, and then nothing is written.
int exportAiken(const std::string &source, QuizFlow::Subject subject, FileReplacement &output,
                const std::string &target, std::ostream &out, std::ostream &err);

// The same to a bank of the format: Aiken, GIFT, or Moodle XML with each
// question's picture embedded and shuffleanswers from quiz.ini beside source.
int exportBank(const std::string &source, QuizFlow::Subject subject, BankFormat format,
               FileReplacement &output, const std::string &target, std::ostream &out,
               std::ostream &err);

// The UTF-8 or UTF-16 question file in to Windows-1251 with CR LF line ends.
int recodeFile(const std::string &in, bool replacing, FileReplacement &output,
               const std::string &target, std::ostream &out, std::ostream &err);
