#pragma once

#include <QString>

// The folder of the running program's file, as the system knows it; the
// empty text when it cannot tell. The files quiz-file needs besides itself
// (its translations, its font module) lie at fixed places relative to it,
// in the build tree as installed.
QString programFolder();
