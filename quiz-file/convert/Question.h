#pragma once

#include <string>
#include <vector>

// A question as both file formats hold it: its text, its options in order and
// the number of the right one, from 1. Texts are Windows-1251.
struct Question {
    std::string text;
    std::vector<std::string> options;
    int right = 0;

    bool operator==(const Question &other) const {
        return text == other.text && options == other.options && right == other.right;
    }
};
