/*
 * Pins down the small helpers that turn text into numbers and numbers into text, check values,
 * copy into fixed buffers and wrap system calls. Most cases compare the exact wording of the
 * exception as well as its class, so a changed message fails here. The integer parsers differ on
 * purpose in these expectations: str2int judges a whole text or substring, while read_int consumes
 * a number and leaves its caller's position behind it.
 */
#include <gtest/gtest.h>

#include "test_support.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "lib/string_conversion.h"
#include "lib/system_helpers.h"
#include "lib/tavelo_error.h"

using namespace tavelo;
using tavelo_test::message_of;

TEST(CheckRange, BoundsAreInclusiveAndMessageIsExact)
{
    EXPECT_NO_THROW(check_range<std::runtime_error>(0, 0, 3, "x"));
    EXPECT_NO_THROW(check_range<std::runtime_error>(3, 0, 3, "x"));
    EXPECT_EQ(message_of<std::runtime_error>(
                  [] { check_range<std::runtime_error>(5, 0, 3, "inchi_atom_reset: atom_idx"); }),
              "inchi_atom_reset: atom_idx out of range (5). Must be 0..3.");
    EXPECT_EQ(message_of<std::runtime_error>([] { check_range<std::runtime_error>(-1, 0, 3, "v"); }),
              "v out of range (-1). Must be 0..3.");
    // With an upper bound of -1, as an index check on an empty list would have, the range holds no
    // value, so even 0 is refused.
    EXPECT_EQ(message_of<std::runtime_error>(
                  [] { check_range<std::runtime_error>(0, 0, -1, "inchi_atom_reset: atom_idx"); }),
              "inchi_atom_reset: atom_idx out of range (0). Must be 0..-1.");
}

// The template argument picks the class thrown. Unlike check_range, which builds its own sentence
// around the name and the value, check passes the text on as it is.
TEST(Check, ThrowsTheChosenClassWithTheMessageUnchanged)
{
    EXPECT_NO_THROW(check<TaveloError>(true, "never"));
    EXPECT_THROW(check<BadConversion>(false, "m"), BadConversion);
    EXPECT_EQ(message_of<TaveloError>([] { check<TaveloError>(false, "no full stop added"); }), "no full stop added");
}

TEST(Int2Str, PlainDecimal)
{
    EXPECT_EQ(int2str(-7), "-7");
    EXPECT_EQ(int2str(0), "0");
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int, and
    // the minus sign is applied only after the literal has its type.
    EXPECT_EQ(int2str(-2147483647 - 1), "-2147483648");
}

// One row of the str2int table. The value counts only when ok is true; failing rows put 0 there as
// a filler.
struct IntCase {
    const char* text;
    bool strict;
    bool ok;
    int value;
};

class Str2IntTest : public ::testing::TestWithParam<IntCase> { };

TEST_P(Str2IntTest, ConvertsOrFailsWithQuotedText)
{
    const IntCase& c = GetParam();
    if (c.ok) {
        EXPECT_EQ(str2int(c.text, c.strict), c.value) << '"' << c.text << '"';
    } else {
        // The message quotes the whole input, blanks included, so "42 " is reported with its
        // trailing space.
        EXPECT_EQ(message_of<BadConversion>([&] { str2int(c.text, c.strict); }),
                  std::string("str2int: \"") + c.text + "\" is not a valid integer.");
    }
}

// Leading white space and one sign are accepted in both modes. Strict mode refuses anything after
// the digits, while the other mode stops there, so "4x" gives 4. At least one digit is needed
// either way. The rows at 2147483647 and 2147483648 sit on both sides of the int limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Str2IntTest,
    ::testing::Values(IntCase {"42", true, true, 42}, IntCase {"  42", true, true, 42}, IntCase {"+42", true, true, 42},
                      IntCase {"-0", true, true, 0}, IntCase {"007", true, true, 7},
                      IntCase {"-2147483648", true, true, -2147483647 - 1},
                      IntCase {"2147483647", true, true, 2147483647}, IntCase {"\t\n 5", true, true, 5},
                      IntCase {"2147483648", true, false, 0}, IntCase {"-2147483649", true, false, 0},
                      IntCase {"99999999999999999999", true, false, 0}, IntCase {"", true, false, 0},
                      IntCase {"   ", true, false, 0}, IntCase {"+", true, false, 0}, IntCase {"-", true, false, 0},
                      IntCase {"42 ", true, false, 0}, IntCase {"4.5", true, false, 0}, IntCase {"+-1", true, false, 0},
                      IntCase {"42 ", false, true, 42}, IntCase {"4x", false, true, 4}, IntCase {"", false, false, 0},
                      IntCase {"x4", false, false, 0}, IntCase {"+", false, false, 0}));

TEST(Str2Int, SubstringFormQuotesTheSubstring)
{
    // The arguments are start and length, as for fields of fixed width. The text has six
    // characters: 0 and 3 select "  3", 3 and 3 select "  2", and a length of 10 is cut at the
    // end. Starting at 6, the very end, gives an empty field and BadConversion; starting beyond
    // the end gives std::out_of_range instead.
    EXPECT_EQ(str2int("  3  2", 0, 3, true), 3);
    EXPECT_EQ(str2int("  3  2", 3, 3, true), 2);
    EXPECT_EQ(str2int("  3  2", 3, 10, true), 2);
    EXPECT_EQ(message_of<BadConversion>([] { str2int("  3  2", 6, 3, true); }),
              "str2int: \"\" is not a valid integer.");
    EXPECT_EQ(message_of<BadConversion>([] { str2int("1  x", 1, 3, true); }),
              "str2int: \"  x\" is not a valid integer.");
    EXPECT_THROW(str2int("  3", 4, 3, true), std::out_of_range);
}

