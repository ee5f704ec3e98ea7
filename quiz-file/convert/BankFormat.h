#pragma once

#include <optional>
#include <string>

// The formats of question banks that import and export convert.
enum class BankFormat { Aiken, Gift, MoodleXml };

// The format --format names: "aiken", "gift" or "xml".
std::optional<BankFormat> bankFormatNamed(const std::string &name);

// The format a bank's name tells, in any case: "q.gift" and "q.gift.txt" are
// GIFT, "q.xml" is Moodle XML, anything else is Aiken.
BankFormat bankFormatOf(const std::string &fileName);
