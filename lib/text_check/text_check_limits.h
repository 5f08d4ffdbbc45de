#ifndef TAVELO_LIB_TEXT_CHECK_TEXT_CHECK_LIMITS_H
#define TAVELO_LIB_TEXT_CHECK_TEXT_CHECK_LIMITS_H

// The limits that the InChI and AuxInfo text checks share. Internal to the
// library.

#include <cstddef>
#include <limits>

#include <inchi_api.h>

namespace tavelo::text_check {

// The structure record that the library fills from a text
// (inchi_OutputStruct) counts its atoms in an AT_NUM: a text of more atoms
// than that cannot be held, and below it every atom sum stays in the range
// of an int. This guards the record, not the chemistry: the library itself
// rebuilds no component of more than 1023 atoms and fails on a larger one
// with its own error.
constexpr int MAX_ATOMS = std::numeric_limits<AT_NUM>::max();

// The digits of the largest atom number. The library converts longer digit
// runs with wrap-around: "4294967296" comes out as 0.
constexpr std::size_t MAX_DIGITS = std::numeric_limits<AT_NUM>::digits10 + 1;

// The neighbour slots of the library's atom record.
constexpr int MAX_NEIGHBOURS = MAXVAL;

// The library keeps charges, hydrogen counts and valences in a signed char;
// it wraps larger values around.
constexpr int SIGNED_CHAR_MIN = std::numeric_limits<S_CHAR>::min();
constexpr int SIGNED_CHAR_MAX = std::numeric_limits<S_CHAR>::max();

} // namespace tavelo::text_check

#endif
