#pragma once

#include "RecordingQuizView.h"
#include "ScratchFiles.h"
#include "core/QuizFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

// The flow on a recording view, with the files a test makes in its folder.
class QuizFlowFixture : public testing::Test {
  protected:
    struct Raised {
        int code = 0; // of the EInOutError raised, 0 when none
        std::string message;
    };

    static Raised run(const std::function<void()> &action);
    static std::string cp1251(const char *utf8);

    Raised choose1();
    Raised choose2();
    Raised press();
    // The texts the results step shows, and its Percent.
    void expectResults(const std::string &right, const std::string &wrong, std::int64_t percent,
                       const std::string &grade);

    ScratchFiles files;
    RecordingQuizView view;
    QuizFlow flow{view};
};
