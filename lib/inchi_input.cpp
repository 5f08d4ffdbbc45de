/*
 * Fills the atom array of an InChI input record and binds the library's entry points to constant
 * function pointers. The caller supplies the array and num_atoms, since both functions check
 * indexes against that count and allocate nothing. Atoms are set first and bonds added afterwards,
 * because setting an atom empties its bond list. Each bond is entered at both of its ends, with
 * stereo codes that tell the two ends apart.
 */
#include "lib/inchi_input.h"

#include <cstring>
#include <stdexcept>

#include "lib/string_conversion.h"
#include "lib/system_helpers.h"
#include "lib/tavelo_error.h"

const char* const LIB_INCHI_FILENAME = "libinchi.so.1.04.00";

namespace tavelo {

const char* const INCHI_OPTION_CHIRAL_FLAG_ON = "-WarnOnEmptyStructure -ChiralFlagON";
const char* const INCHI_OPTION_CHIRAL_FLAG_OFF = "-WarnOnEmptyStructure -ChiralFlagOFF";
// With this option GetINCHI puts an SD record into szInChI instead of an InChI; to_molfile trims
// that record down to the molfile.
const char* const INCHI_OPTION_OUTPUT_SDF = "-WarnOnEmptyStructure -OutputSDF";

// Initialised with the addresses of functions, so the pointers need no set-up call before use.
void (*const lib_Free_inchi_Input)(inchi_Input*) = &Free_inchi_Input;
int (*const lib_Get_inchi_Input_FromAuxInfo)(char*, int, int, InchiInpData*) = &Get_inchi_Input_FromAuxInfo;
void (*const lib_FreeINCHI)(inchi_Output*) = &FreeINCHI;
int (*const lib_GetINCHI)(inchi_Input*, inchi_Output*) = &GetINCHI;
void (*const lib_FreeStructFromINCHI)(inchi_OutputStruct*) = &FreeStructFromINCHI;
int (*const lib_GetStructFromINCHI)(inchi_InputINCHI*, inchi_OutputStruct*) = &GetStructFromINCHI;
int (*const lib_GetINCHIKeyFromINCHI)(const char*, const int, const int, char*, char*, char*) = &GetINCHIKeyFromINCHI;
void (*const lib_INCHIGEN_Destroy)(INCHIGEN_HANDLE) = &INCHIGEN_Destroy;
void (*const lib_INCHIGEN_Reset)(INCHIGEN_HANDLE, INCHIGEN_DATA*, inchi_Output*) = &INCHIGEN_Reset;
int (*const lib_INCHIGEN_DoSerialization)(INCHIGEN_HANDLE, INCHIGEN_DATA*, inchi_Output*) = &INCHIGEN_DoSerialization;
int (*const lib_INCHIGEN_DoCanonicalization)(INCHIGEN_HANDLE, INCHIGEN_DATA*) = &INCHIGEN_DoCanonicalization;
int (*const lib_INCHIGEN_DoNormalization)(INCHIGEN_HANDLE, INCHIGEN_DATA*) = &INCHIGEN_DoNormalization;
int (*const lib_INCHIGEN_Setup)(INCHIGEN_HANDLE, INCHIGEN_DATA*, inchi_Input*) = &INCHIGEN_Setup;
INCHIGEN_HANDLE (*const lib_INCHIGEN_Create)() = &INCHIGEN_Create;

namespace {

const char* const ATOM_INDEX_LABEL = "inchi_atom_reset: atom_idx";

void check_atom_index(const tagINCHI_Input& input, int atom_idx)
{
    // The upper bound is the last index: three atoms give 0..2, and an empty record gives 0..-1,
    // which admits no index.
    check_range<std::runtime_error>(atom_idx, 0, static_cast<int>(input.num_atoms) - 1, ATOM_INDEX_LABEL);
}

// Not called: inchi_set_atom and inchi_add_bond check their indexes
// themselves, and nothing else reaches an atom's record by index.
[[maybe_unused]] inchi_Atom* get_inchi_atom(tagINCHI_Input& input, int atom_idx)
{
    check_atom_index(input, atom_idx);
    return &input.atom[atom_idx];
}

S_CHAR stereo_code_on_first_atom(BondStereo stereo)
{
    // There is no default label, so compilers can warn about an enumerator left out; a value cast
    // from outside the enumeration falls through to the throw.
    switch (stereo) {
    case BOND_STEREO_NONE:
        return INCHI_BOND_STEREO_NONE;
    case BOND_STEREO_UP:
        return INCHI_BOND_STEREO_SINGLE_1UP;
    case BOND_STEREO_DOWN:
        return INCHI_BOND_STEREO_SINGLE_1DOWN;
    case BOND_STEREO_EITHER:
        return INCHI_BOND_STEREO_SINGLE_1EITHER;
    case BOND_STEREO_DOUBLE_EITHER:
        return INCHI_BOND_STEREO_DOUBLE_EITHER;
    }
    throw std::runtime_error(
        "Internal bug: Unsupported tavelo::BondStereo value. Please contact the Tavelo developers.");
}

// A record holds MAXVAL bond slots per atom; a further bond must not be
// written past them.
void check_free_bond_slots(const inchi_Atom& atom, int atom_idx, int needed)
{
    // A negative count would index before the arrays. With a MAXVAL of 20, an atom holding 19
    // bonds can take one more but not a loop, which needs two.
    if (atom.num_bonds < 0 || atom.num_bonds + needed > MAXVAL) {
        throw std::runtime_error("inchi_add_bond: atom_idx " + int2str(atom_idx) + " already holds " +
                                 int2str(atom.num_bonds) + " bonds; an atom holds at most " + int2str(MAXVAL) + ".");
    }
}

} // namespace

void inchi_set_atom(tagINCHI_Input& input, int atom_idx, const std::string& element, double x, double y, double z,
                    int charge, int radical, int isotopic_mass)
{
    check_atom_index(input, atom_idx);
    inchi_Atom& atom = input.atom[atom_idx];
    atom.x = x;
    atom.y = y;
    atom.z = z;
    atom.charge = static_cast<S_CHAR>(charge);
    atom.radical = static_cast<S_CHAR>(radical);
    atom.isotopic_mass = static_cast<AT_NUM>(isotopic_mass);
    // In the InChI API, -1 asks the library to add the implicit hydrogens itself; the next three
    // entries count implicit hydrogens of mass 1, 2 and 3.
    atom.num_iso_H[0] = -1;
    atom.num_iso_H[1] = 0;
    atom.num_iso_H[2] = 0;
    atom.num_iso_H[3] = 0;
    // Clears this end only: a neighbour that already lists the atom keeps its entry.
    atom.num_bonds = 0;
    safe_strcpy(atom.elname, ATOM_EL_LEN, element.c_str(), element.size() + 1);
}

void inchi_add_bond(tagINCHI_Input& input, int atom_idx1, int atom_idx2, int bond_type, BondStereo stereo)
{
    check_atom_index(input, atom_idx1);
    check_atom_index(input, atom_idx2);
    // Index, stereo and slot checks all come before the first write, so a throw leaves the record
    // unchanged, never with half a bond.
    const S_CHAR code = stereo_code_on_first_atom(stereo);
    inchi_Atom& first = input.atom[atom_idx1];
    inchi_Atom& second = input.atom[atom_idx2];
    // A bond from an atom to itself takes two of its slots.
    const bool loop = atom_idx1 == atom_idx2;
    check_free_bond_slots(first, atom_idx1, loop ? 2 : 1);
    check_free_bond_slots(second, atom_idx2, loop ? 2 : 1);

    const int n = first.num_bonds;
    first.neighbor[n] = static_cast<AT_NUM>(atom_idx2);
    first.bond_type[n] = static_cast<S_CHAR>(bond_type);
    first.bond_stereo[n] = code;
    first.num_bonds = static_cast<AT_NUM>(n + 1);

    // Read only after the first end is stored: in a loop both references name the same atom, so
    // with three bonds n is 3, m is 4 and the count ends at 5.
    const int m = second.num_bonds;
    second.neighbor[m] = static_cast<AT_NUM>(atom_idx1);
    second.bond_type[m] = static_cast<S_CHAR>(bond_type);
    // The sign tells which end of a wedge an atom is: 1UP is 1 at the first atom and becomes -1,
    // or 2UP, at the second. No stereo stays 0, and an either double bond has no direction, so
    // both ends share its code.
    second.bond_stereo[m] = code == INCHI_BOND_STEREO_DOUBLE_EITHER ? code : static_cast<S_CHAR>(-code);
    second.num_bonds = static_cast<AT_NUM>(m + 1);
}

} // namespace tavelo
