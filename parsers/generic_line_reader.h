#ifndef TAVELO_PARSERS_GENERIC_LINE_READER_H
#define TAVELO_PARSERS_GENERIC_LINE_READER_H

#include <climits>
#include <exception>
#include <istream>
#include <string>
#include <typeinfo>

#include "lib/input_errors.h"
#include "lib/string_conversion.h"
#include "lib/system_helpers.h"
#include "lib/tavelo_error.h"
#include "lib/text_helpers.h"
#include "parsers/reader_errors.h"

namespace tavelo {

// Base of the MDL readers: holds the input name, the current line and its
// number, and builds every error with the position prefix
// "Reading from '<name>'[, line <n>]".
template <typename E>
class GenericLineReader {
protected:
    GenericLineReader() = default;

    // Reads the next line and counts it. The read that meets the end of the
    // input is counted too; only the call after it fails.
    void get_next_line(std::istream& stream)
    {
        if (stream.fail())
            throw E("Premature end of input");
        add_lines(1);
        // At the end already: the read finds nothing and leaves the last
        // line, which had no line feed, in m_line.
        m_line_repeated = stream.eof();
        try {
            tavelo_getline(stream, m_line);
        } catch (const LineTooLongError& e) {
            throw E(e.what());
        }
    }

    // Like get_next_line, for a line that must come from the input (an atom,
    // bond or property line): the repeated last line is refused.
    void get_next_input_line(std::istream& stream)
    {
        get_next_line(stream);
        if (m_line_repeated)
            throw E("Premature end of input");
    }

    // Adds lines that a nested reader consumed. The count stays an int, so
    // an input with more lines than that is refused.
    void add_lines(int count)
    {
        if ((count > 0 && m_line_number > INT_MAX - count) || (count < 0 && m_line_number < INT_MIN - count))
            throw E("Input too long: more than " + int2str(INT_MAX) + " lines");
        m_line_number += count;
    }

    [[noreturn]] void throw_error(const std::string& message)
    {
        std::string text = position_prefix();
        text += ": ";
        text += message;
        add_full_stop(text, message);
        throw E(text);
    }

    // A failed read is no fault of the file: it leaves with the reader's
    // input name in place of the position.
    [[noreturn]] void throw_error(const std::exception& e)
    {
        if (const auto* failure = dynamic_cast<const ReadFailure*>(&e))
            throw ReaderReadError<E>(m_input_name, *failure);
        std::string text = position_prefix();
        if (typeid(e) == typeid(E)) {
            text += ": ";
        } else {
            text += ", ";
            text += demangled_class_name(typeid(e).name());
            text += ": ";
        }
        const std::string message = e.what();
        text += message;
        add_full_stop(text, message);
        throw E(text);
    }

    void check(bool condition, const std::string& message) { tavelo::check<E>(condition, message.c_str()); }

    void check_range(int value, int min, int max, const std::string& label)
    {
        tavelo::check_range<E>(value, min, max, label.c_str());
    }

    std::string m_input_name;
    std::string m_line;
    int m_line_number = 0;
    bool m_line_repeated = false;

private:
    std::string position_prefix() const
    {
        std::string prefix = "Reading from '";
        prefix += m_input_name;
        prefix += "'";
        if (m_line_number != 0) {
            prefix += ", line ";
            prefix += int2str(m_line_number);
        }
        return prefix;
    }

    static void add_full_stop(std::string& text, const std::string& message)
    {
        if (message.empty() || message.back() != '.')
            text += '.';
    }
};

} // namespace tavelo

#endif
