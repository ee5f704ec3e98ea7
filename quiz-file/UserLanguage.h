#pragma once

class QCoreApplication;

// Installs quiz-file's translation for the user's locale (LC_ALL, LC_MESSAGES,
// LANG, as QLocale::system() reads them): Russian for a Russian locale; for any
// other, or where the translation is missing, the messages stay in English.
// The translation is looked up relative to the program, where the install and
// the build tree both put it.
void installUserLanguage(QCoreApplication &app);
