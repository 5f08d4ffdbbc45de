#include "lib/string_conversion.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "lib/text_helpers.h"

namespace tavelo {

BadConversion::~BadConversion() = default;

namespace {

[[noreturn]] void throw_bad_int(const std::string& text)
{
    throw BadConversion("str2int: \"" + text + "\" is not a valid integer.");
}

[[noreturn]] void throw_bad_double(const std::string& text)
{
    throw BadConversion("str2double(\"" + text + "\")");
}

// Shared by both read_int forms: the position type is a pointer into a
// zero-terminated string or a string iterator with its end.
template <typename It, typename AtEnd>
int read_int_impl(It& position, AtEnd at_end)
{
    while (!at_end(position) && is_space(*position))
        ++position;
    const It start = position;
    bool negative = false;
    if (!at_end(position) && (*position == '+' || *position == '-')) {
        negative = *position == '-';
        ++position;
    }
    // One past INT_MAX is the most negative int; anything beyond is refused.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    bool too_long = false;
    while (!at_end(position) && is_digit(*position)) {
        if (!too_long) {
            value = value * 10 + (*position - '0');
            too_long = value > limit;
        }
        ++position;
    }
    if (position == start) {
        // Only the skipped white space stays consumed.
        throw BadConversion("Invalid integer. Non-digit or end-of-string reached.");
    }
    if (too_long) {
        const std::string written(start, position);
        position = start;
        throw BadConversion("Integer out of range (" + written + "). Must be -2147483648..2147483647.");
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

std::string int2str(int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

int str2int(const std::string& text, bool strict)
{
    // Same acceptance as formatted stream extraction of an int in the POSIX
    // locale, without building a stream per field.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && is_space(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= n || !is_digit(text[i]))
        throw_bad_int(text);
    std::int64_t value = 0;
    while (i < n && is_digit(text[i])) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL)
            throw_bad_int(text);
        ++i;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        throw_bad_int(text);
    if (strict && i < n)
        throw_bad_int(text);
    return static_cast<int>(value);
}

int str2int(const std::string& text, int pos, int len, bool strict)
{
    return str2int(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(len)), strict);
}

double str2double(const std::string& text, bool strict)
{
    // Validate the stream extraction's grammar (sign, digits with an optional
    // point, optional exponent), then let strtod convert the accepted part.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && is_space(text[i]))
        ++i;
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < n && is_digit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        throw_bad_double(text);
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // An exponent marker must be followed by digits, otherwise the stream
        // extraction fails as a whole.
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j >= n || !is_digit(text[j]))
            throw_bad_double(text);
        while (j < n && is_digit(text[j]))
            ++j;
        i = j;
    }
    if (strict && i < n)
        throw_bad_double(text);
    const std::string number = text.substr(start, i - start);
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (errno == ERANGE && (value == HUGE_VAL || value == -HUGE_VAL))
        throw_bad_double(text);
    return value;
}

int read_int(const char*& position)
{
    return read_int_impl(position, [](const char* p) { return *p == '\0'; });
}

int read_int(std::string::const_iterator& position, std::string::const_iterator end)
{
    return read_int_impl(position, [end](std::string::const_iterator p) { return p == end; });
}

} // namespace tavelo
