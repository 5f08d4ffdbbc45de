#ifndef TAVELO_LIB_TEXT_CHECK_AUXINFO_LAYER_READER_H
#define TAVELO_LIB_TEXT_CHECK_AUXINFO_LAYER_READER_H

// The reader that the AuxInfo check reads each layer with, and what the
// layers tell each other. Internal to the library.

#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <inchi_api.h>

#include "lib/string_conversion.h"
#include "lib/text_check/text_check_limits.h"
#include "lib/text_helpers.h"

namespace tavelo::auxinfo_check {

using text_check::MAX_ATOMS;
using text_check::MAX_DIGITS;
using text_check::MAX_NEIGHBOURS;

// The library keeps charges, hydrogen counts and valences in a signed char;
// it wraps larger values around.
constexpr int CHAR_FIELD_MAX = std::numeric_limits<S_CHAR>::max();
constexpr int CHAR_FIELD_MIN = std::numeric_limits<S_CHAR>::min();

// Throws InChIGeneratorError "AuxInfo not accepted for structure
// conversion: <reason>."
[[noreturn]] void refuse_auxinfo(const std::string& reason);

// Reads the text of one layer, or of one part or entry of it, for a
// structure of `atoms` atoms.
class LayerReader {
public:
    LayerReader(std::string_view text, std::string_view tag, int atoms) : m_text(text), m_tag(tag), m_atoms(atoms) { }

    // A reader of a piece of this layer's text.
    LayerReader piece(std::string_view text) const { return LayerReader(text, m_tag, m_atoms); }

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
    // Accepts any one of the characters.
    bool accept_any(const char* characters)
    {
        if (at_end() || std::strchr(characters, m_text[m_pos]) == nullptr)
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
        if (!is_plain_number(run))
            refuse("malformed number");
        return to_int(run);
    }
    // A number in min..max; what names it in the refusal.
    int number_in(int min, int max, const char* what)
    {
        const int value = number();
        if (value < min || value > max)
            refuse(std::string(what) + " out of range");
        return value;
    }
    // The size of a number that the library keeps in a signed char, its
    // sign just read.
    int signed_char_size(const char* what)
    {
        const bool negative = previous() == '-';
        return number_in(0, negative ? -CHAR_FIELD_MIN : CHAR_FIELD_MAX, what);
    }
    int atom()
    {
        const int value = number();
        if (value < 1 || value > m_atoms)
            refuse("atom number " + int2str(value) + " out of range");
        return value;
    }
    int atoms() const { return m_atoms; }

    void expect_end() const
    {
        if (!at_end())
            malformed();
    }
    [[noreturn]] void malformed() const { refuse_auxinfo("malformed layer /" + std::string(m_tag)); }
    // Refuses with the reason, naming this layer.
    [[noreturn]] void refuse(const std::string& reason) const
    {
        refuse_auxinfo(reason + " in layer /" + std::string(m_tag));
    }

    // "0", or up to MAX_DIGITS digits without a leading zero.
    static bool is_plain_number(std::string_view run)
    {
        return !run.empty() && run.size() <= MAX_DIGITS && (run.size() == 1 || run[0] != '0');
    }
    static int to_int(std::string_view run)
    {
        int value = 0;
        for (const char c : run)
            value = value * 10 + (c - '0');
        return value;
    }

private:
    const std::string_view m_text;
    std::size_t m_pos = 0;
    const std::string_view m_tag;
    const int m_atoms;
};

// What the layers tell about the structure that later layers need.
struct Structure {
    int atoms = 0;            // the atom count of layer rA
    std::vector<bool> metals; // by atom number: whether the library disconnects the atom as a metal
};

} // namespace tavelo::auxinfo_check

#endif
