#pragma once

#include <QString>

// The folder of the running program's file, as the system knows it; the
// empty text when it cannot tell. The files a program needs besides itself
// (quiz-file's translations, the modules in lib/quiz) lie at fixed places
// relative to it, in the build tree as installed.
QString programFolder();
