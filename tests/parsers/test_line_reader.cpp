/*
 * Pins down how GenericLineReader counts lines, detects the end of input and words its errors. A
 * small subclass makes the base members callable and sets the input name and line count directly.
 * Reads and checks throw bare messages; throw_error puts the position in front, and read_lines
 * joins the two as a real reader body would. message_of turns whatever was thrown into text that
 * the tests compare in full.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "lib/tavelo_error.h"
#include "parsers/generic_line_reader.h"

using tavelo::MdlMolfileReaderError;

namespace line_reader_test {

// Derived from the reader's own error class, so it counts as foreign.
class DerivedError : public MdlMolfileReaderError {
public:
    using MdlMolfileReaderError::MdlMolfileReaderError;
};

class Reader : public tavelo::GenericLineReader<MdlMolfileReaderError> {
public:
    // The count stands for lines already read, so the first read after a start at 10 makes it 11.
    Reader(const std::string& name, int line_number)
    {
        m_input_name = name;
        m_line_number = line_number;
    }
    using GenericLineReader::add_lines;
    using GenericLineReader::check;
    using GenericLineReader::check_range;
    using GenericLineReader::get_next_input_line;
    using GenericLineReader::get_next_line;
    using GenericLineReader::throw_error;
    const std::string& line() const { return m_line; }
    int line_number() const { return m_line_number; }

    // A reader body: every failure leaves with one position prefix.
    void read_lines(std::istream& stream, int count)
    {
        // The reads throw without a position. Catching them once, outside the loop, is what gives
        // each failure exactly one prefix.
        try {
            for (int i = 0; i < count; ++i)
                get_next_line(stream);
        } catch (const std::exception& e) {
            throw_error(e);
        }
    }
};

// Returns the text of the reader's error. Exceptions of other types pass through and fail the
// calling test.
template <typename F>
std::string message_of(F f)
{
    try {
        f();
    } catch (const MdlMolfileReaderError& e) {
        // The catch by reference also takes derived classes, so the exact type is compared:
        // throw_error must turn even a DerivedError into the plain reader error.
        EXPECT_EQ(typeid(e), typeid(MdlMolfileReaderError));
        return e.what();
    }
    // Matches no expected message, so a missing throw shows up as a failed comparison.
    return "<no exception>";
}

} // namespace line_reader_test

using namespace line_reader_test;

TEST(GenericLineReader, PositionPrefixAndFullStop)
{
    struct Case {
        int line_number;
        std::string message;
        std::string expected;
    };
    const Case cases[] = {
        {0, "Bad thing", "Reading from 'a.rxn': Bad thing."},
        {7, "Bad thing", "Reading from 'a.rxn', line 7: Bad thing."},
        {-3, "Bad thing", "Reading from 'a.rxn', line -3: Bad thing."},
        {2, "Ends with a stop.", "Reading from 'a.rxn', line 2: Ends with a stop."},
        {2, "Ellipsis...", "Reading from 'a.rxn', line 2: Ellipsis..."},
        {2, "", "Reading from 'a.rxn', line 2: ."},
    };
    for (const Case& c : cases) {
        Reader reader("a.rxn", c.line_number);
        EXPECT_EQ(message_of([&] { reader.throw_error(c.message); }), c.expected);
    }
}

TEST(GenericLineReader, ForeignExceptionsAreNamedAndOwnOnesAreNot)
{
    Reader reader("std::istream", 9);
    // An error of exactly the reader's own class gets no type name; for others the name follows
    // the position.
    EXPECT_EQ(message_of([&] { reader.throw_error(MdlMolfileReaderError("Own")); }),
              "Reading from 'std::istream', line 9: Own.");
    EXPECT_EQ(message_of([&] {
                  reader.throw_error(tavelo::BadConversion("Invalid integer. Non-digit or end-of-string reached."));
              }),
              "Reading from 'std::istream', line 9, tavelo::BadConversion: Invalid integer. Non-digit or "
              "end-of-string reached.");
    EXPECT_EQ(message_of([&] { reader.throw_error(DerivedError("Nested")); }),
              "Reading from 'std::istream', line 9, line_reader_test::DerivedError: Nested.");
    EXPECT_EQ(message_of([&] { reader.throw_error(std::out_of_range("")); }),
              "Reading from 'std::istream', line 9, std::out_of_range: .");

    Reader at_start("b.mol", 0);
    EXPECT_EQ(message_of([&] { at_start.throw_error(std::runtime_error("x")); }),
              "Reading from 'b.mol', std::runtime_error: x.");
}

TEST(GenericLineReader, ChecksThrowBareMessages)
{
    Reader reader("a.rxn", 5);
    EXPECT_NO_THROW(reader.check(true, "never"));
    EXPECT_EQ(message_of([&] { reader.check(false, "Plain text"); }), "Plain text");
    // Both bounds are inclusive: 3 passes for 1..3 and 4 does not.
    EXPECT_NO_THROW(reader.check_range(3, 1, 3, "Count"));
    EXPECT_EQ(message_of([&] { reader.check_range(4, 1, 3, "Count"); }), "Count out of range (4). Must be 1..3.");
    EXPECT_EQ(message_of([&] { reader.check_range(-1, 0, 3, "Count"); }), "Count out of range (-1). Must be 0..3.");
}

TEST(GenericLineReader, EndOfInputFailsOnlyOnTheSecondReadPastTheEnd)
{
    std::istringstream stream("first\r\nsecond\n");
    Reader reader("std::istream", 0);
    reader.get_next_line(stream);
    EXPECT_EQ(reader.line(), "first");
    reader.get_next_line(stream);
    EXPECT_EQ(reader.line(), "second");
    reader.get_next_line(stream);
    EXPECT_EQ(reader.line(), "");
    EXPECT_EQ(reader.line_number(), 3);
    EXPECT_EQ(message_of([&] { reader.get_next_line(stream); }), "Premature end of input");
    EXPECT_EQ(reader.line_number(), 3);
}

TEST(GenericLineReader, LastLineWithoutLineFeedIsSeenTwice)
{
    std::istringstream stream("only");
    Reader reader("std::istream", 10);
    reader.get_next_line(stream);
    EXPECT_EQ(reader.line(), "only");
    EXPECT_EQ(reader.line_number(), 11);
    // The first read ended at the end of input, so this one gets nothing and leaves the old text
    // in place, yet it is counted: 10, 11, 12. A caller that must not take the last line twice
    // needs get_next_input_line.
    reader.get_next_line(stream);
    EXPECT_EQ(reader.line(), "only");
    EXPECT_EQ(reader.line_number(), 12);
}

TEST(GenericLineReader, InputLinesRefuseTheRepeatedLastLine)
{
    // Counted like any read, so the failure names the line after the last one.
    std::istringstream unterminated("one\nlast");
    Reader reader("std::istream", 0);
    reader.get_next_input_line(unterminated);
    reader.get_next_input_line(unterminated);
    EXPECT_EQ(reader.line(), "last");
    EXPECT_EQ(message_of([&] { reader.get_next_input_line(unterminated); }), "Premature end of input");
    EXPECT_EQ(reader.line_number(), 3);

    // After a final line feed the read past the end yields the empty line.
    std::istringstream terminated("last\n");
    Reader other("std::istream", 0);
    other.get_next_input_line(terminated);
    other.get_next_input_line(terminated);
    EXPECT_EQ(other.line(), "");
    EXPECT_EQ(other.line_number(), 2);
}

TEST(GenericLineReader, LineCountNeverPassesTheLargestInt)
{
    std::istringstream stream("a\nb\n");
    // Leaves room for exactly one more line. The next read must be refused before the count is
    // raised, as going past INT_MAX would overflow a signed int.
    Reader reader("big.rdf", INT_MAX - 1);
    reader.get_next_line(stream);
    EXPECT_EQ(reader.line_number(), INT_MAX);
    EXPECT_EQ(message_of([&] { reader.read_lines(stream, 1); }),
              "Reading from 'big.rdf', line 2147483647: Input too long: more than 2147483647 lines.");
    EXPECT_EQ(reader.line(), "a"); // the refused line is not read

    // A nested reader's count added to our own.
    Reader outer("big.rdf", INT_MAX - 5);
    outer.add_lines(5);
    EXPECT_EQ(outer.line_number(), INT_MAX);
    EXPECT_EQ(message_of([&] { outer.add_lines(1); }), "Input too long: more than 2147483647 lines");
    // The lower end is guarded too: INT_MIN + 1 - 2 would fall below INT_MIN. The message is the
    // same and the count stays unchanged.
    Reader low("big.rdf", INT_MIN + 1);
    EXPECT_EQ(message_of([&] { low.add_lines(-2); }), "Input too long: more than 2147483647 lines");
    EXPECT_EQ(low.line_number(), INT_MIN + 1);
}

TEST(GenericLineReader, EndOfInputInsideABodyIsPrefixedOnce)
{
    std::istringstream stream("one line\n");
    Reader reader("a.rxn", 0);
    // Read 1 takes the text, read 2 the empty line after the line feed, and read 3 throws with the
    // count still at 2.
    EXPECT_EQ(message_of([&] { reader.read_lines(stream, 3); }),
              "Reading from 'a.rxn', line 2: Premature end of input.");
}
