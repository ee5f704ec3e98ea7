#pragma once

// The window's language: Russian in every locale but C and POSIX, where its
// messages and the checker's stay in English. Installs quiz-teacher's
// translation in the application, and quiz-file's for the checker's findings.
void installTeacherLanguage();
