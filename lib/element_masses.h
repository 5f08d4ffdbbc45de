#ifndef TAVELO_LIB_ELEMENT_MASSES_H
#define TAVELO_LIB_ELEMENT_MASSES_H

#include <algorithm>
#include <string>

#include <inchi_api.h>

#include "lib/tavelo_error.h"

namespace tavelo {

// The whole-number average atomic mass from which the InChI library measures
// an element's isotopic masses (its isotope shift 0); 0 for a symbol it does
// not know.
int inchi_average_mass(const std::string& element);

// The absolute isotopic masses the library stores for an element of that
// average mass: within ISOTOPIC_SHIFT_MAX of it, and above 0, which means no
// isotope. Beyond them the library turns the mass into another isotope.
inline int lowest_isotopic_mass(int average)
{
    return std::max(1, average - ISOTOPIC_SHIFT_MAX);
}
inline int highest_isotopic_mass(int average)
{
    return average + ISOTOPIC_SHIFT_MAX;
}

// Whether the library stores that absolute isotopic mass of the element;
// true for a symbol it does not know, which it refuses itself.
bool isotopic_mass_fits(const std::string& element, int mass);

// Throws E with the range message when the library cannot store that
// absolute isotopic mass of a known element.
template <typename E>
void check_isotopic_mass(const std::string& element, int mass)
{
    const int average = inchi_average_mass(element);
    if (average == 0)
        return;
    const std::string label = "Isotopic mass of " + element;
    check_range<E>(mass, lowest_isotopic_mass(average), highest_isotopic_mass(average), label.c_str());
}

} // namespace tavelo

#endif
