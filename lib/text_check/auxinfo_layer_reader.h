#ifndef TAVELO_LIB_TEXT_CHECK_AUXINFO_LAYER_READER_H
#define TAVELO_LIB_TEXT_CHECK_AUXINFO_LAYER_READER_H

// The reader that the AuxInfo check reads each layer with, and what the
// layers tell each other. Internal to the library.

#include <string>
#include <string_view>
#include <vector>

#include "lib/text_check/text_check_limits.h"
#include "lib/text_check/text_cursor.h"

namespace tavelo::auxinfo_check {

using text_check::MAX_ATOMS;
using text_check::MAX_DIGITS;
using text_check::MAX_NEIGHBOURS;
using text_check::SIGNED_CHAR_MAX;

// How the AuxInfo check's refusals name the text.
inline constexpr text_check::TextKind AUXINFO_TEXT {"AuxInfo", true};

// Throws InChIConversionRefusal "AuxInfo not accepted for structure
// conversion: <reason>."
[[noreturn]] void refuse_auxinfo(const std::string& reason);

// Reads the text of one layer, or of one part or entry of it, for a
// structure of `atoms` atoms.
class LayerReader : public text_check::TextCursor {
public:
    LayerReader(std::string_view text, std::string_view tag, int atoms)
        : TextCursor(text, tag, AUXINFO_TEXT), m_atoms(atoms)
    {
    }

    // A reader of a piece of this layer's text.
    LayerReader piece(std::string_view text) const { return LayerReader(text, layer(), m_atoms); }

    // The size of a number that the library keeps in a signed char, its
    // sign just read.
    int signed_char_size(const char* what)
    {
        const bool negative = previous() == '-';
        return number_in(0, negative ? -text_check::SIGNED_CHAR_MIN : text_check::SIGNED_CHAR_MAX, what);
    }
    int atom() { return TextCursor::atom(m_atoms); }
    int atoms() const { return m_atoms; }

private:
    const int m_atoms;
};

// What the layers tell about the structure that later layers need.
struct Structure {
    int atoms = 0;            // the atom count of layer rA
    std::vector<bool> metals; // by atom number: whether the library disconnects the atom as a metal
};

} // namespace tavelo::auxinfo_check

#endif
