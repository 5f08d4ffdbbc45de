#include "lib/text_helpers.h"

#include <cerrno>
#include <exception>
#include <new>

#include "lib/input_errors.h"

namespace tavelo {

namespace {

// The stream's get() scans its buffer for the line feed a block at a time,
// far cheaper than taking one character after another.
constexpr std::streamsize BLOCK_SIZE = 4096;

// While it lives, a buffer that fails to read leaves the stream with the
// exception it threw (which carries the failed read's errno) instead of a
// bare bad state; the caller's exception mask comes back after.
class BadReadThrows {
public:
    explicit BadReadThrows(std::istream& stream) : m_stream(stream), m_mask(stream.exceptions())
    {
        stream.exceptions(std::ios_base::badbit);
    }
    ~BadReadThrows()
    {
        try {
            m_stream.exceptions(m_mask);
        } catch (...) {
            // The state is set again after, where the caller's mask applies.
        }
    }
    BadReadThrows(const BadReadThrows&) = delete;
    BadReadThrows& operator=(const BadReadThrows&) = delete;

private:
    std::istream& m_stream;
    std::ios_base::iostate m_mask;
};

// Reads up to BLOCK_SIZE - 1 characters of the line into block, and the
// line feed after them when it comes first.
void read_block(std::istream& stream, char* block)
{
    try {
        stream.getline(block, BLOCK_SIZE);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw InputReadError("the input", read_error_number(e, errno));
    }
}

// Appends count characters within the line bound. The storage grows by
// doubling to the bound exactly and never past it.
void append_within_bound(std::string& line, const char* characters, std::size_t count)
{
    if (count > MAX_LINE_LENGTH - line.size())
        throw LineTooLongError();
    const std::size_t needed = line.size() + count;
    if (needed > line.capacity()) {
        std::size_t capacity = 256;
        while (capacity < needed)
            capacity *= 2;
        line.reserve(capacity < MAX_LINE_LENGTH ? capacity : MAX_LINE_LENGTH);
    }
    line.append(characters, count);
}

// Reads the line into line, which is empty; returns whether any character,
// the line feed included, was taken from the stream. Leaves the stream
// good or at its end (eofbit).
bool read_line_blocks(std::istream& stream, std::string& line)
{
    const BadReadThrows mask(stream);
    char block[BLOCK_SIZE];
    bool extracted = false;
    for (;;) {
        read_block(stream, block);
        const std::size_t count = static_cast<std::size_t>(stream.gcount());
        const std::ios_base::iostate state = stream.rdstate();
        extracted = extracted || count > 0;
        if ((state & std::ios_base::eofbit) != 0) {
            append_within_bound(line, block, count);
            stream.clear(std::ios_base::eofbit);
            return extracted;
        }
        if ((state & std::ios_base::failbit) == 0) {
            append_within_bound(line, block, count - 1); // the line feed is not kept
            return extracted;
        }
        // The block is full and the line goes on.
        append_within_bound(line, block, count);
        stream.clear();
    }
}

} // namespace

void tavelo_getline(std::istream& stream, std::string& line)
{
    if (!stream.good()) {
        // As std::getline's sentry does: the stream fails, the line stays as
        // it was, but is still trimmed.
        stream.setstate(std::ios_base::failbit);
        remove_prefixed_and_trailing_cr(line);
        return;
    }
    line.clear();
    const bool extracted = read_line_blocks(stream, line);
    if (!extracted)
        stream.setstate(std::ios_base::failbit);
    else if (stream.eof())
        stream.setstate(std::ios_base::eofbit); // under the caller's mask again
    remove_prefixed_and_trailing_cr(line);
}

void tavelo_getline_of(std::istream& stream, const std::string& input_name, int line_number, std::string& line)
{
    try {
        tavelo_getline(stream, line);
    } catch (const InputReadError& e) {
        throw InputReadError(input_name, e.error_number());
    } catch (const LineTooLongError&) {
        throw LineTooLongError(input_name, line_number);
    }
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
