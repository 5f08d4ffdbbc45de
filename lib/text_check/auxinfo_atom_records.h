#ifndef TAVELO_LIB_TEXT_CHECK_AUXINFO_ATOM_RECORDS_H
#define TAVELO_LIB_TEXT_CHECK_AUXINFO_ATOM_RECORDS_H

// The AuxInfo layers that the InChI library rebuilds a structure from: the
// atoms (rA), the bonds (rB) and the coordinates (rC). Each reader reads its
// whole layer and refuses what the library would mishandle; their grammar is
// written down with that of the other layers in lib/text_check/auxinfo_text_check.cpp.
// Internal to the library.

#include "lib/text_check/auxinfo_layer_reader.h"

namespace tavelo::auxinfo_check {

// The atom count in front of layer rA.
int read_atom_count(LayerReader& layer);

// Layer rA; notes the metals in the structure.
void read_atom_layer(LayerReader& layer, Structure& structure);

// Layer rB, after layer rA.
void read_bond_layer(LayerReader& layer, Structure& structure);

// Layer rC.
void read_coordinate_layer(LayerReader& layer, Structure& structure);

} // namespace tavelo::auxinfo_check

#endif
