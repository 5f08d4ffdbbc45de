#ifndef TAVELO_LIB_TEXT_HELPERS_H
#define TAVELO_LIB_TEXT_HELPERS_H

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

// Reads one line up to a line feed, then drops one carriage return at its
// end and one at its start, so CR-LF files read like LF files.
void tavelo_getline(std::istream& stream, std::string& line);

// Removes one trailing and then one leading carriage return.
void remove_prefixed_and_trailing_cr(std::string& text);

// Erases every trailing character that belongs to the set.
void trim_right(std::string& text, const std::string& characters);

// Folded copies; only the 26 ASCII letters change case.
std::string lowercase(const std::string& text);
std::string uppercase(const std::string& text);

} // namespace tavelo

#endif