TEST(Str2Double, StrictStreamGrammar)
{
    EXPECT_DOUBLE_EQ(str2double("  1.5", true), 1.5);
    EXPECT_DOUBLE_EQ(str2double("-2.25e1", true), -22.5);
    EXPECT_DOUBLE_EQ(str2double("   -1.2345", true), -1.2345);
    EXPECT_DOUBLE_EQ(str2double("1.", true), 1.0);
    EXPECT_DOUBLE_EQ(str2double(".5", true), 0.5);
    EXPECT_DOUBLE_EQ(str2double("1.5 ", false), 1.5);
    // Refused are trailing characters, a decimal comma, a missing mantissa or exponent digit, a
    // value too large for a double, and the words inf and nan.
    for (const char* bad : {"1.5 ", "1,5", "", "  ", ".", "-", "1e", "1e+", "abc", "1e999", "inf", "nan"})
        EXPECT_EQ(message_of<BadConversion>([&] { str2double(bad, true); }),
                  std::string("str2double(\"") + bad + "\")");
}

// The position is passed by reference and moved. A sign without digits reads as 0 and is consumed,
// where str2int would throw.
TEST(ReadInt, MovesPastTheNumber)
{
    const char* text = "  -12abc";
    const char* p = text;
    EXPECT_EQ(read_int(p), -12);
    EXPECT_EQ(*p, 'a');

    const char* plus = "+";
    p = plus;
    EXPECT_EQ(read_int(p), 0);
    EXPECT_EQ(p, plus + 1);

    const char* blank_x = "  x";
    p = blank_x;
    EXPECT_EQ(message_of<BadConversion>([&] { read_int(p); }), "Invalid integer. Non-digit or end-of-string reached.");
    // The blanks before the bad character stay consumed after the failure, so the position points
    // at the character at fault.
    EXPECT_EQ(*p, 'x');

    const char* empty = "";
    p = empty;
    EXPECT_THROW(read_int(p), BadConversion);

    // A number that does not fit is refused as written, never wrapped.
    const struct {
        const char* text;
        std::string message;
    } too_long[] = {
        {" 9999999999x", "Integer out of range (9999999999). Must be -2147483648..2147483647."},
        {"2147483648", "Integer out of range (2147483648). Must be -2147483648..2147483647."},
        {"-2147483649", "Integer out of range (-2147483649). Must be -2147483648..2147483647."},
        {"+0004294967297", "Integer out of range (+0004294967297). Must be -2147483648..2147483647."},
    };
    for (const auto& c : too_long) {
        p = c.text;
        EXPECT_EQ(message_of<BadConversion>([&] { read_int(p); }), c.message) << c.text;
        // On overflow only the leading blank is consumed, so the position is at the first
        // character of the number. The message repeats the sign and zeros as written but not the x
        // that follows.
        EXPECT_EQ(p, c.text + (c.text[0] == ' ' ? 1 : 0)) << c.text;
    }
    // Overflow depends on the value and not on the digit count: -0002147483648 has ten significant
    // digits and still fits. Each call skips the blank left by the one before.
    const char* edges = "2147483647 -2147483648 -0002147483648";
    p = edges;
    EXPECT_EQ(read_int(p), 2147483647);
    EXPECT_EQ(read_int(p), -2147483647 - 1);
    EXPECT_EQ(read_int(p), -2147483647 - 1);

    // The iterator form takes the end as well, since an iterator must not be read there; a text
    // that ends after the sign leaves the position at the end.
    const std::string s = " 17 x";
    std::string::const_iterator it = s.begin();
    EXPECT_EQ(read_int(it, s.end()), 17);
    EXPECT_EQ(*it, ' ');
    const std::string sign_only = "-";
    it = sign_only.begin();
    EXPECT_EQ(read_int(it, sign_only.end()), 0);
    EXPECT_TRUE(it == sign_only.end());
}

TEST(SafeStrcpy, RefusesOversizedCopies)
{
    // Filled without a NUL, so the terminator that EXPECT_STREQ needs has to come from the copy.
    // Sizes count that NUL: "Abcde" takes 6 bytes and just fits. The 8-byte copy is refused before
    // anything is written, which is why "C" is still there.
    char field[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    safe_strcpy(field, 6, "Abcde", 6);
    EXPECT_STREQ(field, "Abcde");
    safe_strcpy(field, 6, "C", 2);
    EXPECT_STREQ(field, "C");
    EXPECT_EQ(message_of<std::runtime_error>([&] { safe_strcpy(field, 6, "Abcdefg", 8); }),
              "safe_strcpy: Trying to copy 8 bytes into a buffer of size 6.");
    EXPECT_STREQ(field, "C");
}

TEST(DemangledClassName, NamesNamespaceQualifiedClasses)
{
    EXPECT_EQ(demangled_class_name(typeid(BadConversion).name()), "tavelo::BadConversion");
    // A name that cannot be demangled comes back unchanged instead of causing an error.
    EXPECT_EQ(demangled_class_name("not a mangled name"), "not a mangled name");
}

TEST(Chdir, ReportsFailure)
{
    // The namespace is spelled out so that the call cannot mean the POSIX chdir.
    EXPECT_EQ(message_of<std::runtime_error>([] { tavelo::chdir("/nonexistent/tavelo/dir"); }),
              "chdir() to /nonexistent/tavelo/dir failed.");
}
