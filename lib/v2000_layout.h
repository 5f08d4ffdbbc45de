#ifndef TAVELO_LIB_V2000_LAYOUT_H
#define TAVELO_LIB_V2000_LAYOUT_H

#include <cstddef>

namespace tavelo {

// What a V2000 molfile can hold, for the reader that takes such files in and
// for the converter's checks and the read-back of the files it writes.

// An atom line (columns from 0): three coordinates of ten columns each, as
// "%10.4f" writes them, the symbol and, further on, the valence field.
constexpr std::size_t V2000_COORDINATE_WIDTH = 10;
constexpr std::size_t V2000_SYMBOL_COLUMN = 31;
constexpr std::size_t V2000_SYMBOL_WIDTH = 3;
constexpr std::size_t V2000_VALENCE_COLUMN = 48;
constexpr std::size_t V2000_VALENCE_WIDTH = 3;

// The valence field holds 1 to 14; 15 stands for a valence of 0 (none), and
// 0 asks for no valence at all.
constexpr int V2000_VALENCE_NONE = 15;

// The charges that "M  CHG" lines hold.
constexpr int V2000_CHARGE_MIN = -15;
constexpr int V2000_CHARGE_MAX = 15;

// The counts line and each bond line begin with numbers of three columns
// (atoms and bonds; the two atoms of a bond), as do the counts of an RXN
// file's reactants and products.
constexpr int V2000_NUMBER_WIDTH = 3;
constexpr int V2000_MAX_COUNT = 999;

} // namespace tavelo

#endif
