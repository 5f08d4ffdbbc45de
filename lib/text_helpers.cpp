#include "lib/text_helpers.h"

#include <cerrno>
#include <exception>
#include <new>

#include "lib/input_errors.h"

namespace tavelo {

namespace {

using traits = std::istream::traits_type;

// The next character, or eof; a buffer that fails to read throws, as a
// file stream buffer does when read() fails.
traits::int_type next_char(std::istream& stream, std::streambuf& buffer)
{
    try {
        return buffer.sbumpc();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        const int error_number = read_error_number(e, errno);
        stream.setstate(std::ios_base::badbit);
        throw InputReadError("the input", error_number);
    }
}

// Characters gather in a block that is appended whole: cheaper than one at
// a time, and, the block size being a power of two like the bound, the
// line's storage grows by doubling to the bound exactly and never past it.
class LineBuilder {
public:
    explicit LineBuilder(std::string& line) : m_line(line) { m_line.clear(); }

    void add(char c)
    {
        m_block[m_used++] = c;
        if (m_used == BLOCK_SIZE)
            flush();
    }

    void flush()
    {
        if (m_used > MAX_LINE_LENGTH - m_line.size())
            throw LineTooLongError();
        m_line.append(m_block, m_used);
        m_used = 0;
    }

private:
    static constexpr std::size_t BLOCK_SIZE = 4096;
    static_assert(MAX_LINE_LENGTH % BLOCK_SIZE == 0, "the line grows to the bound in whole blocks");
    std::string& m_line;
    char m_block[BLOCK_SIZE];
    std::size_t m_used = 0;
};

} // namespace

void tavelo_getline(std::istream& stream, std::string& line)
{
    const std::istream::sentry guard(stream, true);
    if (!guard) {
        // As std::getline does, the line stays as it was, but is still trimmed.
        remove_prefixed_and_trailing_cr(line);
        return;
    }
    std::streambuf& buffer = *stream.rdbuf();
    LineBuilder builder(line);
    std::ios_base::iostate state = std::ios_base::goodbit;
    bool extracted = false;
    for (;;) {
        const traits::int_type c = next_char(stream, buffer);
        if (traits::eq_int_type(c, traits::eof())) {
            state |= std::ios_base::eofbit;
            break;
        }
        extracted = true;
        if (traits::to_char_type(c) == '\n')
            break;
        builder.add(traits::to_char_type(c));
    }
    builder.flush();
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
