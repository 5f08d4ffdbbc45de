#ifndef TAVELO_LIB_STRING_CONVERSION_H
#define TAVELO_LIB_STRING_CONVERSION_H

#include <stdexcept>
#include <string>

namespace tavelo {

// A text that read_int, str2int or str2double cannot convert.
class BadConversion : public std::runtime_error {
public:
    explicit BadConversion(const std::string& message) : std::runtime_error(message) { }
    ~BadConversion() override;
};

// The value in plain decimal, "-" before a negative value.
std::string int2str(int value);

// Converts the whole text to an int. Leading white space and a sign are
// allowed; in strict mode nothing at all may follow the number.
// Throws BadConversion otherwise.
int str2int(const std::string& text, bool strict);

// Converts at most len characters of the text from pos on. A pos beyond the
// end of the text throws std::out_of_range.
int str2int(const std::string& text, int pos, int len, bool strict);

// Converts the text to a double, under the same rules as str2int.
double str2double(const std::string& text, bool strict);

// Reads an optionally signed decimal integer after white space and moves
// the position past it. Throws BadConversion when neither a sign nor a digit
// is found, or when the number does not fit in an int; the position then
// stands after the white space.
int read_int(const char*& position);
int read_int(std::string::const_iterator& position, std::string::const_iterator end);

} // namespace tavelo

#endif
