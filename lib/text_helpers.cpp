/*
 * Trims text in place and returns case-folded copies, working on single bytes without regard to
 * locale.
 */
#include "lib/text_helpers.h"

namespace tavelo {

void tavelo_getline(std::istream& stream, std::string& line)
{
    std::getline(stream, line);
    remove_prefixed_and_trailing_cr(line);
}

void remove_prefixed_and_trailing_cr(std::string& text)
{
    if (text.empty())
        return;
    if (text.back() == '\r')
        text.pop_back();
    // A lone "\r" is already empty after the pop above, and front() needs a non-empty string.
    if (!text.empty() && text.front() == '\r')
        text.erase(0, 1);
}

void trim_right(std::string& text, const std::string& characters)
{
    const std::size_t last = text.find_last_not_of(characters);
    // With blanks as the set, "ab  " gives last = 1 and is cut from index 2; "  " gives npos and
    // is erased whole.
    text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string lowercase(const std::string& text)
{
    std::string result(text);
    for (char& c : result)
        if (is_upper(c))
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string uppercase(const std::string& text)
{
    std::string result(text);
    for (char& c : result)
        if (is_lower(c))
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

} // namespace tavelo
