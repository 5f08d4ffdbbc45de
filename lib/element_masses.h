#ifndef TAVELO_LIB_ELEMENT_MASSES_H
#define TAVELO_LIB_ELEMENT_MASSES_H

#include <string>

namespace tavelo {

// The whole-number average atomic mass from which the InChI library measures
// an element's isotopic masses (its isotope shift 0); 0 for a symbol it does
// not know.
int inchi_average_mass(const std::string& element);

// Whether an absolute isotopic mass lies within ISOTOPIC_SHIFT_MAX of the
// element's average mass and above 0, as the InChI library can store it;
// true for a symbol the library does not know, which it refuses itself.
bool isotopic_mass_fits(const std::string& element, int mass);

// Throws std::runtime_error when an absolute isotopic mass lies further from
// the element's average mass than the InChI library can store
// (ISOTOPIC_SHIFT_MAX) or is not positive: the library would turn it into
// another isotope. Symbols the library does not know are left to it.
void check_isotopic_mass(const std::string& element, int mass);

} // namespace tavelo

#endif
