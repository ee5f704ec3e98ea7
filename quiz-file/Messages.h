#pragma once

#include <QCoreApplication>

// quiz-file's messages are written in English and translated to the user's
// language by Qt's translation system: lupdate collects every Messages::tr(),
// and the program installs the translation for the user's locale.
//   Messages::tr("the answer must be a number from 1 to %1").arg(3).toStdString()
class Messages {
    Q_DECLARE_TR_FUNCTIONS(QuizFile)
};
