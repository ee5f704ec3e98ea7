#include "core/ServerAddress.h"
#include "core/QuizIni.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const char *const fingerprint = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

TEST(ServerAddressTest, ReadsTheFormTheServerPrints) {
    struct Case {
        std::string text;
        const char *host; // nullptr: refused
        quint16 port;
    };
    const std::string fp = fingerprint;
    const std::string upper = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    // clang-format off
    const Case cases[] = {
        //  text                                     host          port
        {   "10.0.0.5:8443#" + fp,                   "10.0.0.5",   8443},
        {   "school-server:1#" + upper,              "school-server", 1},
        {   "[::1]:65535#" + fp,                     "::1",        65535},
        {   "10.0.0.5:8443",                         nullptr,      0},
        {   "10.0.0.5#" + fp,                        nullptr,      0},
        {   ":8443#" + fp,                           nullptr,      0},
        {   "10.0.0.5:0#" + fp,                      nullptr,      0},
        {   "10.0.0.5:65536#" + fp,                  nullptr,      0},
        {   "10.0.0.5:+80#" + fp,                    nullptr,      0},
        {   "::1:8443#" + fp,                        nullptr,      0},
        {   "10.0.0.5:8443#" + fp.substr(1),         nullptr,      0},
        {   "10.0.0.5:8443#" + fp.substr(1) + "g",   nullptr,      0},
        {   "10.0.0.5:8443#" + fp + "0",             nullptr,      0},
    };
    // clang-format on
    for (const Case &row : cases) {
        SCOPED_TRACE(row.text);
        const auto address = ServerAddress::parse(QString::fromStdString(row.text));
        ASSERT_EQ(address.has_value(), row.host != nullptr);
        if (!address)
            continue;
        EXPECT_EQ(address->host, QString::fromLatin1(row.host));
        EXPECT_EQ(address->port, row.port);
        EXPECT_EQ(address->fingerprint, QString::fromLatin1(fingerprint));
        EXPECT_EQ(ServerAddress::parse(address->text())->text(), address->text());
    }
}

TEST(ServerAddressTest, QuizIniTakesAServerAndRefusesAnAddressWithoutFingerprint) {
    { std::ofstream("quiz.ini") << "[test]\nserver = 10.0.0.5:8443#" << fingerprint << "\n"; }
    const QuizIni good = QuizIni::read("quiz.ini");
    ASSERT_TRUE(good.isValid());
    EXPECT_EQ(good.settings().server, std::string("10.0.0.5:8443#") + fingerprint);
    { std::ofstream("quiz.ini") << "[test]\nask_name = true\nserver = 10.0.0.5:8443\n"; }
    const QuizIni bad = QuizIni::read("quiz.ini");
    ASSERT_EQ(bad.findings().size(), 1u);
    EXPECT_EQ(bad.findings()[0].kind, QuizIniFinding::Kind::NotServerAddress);
    EXPECT_EQ(bad.findings()[0].line, 3u);
    EXPECT_TRUE(bad.settings().server.empty());
}

} // namespace
