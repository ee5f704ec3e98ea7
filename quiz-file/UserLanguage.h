#pragma once

// Installs quiz-file's translation for the user's language, chosen as GNU
// gettext chooses it: none in the C or POSIX locale (LC_ALL, else LC_MESSAGES,
// else LANG); otherwise the first language of LANGUAGE, or of that locale, that
// is either English (the messages' own language) or has a translation. Where
// none has, the messages stay in English. The translation is looked up
// relative to the program, where the install and the build tree both put it.
void installUserLanguage();

class QString;
// Whether the messages' locale is C or POSIX (or none is set): there the
// messages stay in English.
bool isPlainCLocale();
// The folder of the translations, where the install and the build tree put them.
QString translationsFolder();
