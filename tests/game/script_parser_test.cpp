// The headless script language: what it accepts and how it refuses the rest.
#include <gtest/gtest.h>

#include "platform/headless/script.h"

using headless::Command;
using headless::parseScript;

// The script holds six lines but only five commands: the blank second line and the comment on the
// first yield nothing. The last line has no newline and must still count.
TEST(ScriptParser, AcceptsPlainDecimalsCommentsBlanksAndAByteOrderMark) {
    std::vector<Command> c;
    std::string error;
    ASSERT_TRUE(
        parseScript("\xEF\xBB\xBFwait 1.5 # start\r\n\n  tap\t-3 .5\ndrag 1 2 3e2 4E-1 0.25\n"
                    "shot /tmp/x.png\nstate",
                    c, error))
        << error;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, Command::Wait);
    EXPECT_FLOAT_EQ(c[0].args[0], 1.5f);
    EXPECT_EQ(c[1].line, 3);
    EXPECT_FLOAT_EQ(c[1].args[0], -3);
    EXPECT_FLOAT_EQ(c[1].args[1], 0.5f);
    // Exponents work in either case: 3e2 reads as 300 and 4E-1 as 0.4.
    EXPECT_FLOAT_EQ(c[2].args[2], 300);
    EXPECT_FLOAT_EQ(c[2].args[3], 0.4f);
    EXPECT_EQ(c[3].file, "/tmp/x.png");
}

TEST(ScriptParser, RefusesBadLinesNamingTheLine) {
    // Each pair is a script and a piece of the error it must cause. The NUL case passes its
    // length, 12, because a plain literal would end at the NUL. The last case shows that just one
    // byte order mark is skipped: a second becomes part of the first word.
    const std::pair<std::string, std::string> cases[] = {
        {"wait 1\njump 3 4\n", "line 2: unknown command"},
        {"tap 10\n", "line 1: 'tap' takes 2"},
        {"wait x\n", "line 1: not a number"},
        {"wait 0x1p0\n", "not a number"},
        {"wait inf\n", "not a number"},
        {"wait nan\n", "not a number"},
        {"wait +1\n", "not a number"},
        {"wait 1e\n", "not a number"},
        {"wait .\n", "not a number"},
        {"wait 1e999\n", "not a number"},
        {std::string("wait 1\0junk\n", 12), "line 1: NUL byte"},
        {"wait -1\n", "negative duration"},
        {"drag 1 2 3 4 -0.5\n", "negative duration"},
        {"\n\nwait 1e9\n", "line 3: duration over"},
        {"wait 3e7\n", "duration over"},
        {"drag 1 2 3 4 4000\n", "duration over"},
        {"tap 1e10 5\n", "coordinate out of range"},
        {"move 5 -1e38\n", "coordinate out of range"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFwait 1\n", "unknown command"},
    };
    for (const auto& [script, message] : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::vector<Command> c;
        std::string error;
        EXPECT_FALSE(parseScript(script, c, error)) << script;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(ScriptParser, EchoesOnlyAShortPrefixOfABadLine) {
    std::vector<Command> c;
    std::string error;
    // About ten million digits, spoiled by the final x, so the parser has a huge word to report.
    std::string huge = "tap 1 " + std::string(10 << 20, '7') + "x\n";
    ASSERT_FALSE(parseScript("state\n" + huge, c, error));
    EXPECT_LT(error.size(), 300u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    ASSERT_FALSE(parseScript(std::string(1 << 20, 'q') + "\x01\n", c, error));
    EXPECT_LT(error.size(), 300u);
    // The script opens with the escape sequence that clears a terminal; the echoed text must not
    // carry its ESC byte.
    ASSERT_FALSE(parseScript("\x1b[2Jwait 1\n", c, error));
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
}
