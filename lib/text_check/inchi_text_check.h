#ifndef TAVELO_LIB_TEXT_CHECK_INCHI_TEXT_CHECK_H
#define TAVELO_LIB_TEXT_CHECK_INCHI_TEXT_CHECK_H

#include <string>

// The AuxInfo check, which the structure converter runs beside this one.
#include "lib/text_check/auxinfo_text_check.h"

namespace tavelo {

// The InChI library's InChI parser trusts its input: a malformed InChI
// makes it read and write outside its own arrays, silently corrupting the
// heap. The structure converter runs this check before it hands an InChI to
// the library; it throws InChIConversionRefusal for a text it refuses.
// Accepts a standard InChI in the library's own layout: a well-formed
// formula, known layers in their order, per-component layer parts no more
// than the formula's components, every atom number within its component's
// atoms, and no atom with more hydrogens in layer /h than the input record
// guard takes (MAX_IMPLICIT_HYDROGENS).
void check_inchi_for_conversion(const std::string& inchi);

// The InChI without its stereo layers (b, t, m, s), plain and isotopic: what
// a molfile without coordinates can say of it.
std::string without_stereo_layers(const std::string& inchi);

} // namespace tavelo

#endif
