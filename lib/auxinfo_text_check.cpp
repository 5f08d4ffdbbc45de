#include "lib/auxinfo_text_check.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/inchi_generator_error.h"
#include "lib/string_conversion.h"
#include "lib/text_check_limits.h"
#include "lib/text_helpers.h"

namespace tavelo {

namespace {

using namespace text_check;

// A longer z of the last atom overflows the library's coordinate buffer (an x
// from 33 characters on); the library itself writes at most 10 ("-6758.9273").
constexpr int MAX_COORDINATE_LENGTH = 12;

[[noreturn]] void refuse_auxinfo(const std::string& reason)
{
    throw InChIGeneratorError("AuxInfo not accepted for structure conversion: " + reason + ".");
}

void check_no_control_characters(const std::string& auxinfo)
{
    for (const char c : auxinfo) {
        if (static_cast<unsigned char>(c) < 0x20)
            refuse_auxinfo("control character");
    }
}

// Calls check(pos) with the position after every occurrence of the tag.
template <typename Check>
void for_each_layer(const std::string& auxinfo, const char* tag, Check check)
{
    const std::size_t length = std::strlen(tag);
    for (std::size_t layer = auxinfo.find(tag); layer != std::string::npos; layer = auxinfo.find(tag, layer + 1))
        check(layer + length);
}

// The library allocates the atoms that the atom layer announces before it
// reads them: a negative or huge count exhausts memory.
void check_atom_layer(const std::string& auxinfo, std::size_t pos)
{
    const std::size_t end = digit_run_end(auxinfo, pos);
    if (end == pos || end - pos > MAX_DIGITS || std::stoi(auxinfo.substr(pos, end - pos)) > MAX_ATOMS)
        refuse_auxinfo("atom count not in 0.." + int2str(MAX_ATOMS));
}

// The library reads a coordinate as strtod does, up to the first character
// that cannot continue a number.
void check_coordinate_is_finite(const std::string& coordinate)
{
    if (!std::isfinite(std::strtod(coordinate.c_str(), nullptr)))
        refuse_auxinfo("non-finite coordinate " + coordinate);
}

// Longer coordinates overflow the library's coordinate buffer; one that
// reads as infinite or not a number ("1e999", "inf", "nan") ends up in the
// molfile as a text that no molfile reader takes.
void check_coordinate_layer(const std::string& auxinfo, std::size_t pos)
{
    std::size_t length = 0;
    for (;; ++pos) {
        const bool layer_end = pos == auxinfo.size() || auxinfo[pos] == '/';
        if (layer_end || auxinfo[pos] == ',' || auxinfo[pos] == ';') {
            check_coordinate_is_finite(auxinfo.substr(pos - length, length));
            if (layer_end)
                return;
            length = 0;
        } else if (++length > MAX_COORDINATE_LENGTH) {
            refuse_auxinfo("coordinate of more than " + int2str(MAX_COORDINATE_LENGTH) + " characters");
        }
    }
}

// Counts one more bond on the atom; bonds holds the counts by atom number.
void count_bond(std::vector<int>& bonds, std::size_t atom)
{
    if (bonds.size() <= atom)
        bonds.resize(atom + 1, 0);
    if (++bonds[atom] > MAX_NEIGHBOURS)
        refuse_auxinfo("more than " + int2str(MAX_NEIGHBOURS) + " bonds on atom " + int2str(static_cast<int>(atom)));
}

// The library enters a bond to atom 0 at atom index -1, in front of its atom
// array; longer digit runs wrap around to 0 or below. Entry k of the layer
// (from 0, entries end in ';') holds the bonds of atom k + 2 to earlier
// atoms; the library enters bonds beyond an atom's neighbour slots over the
// rest of its atom record.
void check_bond_layer(const std::string& auxinfo, std::size_t pos)
{
    std::vector<int> bonds(2, 0);
    std::size_t atom = 2;
    while (pos < auxinfo.size() && auxinfo[pos] != '/') {
        if (!is_digit(auxinfo[pos])) {
            if (auxinfo[pos] == ';')
                ++atom;
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        pos = digit_run_end(auxinfo, pos);
        const std::string digits = auxinfo.substr(start, pos - start);
        if (digits.size() > MAX_DIGITS || digits.find_first_not_of('0') == std::string::npos)
            refuse_auxinfo("bond to atom " + digits);
        count_bond(bonds, atom);
        count_bond(bonds, static_cast<std::size_t>(std::stoi(digits)));
    }
}

} // namespace

void check_auxinfo_for_conversion(const std::string& auxinfo)
{
    check_no_control_characters(auxinfo);
    for_each_layer(auxinfo, "rA:", [&](std::size_t pos) { check_atom_layer(auxinfo, pos); });
    for_each_layer(auxinfo, "rC:", [&](std::size_t pos) { check_coordinate_layer(auxinfo, pos); });
    for_each_layer(auxinfo, "rB:", [&](std::size_t pos) { check_bond_layer(auxinfo, pos); });
}

} // namespace tavelo
