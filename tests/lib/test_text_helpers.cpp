/*
 * Checks how tavelo_getline treats carriage returns, the end of the stream, block sizes, the
 * length bound and a failing buffer, then the trimming and case helpers and the logger. Two stream
 * buffers supply the inputs that are awkward to hold or to provoke. The default logger is one
 * object shared by its callers, so its test clears it before and after use.
 */
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <streambuf>
#include <string>

#include "lib/input_errors.h"
#include "lib/tavelo_logger.h"
#include "lib/text_helpers.h"
#include "test_support.h"

using namespace tavelo;
using tavelo_test::message_of;

namespace {

// Gives length bytes of 'x' and a line feed, without holding them.
class LongLineBuffer : public std::streambuf {
public:
    // m_left counts the 'x' still owed. The same chunk is handed out at every refill, so a line of
    // 268435456 characters takes 4096 refills of 65536 bytes and no more memory than one chunk.
    explicit LongLineBuffer(std::size_t length) : m_left(length), m_chunk(65536, 'x') { }

protected:
    int_type underflow() override
    {
        // The line feed goes out once, after the last 'x'. Without the flag this branch would be
        // taken at every later call and the stream would never end.
        if (m_left == 0 && !m_feed_given) {
            m_feed_given = true;
            setg(&m_feed, &m_feed, &m_feed + 1);
            return '\n';
        }
        if (m_left == 0)
            return traits_type::eof();
        const std::size_t count = m_left < m_chunk.size() ? m_left : m_chunk.size();
        m_left -= count;
        // The get area starts at the character returned, since underflow reports the current
        // character without consuming it.
        setg(&m_chunk[0], &m_chunk[0], &m_chunk[0] + count);
        return 'x';
    }

private:
    std::size_t m_left;
    std::string m_chunk;
    char m_feed = '\n';
    bool m_feed_given = false;
};

class ExhaustedBuffer : public std::streambuf {
protected:
    int_type underflow() override { throw std::bad_alloc(); }
};

} // namespace

TEST(TaveloGetline, CarriageReturnsAtTheEnds)
{
    struct Case {
        std::string input;
        std::string line;
    };
    // At most one carriage return goes at each end: "\r\r\r\n" loses two and keeps the third, and
    // one inside the line stays.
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
    // Reading "B" already met the end of input, so this read fails before it starts and leaves the
    // line alone. After a final line feed, as below, the stream is still good: the read starts,
    // empties the line and then finds nothing.
    tavelo_getline(no_final_lf, line);
    EXPECT_EQ(line, "B");
    EXPECT_TRUE(no_final_lf.fail());

    std::istringstream final_lf("A\nB\n");
    tavelo_getline(final_lf, line);
    tavelo_getline(final_lf, line);
    EXPECT_EQ(line, "B");
    tavelo_getline(final_lf, line);
    EXPECT_EQ(line, "");
    EXPECT_TRUE(final_lf.fail());
    // Nothing is read from the failed stream, yet the carriage return at the end of the kept text
    // is still taken off.
    line = "kept\r";
    tavelo_getline(final_lf, line);
    EXPECT_EQ(line, "kept");
    EXPECT_TRUE(final_lf.fail());
}

// Long lines are read in blocks: lines around the block sizes, with and
// without a final line feed, read as std::getline reads them, state included.
TEST(TaveloGetline, LongLinesReadAsStdGetlineReadsThem)
{
    for (const std::size_t length : {4094, 4095, 4096, 4097, 8190, 8191, 8192, 10000}) {
        for (const char* const end : {"\n", ""}) {
            const std::string input = std::string(length, 'x') + "\n" + std::string(length, 'y') + end;
            std::istringstream ours(input);
            std::istringstream theirs(input);
            std::string line;
            std::string expected;
            for (int read = 0; read < 3; ++read) {
                SCOPED_TRACE(std::to_string(length) + " characters, read " + std::to_string(read) +
                             (*end != '\0' ? ", final line feed" : ""));
                tavelo_getline(ours, line);
                std::getline(theirs, expected);
                EXPECT_EQ(line, expected);
                EXPECT_EQ(ours.rdstate(), theirs.rdstate());
            }
        }
    }
}

// Endless input such as /dev/zero ends at the bound instead of taking all
// memory; a line of exactly the bound still reads.
TEST(TaveloGetline, ALineBeyondTheBoundIsRefused)
{
    std::string line;
    LongLineBuffer longest(MAX_LINE_LENGTH);
    std::istream longest_stream(&longest);
    tavelo_getline(longest_stream, line);
    EXPECT_EQ(line.size(), MAX_LINE_LENGTH);
    EXPECT_FALSE(longest_stream.fail());

    LongLineBuffer too_long(MAX_LINE_LENGTH + 1);
    std::istream too_long_stream(&too_long);
    EXPECT_EQ(message_of<LineTooLongError>([&] { tavelo_getline(too_long_stream, line); }),
              "Line longer than 268435456 characters");
}

// A lack of memory while reading is not the end of the input.
TEST(TaveloGetline, AnExhaustedBufferIsOutOfMemory)
{
    ExhaustedBuffer buffer;
    std::istream stream(&buffer);
    std::string line;
    // Standard stream reads by default turn an exception from the buffer into badbit, which a read
    // loop takes for the end; here it must come through.
    EXPECT_THROW(tavelo_getline(stream, line), std::bad_alloc);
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
    // Both high bytes are letters in Latin-1 that a locale-aware conversion could change; here
    // they must stay as they are.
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
