#ifndef TAVELO_LIB_MOLFILE_FIT_H
#define TAVELO_LIB_MOLFILE_FIT_H

#include <vector>

#include <inchi_api.h>

namespace tavelo {

// What the InChI library's molfile writer would write as another molecule,
// or as a file that no reader takes, is refused before it writes it.

// Charges, coordinates and isotopes: throws InChIMolfileFitError for a
// charge or coordinate that its V2000 field cannot hold, and
// InChIConversionRefusal for an isotope further from the average mass than
// the library stores.
void check_fits_molfile(const inchi_Input& input);

// A structure rebuilt from an InChI alone as the molfile writer can express
// it: its implicit isotopic hydrogen as explicit atoms, held in atoms (the
// writer has no other way to say it), and then without stereo (there are no
// coordinates). The input itself when no atom carries isotopic hydrogen.
// Throws InChIConversionRefusal for an atom without room for them.
inchi_Input writable_without_coordinates(const inchi_Input& input, std::vector<inchi_Atom>& atoms);

// Throws InChIConversionRefusal for more atoms or bonds than the counts line
// of a V2000 molfile holds.
void check_counts_for_molfile(const inchi_Input& input);

} // namespace tavelo

#endif
