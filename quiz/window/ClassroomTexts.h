#pragma once

#include <QString>

#include <vector>

struct QuizIniFinding;

// The classroom mode's messages to the student and the teacher, in Russian as
// the rest of the window.
class ClassroomTexts {
  public:
    // What is wrong with the settings file at path, a line for each of the
    // first few findings, and that the test does not start.
    static QString settingsError(const QString &path, const std::vector<QuizIniFinding> &findings);
    static QString folderError(const QString &folder, const QString &reason);
    // A result written to the user's own folder instead of the results folder.
    static QString resultMoved(const QString &folder, const QString &reason, const QString &own);
    // A result written nowhere.
    static QString resultLost(const QString &folder, const QString &reason, const QString &own,
                              const QString &ownReason);
    static QString resultCopied(const QString &path);
    // "До конца теста осталась одна минута.", "До конца теста осталось 30 с."
    static QString timeWarning(qint64 secondsLeft);
    static QString timeUp();
    // Every attempt that quiz.ini's `attempts` allows is used.
    static QString noAttemptsLeft(int attempts);
    // The question before a test under way ends at the student's command.
    static QString confirmEnd();
    // A test on a quiz-server: an address not of the form the server prints;
    // no reply from it; another certificate than the fingerprint's; its
    // refusal, in its own words.
    static QString badServerAddress(const QString &address);
    static QString noServer(const QString &address, bool testRunning);
    static QString wrongCertificate(const QString &address);
    static QString serverRefused(const QString &words);
    // The title's tail while a request is retried.
    static QString connectionLost();
    // The question whether to continue an attempt begun on this computer.
    static QString continueAttempt();
    static QString pictureError(const QString &path, const QString &reason);
    // "19:58", "1:05:00", "0:03".
    static QString timeLeft(qint64 seconds);

  private:
    static QString findingText(const QuizIniFinding &finding);
};
