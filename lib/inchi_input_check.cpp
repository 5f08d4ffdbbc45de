/*
 * Walks the atoms of a record in order and throws at the first one whose summed implicit hydrogens
 * exceed the limit; a record without atoms passes.
 */
#include "lib/inchi_input_check.h"

#include <cstring>
#include <string>

#include "lib/inchi_generator_error.h"
#include "lib/string_conversion.h"

namespace tavelo {

namespace {

// All the atom's implicit hydrogens; the -1 that leaves them to the library
// counts as none.
int implicit_hydrogens(const inchi_Atom& atom)
{
    int count = 0;
    // Entry 0 and the isotopic entries are added alike: -1, 0, 2, 0 gives 2.
    for (const S_CHAR hydrogens : atom.num_iso_H)
        count += hydrogens > 0 ? hydrogens : 0;
    return count;
}

} // namespace

void check_inchi_input(const inchi_Input& input)
{
    for (int i = 0; i < input.num_atoms; ++i) {
        const inchi_Atom& atom = input.atom[i];
        const int hydrogens = implicit_hydrogens(atom);
        if (hydrogens > MAX_IMPLICIT_HYDROGENS) {
            // The length is bounded because a symbol that fills its array would have no
            // terminating zero.
            const std::string symbol(atom.elname, strnlen(atom.elname, ATOM_EL_LEN));
            throw InChIConversionRefusal("Atom " + int2str(i + 1) + " (" + symbol + ")",
                                         " carries " + int2str(hydrogens) +
                                             " implicit hydrogens; the InChI library takes at most " +
                                             int2str(MAX_IMPLICIT_HYDROGENS) + ".");
        }
    }
}

} // namespace tavelo
