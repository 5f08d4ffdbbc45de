/*
 * Checks the text helpers and the warning logger on literal inputs. Line reading runs over string
 * streams, where the text and the stream state after the end both matter, since a failed read can
 * leave an old line behind. The logger from default_warning_logger is shared, so its test clears
 * it before and after use.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lib/tavelo_logger.h"
#include "lib/text_helpers.h"

using namespace tavelo;

TEST(TaveloGetline, CarriageReturnsAtTheEnds)
{
    struct Case {
        std::string input;
        std::string line;
    };
    // At most one carriage return goes from each end and inner ones stay: of the three in
    // "\r\r\r\n" the last and the first are dropped, which leaves "\r".
    const Case cases[] = {
        {"abc\r\n", "abc"}, {"\rabc\n", "abc"}, {"\r\n", ""},         {"\r\r\n", ""},
        {"\r\r\r\n", "\r"}, {"a\rb\n", "a\rb"}, {"\rabc\r\n", "abc"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        std::string line = "old";
        tavelo_getline(in, line);
        EXPECT_EQ(line, c.line) << "input of " << c.input.size() << " bytes";
    }
}

TEST(TaveloGetline, EndOfInputKeepsOrClearsTheLine)
{
    std::istringstream no_final_lf("A\nB");
    std::string line;
    tavelo_getline(no_final_lf, line);
    EXPECT_EQ(line, "A");
    tavelo_getline(no_final_lf, line);
    EXPECT_EQ(line, "B");
    EXPECT_TRUE(no_final_lf.eof());
    // Reading "B" already hit the end, so this read fails before it touches the string.
    tavelo_getline(no_final_lf, line);
    EXPECT_EQ(line, "B");
    EXPECT_TRUE(no_final_lf.fail());

    std::istringstream final_lf("A\nB\n");
    tavelo_getline(final_lf, line);
    tavelo_getline(final_lf, line);
    EXPECT_EQ(line, "B");
    // After a final line feed the end is not yet noticed: the string is cleared first, then the
    // read fails.
    tavelo_getline(final_lf, line);
    EXPECT_EQ(line, "");
    EXPECT_TRUE(final_lf.fail());
    // Trimming runs even after a failed read, so the kept text loses its carriage return.
    line = "kept\r";
    tavelo_getline(final_lf, line);
    EXPECT_EQ(line, "kept");
    EXPECT_TRUE(final_lf.fail());
}

TEST(TrimRight, RemovesTrailingCharactersOfTheSet)
{
    std::string s = "C  ";
    trim_right(s, " ");
    EXPECT_EQ(s, "C");
    s = "   ";
    trim_right(s, " ");
    EXPECT_EQ(s, "");
    s = "";
    trim_right(s, " ");
    EXPECT_EQ(s, "");
    s = " C ";
    trim_right(s, "");
    EXPECT_EQ(s, " C ");
}

TEST(CaseFolding, OnlyAsciiLetters)
{
    EXPECT_EQ(lowercase("/RXN"), "/rxn");
    EXPECT_EQ(uppercase("$datum $mfmt"), "$DATUM $MFMT");
    const std::string high = "a1-\xc4\xe9z";
    EXPECT_EQ(uppercase(high), "A1-\xc4\xe9Z");
    EXPECT_EQ(lowercase("\xc4Q"), "\xc4q");
}

TEST(TaveloLogger, CollectsMessagesInOrder)
{
    TaveloLogger logger;
    EXPECT_EQ(logger.all_msgs(), "");
    logger.log("a");
    logger.log("b");
    EXPECT_EQ(logger.all_msgs(), "a\nb\n");
    logger.clear();
    EXPECT_EQ(logger.all_msgs(), "");

    TaveloLogger& one = default_warning_logger();
    TaveloLogger& two = default_warning_logger();
    EXPECT_EQ(&one, &two);
    one.clear();
    one.log("seen");
    EXPECT_EQ(two.all_msgs(), "seen\n");
    one.clear();
}
