#ifndef TAVELO_LIB_TEXT_CHECK_TEXT_CURSOR_H
#define TAVELO_LIB_TEXT_CHECK_TEXT_CURSOR_H

// The cursor that the InChI and AuxInfo text checks read a layer, or a part
// of one, with: one number rule and one way to refuse. Internal to the
// library.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "lib/string_conversion.h"
#include "lib/text_check/text_check_limits.h"
#include "lib/text_helpers.h"

namespace tavelo::text_check {

// Which text a check reads, as its refusals name it.
struct TextKind {
    const char* name; // "InChI", "AuxInfo"
    // Whether a malformed number names its layer.
    bool number_names_layer;
};

// Throws InChIConversionRefusal "<kind> not accepted for structure
// conversion: <reason>."
[[noreturn]] void refuse_text(const TextKind& kind, const std::string& reason);

// "0", or up to MAX_DIGITS digits without a leading zero. The library
// converts longer runs with wrap-around and copies overlapping memory on a
// leading zero.
inline bool is_plain_number(std::string_view run)
{
    return !run.empty() && run.size() <= MAX_DIGITS && (run.size() == 1 || run[0] != '0');
}

// The value of a plain number.
inline int plain_number_value(std::string_view run)
{
    int value = 0;
    for (const char c : run)
        value = value * 10 + (c - '0');
    return value;
}

// Reads the text of one layer, or of one part or entry of it.
class TextCursor {
public:
    TextCursor(std::string_view text, std::string_view layer, const TextKind& kind)
        : m_text(text), m_layer(layer), m_kind(kind)
    {
    }

    bool at_end() const { return m_pos == m_text.size(); }
    bool at(char c) const { return !at_end() && m_text[m_pos] == c; }
    bool at_digit() const { return !at_end() && is_digit(m_text[m_pos]); }
    bool accept(char c)
    {
        if (!at(c))
            return false;
        ++m_pos;
        return true;
    }
    // Accepts any one of the characters (never the zero byte, which would
    // end the text early for the library).
    bool accept_any(const char* characters)
    {
        if (at_end() || m_text[m_pos] == '\0' || std::strchr(characters, m_text[m_pos]) == nullptr)
            return false;
        ++m_pos;
        return true;
    }
    char previous() const { return m_text[m_pos - 1]; }
    void expect(char c)
    {
        if (!accept(c))
            malformed();
    }
    // The text from the reading position on, and a move past some of it.
    std::string_view rest() const { return m_text.substr(m_pos); }
    void skip(std::size_t count) { m_pos += count; }
    // The digit run at the reading position, consumed.
    std::string_view digits()
    {
        const std::size_t start = m_pos;
        while (at_digit())
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }
    // A number as the library writes one.
    int number()
    {
        const std::string_view run = digits();
        if (run.empty())
            malformed();
        if (!is_plain_number(run)) {
            if (m_kind.number_names_layer)
                refuse("malformed number");
            refuse_text(m_kind, "malformed number");
        }
        return plain_number_value(run);
    }
    // A number in min..max; what names it in the refusal.
    int number_in(int min, int max, const char* what)
    {
        const int value = number();
        if (value < min || value > max)
            refuse(std::string(what) + " out of range");
        return value;
    }
    // An atom number, which must lie in 1..atoms.
    int atom(int atoms)
    {
        const int value = number();
        if (value < 1 || value > atoms)
            refuse("atom number " + int2str(value) + " out of range");
        return value;
    }

    void expect_end() const
    {
        if (!at_end())
            malformed();
    }
    [[noreturn]] void malformed() const { refuse_text(m_kind, "malformed layer /" + std::string(m_layer)); }
    // Refuses with the reason, naming this layer.
    [[noreturn]] void refuse(const std::string& reason) const
    {
        refuse_text(m_kind, reason + " in layer /" + std::string(m_layer));
    }

protected:
    std::string_view layer() const { return m_layer; }

private:
    const std::string_view m_text;
    std::size_t m_pos = 0;
    const std::string_view m_layer;
    const TextKind& m_kind;
};

} // namespace tavelo::text_check

#endif
