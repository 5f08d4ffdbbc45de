#ifndef TAVELO_LIB_TEXT_HELPERS_H
#define TAVELO_LIB_TEXT_HELPERS_H

#include <cstddef>
#include <istream>
#include <string>

namespace tavelo {

// ASCII only, whatever the locale: a file's bytes mean the same everywhere.
inline bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}
inline bool is_upper(char c)
{
    return c >= 'A' && c <= 'Z';
}
inline bool is_lower(char c)
{
    return c >= 'a' && c <= 'z';
}
// White space as the POSIX locale defines it.
inline bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The most characters one line of input may hold, its line feed not
// counted. The longest lines we write are an identifier and its auxiliary
// line: a heavy component of 1,023 atoms (charges, radicals, isotopes,
// rings, ten-character coordinates) gives 8.7 KB of identifier and 50 KB of
// AuxInfo, so 999 components in each of the three groups give 26 MB and
// 150 MB. The bound is well above both, and a longer line (endless input
// such as /dev/zero) is refused after a quarter of a gigabyte.
constexpr std::size_t MAX_LINE_LENGTH = std::size_t(1) << 28;

// Reads one line up to a line feed, then drops one carriage return at its
// end and one at its start, so CR-LF files read like LF files. The stream's
// state afterwards is that of std::getline; but a line longer than
// MAX_LINE_LENGTH throws LineTooLongError, and a failed read of the stream
// buffer sets the bad state and throws InputReadError (naming "the input"),
// so that neither is taken for the end of the input. A lack of memory
// propagates as std::bad_alloc.
void tavelo_getline(std::istream& stream, std::string& line);

// tavelo_getline for a caller without a line reader of its own: a failed
// read and an overlong line name the input (and the line, by its number).
void tavelo_getline_of(std::istream& stream, const std::string& input_name, int line_number, std::string& line);

// Removes one trailing and then one leading carriage return.
void remove_prefixed_and_trailing_cr(std::string& text);

// Erases every trailing character that belongs to the set.
void trim_right(std::string& text, const std::string& characters);

// Folded copies; only the 26 ASCII letters change case.
std::string lowercase(const std::string& text);
std::string uppercase(const std::string& text);

} // namespace tavelo

#endif
