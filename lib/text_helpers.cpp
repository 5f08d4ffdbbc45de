#include "lib/text_helpers.h"

#include <cerrno>
#include <exception>
#include <new>

#include "lib/input_errors.h"

namespace tavelo {

namespace {

// Doubling from a power of two reaches the bound exactly, so the line's
// storage never grows past it.
void make_room(std::string& line)
{
    if (line.size() == MAX_LINE_LENGTH)
        throw LineTooLongError();
    if (line.size() < line.capacity())
        return;
    std::size_t capacity = 256;
    while (capacity <= line.size())
        capacity *= 2;
    line.reserve(capacity < MAX_LINE_LENGTH ? capacity : MAX_LINE_LENGTH);
}

} // namespace

void tavelo_getline(std::istream& stream, std::string& line)
{
    using traits = std::istream::traits_type;
    const std::istream::sentry guard(stream, true);
    if (!guard) {
        // As std::getline does, the line stays as it was, but is still trimmed.
        remove_prefixed_and_trailing_cr(line);
        return;
    }
    line.clear();
    std::streambuf& buffer = *stream.rdbuf();
    std::ios_base::iostate state = std::ios_base::goodbit;
    bool extracted = false;
    for (;;) {
        traits::int_type c;
        try {
            c = buffer.sbumpc();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            const int error_number = read_error_number(e, errno);
            stream.setstate(std::ios_base::badbit);
            throw InputReadError("the input", error_number);
        }
        if (traits::eq_int_type(c, traits::eof())) {
            state |= std::ios_base::eofbit;
            break;
        }
        extracted = true;
        if (traits::to_char_type(c) == '\n')
            break;
        make_room(line);
        line.push_back(traits::to_char_type(c));
    }
    if (!extracted)
        state |= std::ios_base::failbit;
    stream.setstate(state);
    remove_prefixed_and_trailing_cr(line);
}
void remove_prefixed_and_trailing_cr(std::string& text)
{
    if (text.empty())
        return;
    if (text.back() == '\r')
        text.pop_back();
    if (!text.empty() && text.front() == '\r')
        text.erase(0, 1);
}

void trim_right(std::string& text, const std::string& characters)
{
    const std::size_t last = text.find_last_not_of(characters);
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
