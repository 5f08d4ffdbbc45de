#ifndef TAVELO_LIB_INCHI_TEXT_CHECK_H
#define TAVELO_LIB_INCHI_TEXT_CHECK_H

#include <string>

namespace tavelo {

// The InChI library's text parsers trust their input: a malformed InChI or
// an AuxInfo bond to atom 0 makes them read and write outside their own
// arrays, silently corrupting the heap. The structure converter runs these
// checks before it hands a text to the library. Both throw
// InChIGeneratorError for a text they refuse.

// Accepts a standard InChI in the library's own layout: a well-formed
// formula, known layers in their order, per-component layer parts no more
// than the formula's components, and every atom number within its
// component's atoms.
void check_inchi_for_conversion(const std::string& inchi);

// Accepts a one-line AuxInfo whose bond layer names no atom 0.
void check_auxinfo_for_conversion(const std::string& auxinfo);

} // namespace tavelo

#endif
