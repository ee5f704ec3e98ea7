#pragma once

// The names in the quiz's result file (UTF-8 JSON, one attempt), written once
// for its writer, AttemptRecord, and its reader, ResultFile.
namespace ResultFields {

// The attempt.
inline constexpr char kStudent[] = "student";
inline constexpr char kClass[] = "class";
inline constexpr char kSubject[] = "subject";
inline constexpr char kFile[] = "file";
inline constexpr char kFileSha256[] = "file_sha256";
inline constexpr char kStarted[] = "started";
inline constexpr char kEnded[] = "ended";
inline constexpr char kEnd[] = "end";
inline constexpr char kHost[] = "host";
inline constexpr char kUser[] = "user";
inline constexpr char kRight[] = "right"; // also a question's: whether it was answered right
inline constexpr char kWrong[] = "wrong";
inline constexpr char kGrade[] = "grade";
inline constexpr char kSettings[] = "settings";
inline constexpr char kSeed[] = "seed";
inline constexpr char kQuestions[] = "questions";

// Each question of "questions".
inline constexpr char kNumber[] = "number";
inline constexpr char kText[] = "text";
inline constexpr char kOptions[] = "options";
inline constexpr char kOrder[] = "order";
inline constexpr char kChosen[] = "chosen";
inline constexpr char kRightOption[] = "right_option";

// The values of "end": how the attempt ended.
inline constexpr char kEndFinished[] = "finished";
inline constexpr char kEndTime[] = "time";
inline constexpr char kEndClosed[] = "closed";
// The program was killed mid-test: the attempt as its journal kept it.
inline constexpr char kEndKilled[] = "killed";

} // namespace ResultFields
