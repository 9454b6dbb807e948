/*
 * Exercises the log's two promises: it keeps a bounded tail of recent lines while counting all of
 * them, and it echoes to stdout only when asked. The log is static state shared by the whole test
 * process, so the fixture silences and clears it before a test, then clears it again and restores
 * the echo flag afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

using platform::Log;

namespace {

class LogTests : public ::testing::Test {
protected:
    void SetUp() override {
        echo = Log::Echo();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(echo);
    }
    bool echo = true;
};

TEST_F(LogTests, KeepsTheMostRecentLinesAndCountsEveryLine) {
    const size_t total = Log::kKeptLines + 10;
    for (size_t i = 0; i < total; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_EQ(Log::Count(), total);
    const auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), Log::kKeptLines);
    EXPECT_EQ(lines.front(), "line 10");
    EXPECT_EQ(lines.back(), "line " + std::to_string(total - 1));
    EXPECT_EQ(Log::CountOf("line 5"), 0u) << "dropped lines are not kept";
}

TEST_F(LogTests, EchoesToStdoutUnlessSilenced) {
    testing::internal::CaptureStdout();
    Log::SetEcho(true);
    Log::Info("DialogEnd");
    Log::SetEcho(false);
    Log::Info("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DialogEnd\n");
    EXPECT_EQ(Log::CountOf("DialogEnd"), 1u);
    EXPECT_EQ(Log::CountOf("quiet"), 1u);
}

}  // namespace
