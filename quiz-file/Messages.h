#pragma once

#include <QString>

class QTranslator;

// quiz-file's messages are written in English and translated to the user's
// language by Qt's translation system: lupdate collects every Messages::tr(),
// and the program sets the translation for the user's locale. Unlike Qt's own
// tr(), this one needs no application object, so that quiz-file starts none
// unless it measures the quiz window's font.
//   Messages::tr("the answer must be a number from 1 to %1").arg(3).toStdString()
class Messages {
#ifdef QUIZ_FILE_NEVER_DEFINED
    // Never compiled: lupdate, which reads past the preprocessor, takes the
    // messages' context from it.
    Q_DECLARE_TR_FUNCTIONS(QuizFile)
#endif
  public:
    // The translation of source, or source itself; n fills in "%n".
    static QString tr(const char *source, const char *disambiguation = nullptr, int n = -1);
    // The translation that tr() looks in; null for none.
    static void setTranslator(const QTranslator *translator);
};
