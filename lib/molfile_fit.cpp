#include "lib/molfile_fit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "lib/element_masses.h"
#include "lib/inchi_generator_error.h"
#include "lib/string_conversion.h"
#include "lib/v2000_layout.h"

namespace tavelo {

namespace {

std::string atom_name(const inchi_Atom& atom, int index)
{
    return "atom " + int2str(index + 1) + " (" + atom.elname + ")";
}

std::string signed_text(int value)
{
    return (value > 0 ? "+" : "") + int2str(value);
}

// The library writes any charge into "M  CHG" lines all the same (and
// overflows its line buffer on eight of -100 or below).
void check_charges_for_molfile(const inchi_Input& input)
{
    for (int i = 0; i < input.num_atoms; ++i) {
        const int charge = input.atom[i].charge;
        if (charge < V2000_CHARGE_MIN || charge > V2000_CHARGE_MAX)
            throw InChIMolfileFitError(atom_name(input.atom[i], i) + " has charge " + signed_text(charge) +
                                       ", outside the " + int2str(V2000_CHARGE_MIN) + ".." + int2str(V2000_CHARGE_MAX) +
                                       " of a V2000 molfile");
    }
}

// The library writes coordinates as "%10.4f"; a wider number shifts the rest
// of the atom line, which no reader takes.
void check_coordinates_for_molfile(const inchi_Input& input)
{
    for (int i = 0; i < input.num_atoms; ++i) {
        for (const double coordinate : {input.atom[i].x, input.atom[i].y, input.atom[i].z}) {
            char text[64];
            const int length = std::snprintf(text, sizeof text, "%.4f", coordinate);
            if (length < 0 || static_cast<std::size_t>(length) > V2000_COORDINATE_WIDTH)
                throw InChIMolfileFitError(atom_name(input.atom[i], i) + " has coordinate " +
                                           (length < 0 ? std::string("?") : std::string(text)) + ", wider than the " +
                                           int2str(static_cast<int>(V2000_COORDINATE_WIDTH)) +
                                           " columns of a V2000 molfile");
        }
    }
}

// An isotope further from its element's average mass than the library can
// store (ISOTOPIC_SHIFT_MAX) comes back from the molfile as another isotope,
// or not at all. The record holds absolute masses, or shifts from the
// average mass above ISOTOPIC_SHIFT_FLAG.
void check_isotopes_for_molfile(const inchi_Input& input)
{
    for (int i = 0; i < input.num_atoms; ++i) {
        const inchi_Atom& atom = input.atom[i];
        const int mass = atom.isotopic_mass;
        const int shift = mass - ISOTOPIC_SHIFT_FLAG;
        const bool fits = mass == 0 ||
            (shift >= -ISOTOPIC_SHIFT_MAX ? shift <= ISOTOPIC_SHIFT_MAX : isotopic_mass_fits(atom.elname, mass));
        if (!fits)
            throw InChIConversionRefusal("Isotopic mass " + int2str(mass) + " of " + atom_name(atom, i),
                                         " lies more than " + int2str(ISOTOPIC_SHIFT_MAX) +
                                             " from the element's average mass, which the InChI library cannot "
                                             "store.");
    }
}

// The library's molfile writer has no way to say that an atom carries
// implicit isotopic hydrogen: it writes such an atom as a carbon with an
// alias, which readers take for carbon. The same hydrogens as explicit atoms
// of their mass say it in a form every reader takes. Empty when no atom
// carries any.
std::vector<inchi_Atom> with_explicit_isotopic_hydrogens(const inchi_Input& input)
{
    std::vector<inchi_Atom> atoms;
    const auto carries = [](const inchi_Atom& atom) {
        return atom.num_iso_H[1] > 0 || atom.num_iso_H[2] > 0 || atom.num_iso_H[3] > 0;
    };
    if (std::none_of(input.atom, input.atom + input.num_atoms, carries))
        return atoms;
    atoms.assign(input.atom, input.atom + input.num_atoms);
    for (std::size_t parent = 0; parent < static_cast<std::size_t>(input.num_atoms); ++parent) {
        for (int mass = 1; mass <= 3; ++mass) {
            const int count = atoms[parent].num_iso_H[mass];
            atoms[parent].num_iso_H[mass] = 0;
            for (int k = 0; k < count; ++k) {
                if (atoms[parent].num_bonds >= MAXVAL || atoms.size() >= std::numeric_limits<AT_NUM>::max())
                    throw InChIConversionRefusal("Atom " + int2str(static_cast<int>(parent) + 1),
                                                 " has no room for its isotopic hydrogen as an explicit atom.");
                inchi_Atom hydrogen {};
                std::strcpy(hydrogen.elname, "H");
                hydrogen.isotopic_mass = static_cast<AT_NUM>(mass);
                hydrogen.neighbor[0] = static_cast<AT_NUM>(parent);
                hydrogen.bond_type[0] = INCHI_BOND_TYPE_SINGLE;
                hydrogen.num_bonds = 1;
                inchi_Atom& heavy = atoms[parent];
                heavy.neighbor[heavy.num_bonds] = static_cast<AT_NUM>(atoms.size());
                heavy.bond_type[heavy.num_bonds] = INCHI_BOND_TYPE_SINGLE;
                heavy.bond_stereo[heavy.num_bonds] = INCHI_BOND_STEREO_NONE;
                ++heavy.num_bonds;
                atoms.push_back(hydrogen);
            }
        }
    }
    return atoms;
}

} // namespace

void check_fits_molfile(const inchi_Input& input)
{
    check_charges_for_molfile(input);
    check_coordinates_for_molfile(input);
    check_isotopes_for_molfile(input);
}

inchi_Input writable_without_coordinates(const inchi_Input& input, std::vector<inchi_Atom>& atoms)
{
    inchi_Input writable = input;
    atoms = with_explicit_isotopic_hydrogens(input);
    if (!atoms.empty()) {
        writable.atom = atoms.data();
        writable.num_atoms = static_cast<AT_NUM>(atoms.size());
        // Written without stereo anyway: there are no coordinates.
        writable.stereo0D = nullptr;
        writable.num_stereo0D = 0;
    }
    return writable;
}

// The library writes counts of more than three columns into the counts line
// all the same.
void check_counts_for_molfile(const inchi_Input& input)
{
    std::vector<std::pair<int, int>> bonds;
    for (int i = 0; i < input.num_atoms; ++i)
        for (int k = 0; k < input.atom[i].num_bonds; ++k)
            bonds.emplace_back(std::min<int>(i, input.atom[i].neighbor[k]),
                               std::max<int>(i, input.atom[i].neighbor[k]));
    std::sort(bonds.begin(), bonds.end());
    const auto bond_count = std::unique(bonds.begin(), bonds.end()) - bonds.begin();
    if (input.num_atoms > V2000_MAX_COUNT || bond_count > V2000_MAX_COUNT)
        throw InChIConversionRefusal("A structure of " + int2str(input.num_atoms) + " atoms and " +
                                         int2str(static_cast<int>(bond_count)) + " bonds",
                                     " does not fit a V2000 molfile (at most " + int2str(V2000_MAX_COUNT) +
                                         " of each).");
}

} // namespace tavelo
