#pragma once

// The rules of a student's name and class, as the name dialog asks them:
// both required where quiz.ini asks for a name, blanks trimmed, at most
// kMaxLength characters each.
namespace StudentName {
constexpr int kMaxLength = 100;
}
