/*
 * Drives the quiz flow for tests and hands back an input/output error as a value to compare. The
 * choices and the button press go through run, while expectResults checks the view and the flow's
 * state together.
 */
#include "QuizFlowFixture.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

#include <QString>

// Catches EInOutError alone; other exceptions pass on to the caller.
QuizFlowFixture::Raised QuizFlowFixture::run(const std::function<void()> &action) {
    try {
        action();
    } catch (const EInOutError &error) {
        return {error.code(), error.message()};
    }
    // An empty Raised means the action threw nothing.
    return {};
}

std::string QuizFlowFixture::cp1251(const char *utf8) {
    return encodeCp1251(QString::fromUtf8(utf8));
}

QuizFlowFixture::Raised QuizFlowFixture::choose1() {
    return run([&] { flow.chooseInformatics(); });
}

QuizFlowFixture::Raised QuizFlowFixture::choose2() {
    return run([&] { flow.chooseRussian(); });
}

QuizFlowFixture::Raised QuizFlowFixture::press() {
    return run([&] { flow.pressMainButton(); });
}

void QuizFlowFixture::expectResults(const std::string &right, const std::string &wrong,
                                    std::int64_t percent, const std::string &grade) {
    EXPECT_EQ(view.button, cp1251("ВСЕ!"));
    EXPECT_EQ(view.right, right);
    EXPECT_EQ(view.wrong, wrong);
    EXPECT_EQ(flow.state().Percent, percent);
    EXPECT_EQ(view.grade, grade);
    EXPECT_GT(view.resultsPanelShowings, 0);
    EXPECT_EQ(view.caption, "");
    EXPECT_TRUE(view.options.empty());
}
