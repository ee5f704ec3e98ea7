#pragma once

#include <QString>

// The results folder that the test folder's quiz.ini names, relative to the
// test folder; empty when it names none.
QString resultsFolderOf(const QString &folder);
