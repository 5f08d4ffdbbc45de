#ifndef TAVELO_PARSERS_MDL_TAGS_H
#define TAVELO_PARSERS_MDL_TAGS_H

#include <cstddef>
#include <string>

#include "lib/v2000_layout.h"

namespace tavelo {

// Texts of the MDL file formats, compared case-sensitively; the readers and
// the writers share them.

// The molfile. Line tags stand at the start of a line; the V3000 tags follow
// MDL_TAG_V30_LINE, and the keys ending in "=" stand inside a V3000 atom or
// bond line.
extern const std::string MDL_TAG_V2000;                      // "V2000"
extern const std::string MDL_TAG_V3000;                      // "V3000"
extern const std::string MDL_TAG_MOLFILE_END;                // "M  END"
extern const std::string MDL_TAG_CHARGE;                     // "M  CHG"
extern const std::string MDL_TAG_RADICAL;                    // "M  RAD"
extern const std::string MDL_TAG_ISOTOPE;                    // "M  ISO"
extern const std::string MDL_TAG_ATOM_ALIAS;                 // "A  "
extern const std::string MDL_TAG_ATOM_VALUE;                 // "V  "
extern const std::string MDL_TAG_GROUP_ABBREVIATION;         // "G  "
extern const std::string MDL_TAG_V30_LINE;                   // "M  V30 "
extern const std::string MDL_TAG_V30_BLOCK_CTAB_BEGIN;       // "BEGIN CTAB"
extern const std::string MDL_TAG_V30_COUNTS;                 // "COUNTS"
extern const std::string MDL_TAG_V30_BLOCK_CTAB_END;         // "END CTAB"
extern const std::string MDL_TAG_V30_STEREO_CFG_KEY;         // "CFG="
extern const std::string MDL_TAG_V30_BLOCK_ATOM_BEGIN;       // "BEGIN ATOM"
extern const std::string MDL_TAG_V30_BLOCK_ATOM_END;         // "END ATOM"
extern const std::string MDL_TAG_V30_ATOM_KEY_CHARGE;        // "CHG="
extern const std::string MDL_TAG_V30_ATOM_KEY_VALENCE;       // "VAL="
extern const std::string MDL_TAG_V30_ATOM_KEY_ISOTOPE;       // "MASS="
extern const std::string MDL_TAG_V30_ATOM_KEY_RADICAL;       // "RAD="
extern const std::string MDL_TAG_V30_BLOCK_BOND_BEGIN;       // "BEGIN BOND"
extern const std::string MDL_TAG_V30_BLOCK_BOND_END;         // "END BOND"
extern const std::string MDL_TAG_V30_BLOCK_COLLECTION_BEGIN; // "BEGIN COLLECTION"
extern const std::string MDL_TAG_V30_HILITE_COLLECTION_NAME; // "MDLV30/HILITE"
extern const std::string MDL_TAG_V30_COLLECTION_ATOMS;       // "ATOMS="
extern const std::string MDL_TAG_V30_BLOCK_COLLECTION_END;   // "END COLLECTION"

// Texts of the RXN file format.
extern const std::string MDL_TAG_RXN_BEGIN;           // "$RXN"
extern const std::string MDL_TAG_RXN_COMPONENT_START; // "$MOL"

// The largest reactant or product count: each takes three columns of the
// count line, as a molfile's counts do.
constexpr int MDL_RXN_MAX_COUNT = V2000_MAX_COUNT;

// The refusal of a count above it, what naming the group ("reactants"):
// "Too many reactants (1000) for an RXN file: its counts line holds at most
// 999."
std::string too_many_for_rxn_count_line(std::size_t count, const std::string& what);

// Texts of the RD file format.
extern const std::string MDL_RDFILE_IDENTIFIER; // "$RDFILE 1"
extern const std::string MDL_RDTAG_DATM;        // "$DATM"
extern const std::string MDL_RDTAG_RDFILE;      // "$RDFILE"
extern const std::string MDL_RDTAG_RFMT;        // "$RFMT"
extern const std::string MDL_RDTAG_DTYPE;       // "$DTYPE"
extern const std::string MDL_RDLINE_MFMT;       // "$DATUM $MFMT"

// Every RXN and RD line tag begins with it; no molfile property line does.
extern const std::string MDL_TAG_RXN_RD_LINE_START; // "$"

} // namespace tavelo

#endif
