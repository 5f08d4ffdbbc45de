/*
 * Defines the texts that the MDL readers and writers share, and builds the message for a reaction
 * with too many components. The strings are constructed during static initialization, so a static
 * object in another source file must not use them in its own constructor. The header's extern
 * declarations give these constants external linkage; without the include each would be local to
 * this file.
 */
#include "parsers/mdl_tags.h"

namespace tavelo {

const std::string MDL_TAG_V2000 = "V2000";
const std::string MDL_TAG_V3000 = "V3000";
const std::string MDL_TAG_MOLFILE_END = "M  END";
const std::string MDL_TAG_CHARGE = "M  CHG";
const std::string MDL_TAG_RADICAL = "M  RAD";
const std::string MDL_TAG_ISOTOPE = "M  ISO";
// The two trailing blanks are part of the tag, so a line that merely starts with "A" does not
// match.
const std::string MDL_TAG_ATOM_ALIAS = "A  ";
const std::string MDL_TAG_ATOM_VALUE = "V  ";
const std::string MDL_TAG_GROUP_ABBREVIATION = "G  ";
const std::string MDL_TAG_V30_LINE = "M  V30 ";
const std::string MDL_TAG_V30_BLOCK_CTAB_BEGIN = "BEGIN CTAB";
const std::string MDL_TAG_V30_COUNTS = "COUNTS";
const std::string MDL_TAG_V30_BLOCK_CTAB_END = "END CTAB";
const std::string MDL_TAG_V30_STEREO_CFG_KEY = "CFG=";
const std::string MDL_TAG_V30_BLOCK_ATOM_BEGIN = "BEGIN ATOM";
const std::string MDL_TAG_V30_BLOCK_ATOM_END = "END ATOM";
const std::string MDL_TAG_V30_ATOM_KEY_CHARGE = "CHG=";
const std::string MDL_TAG_V30_ATOM_KEY_VALENCE = "VAL=";
const std::string MDL_TAG_V30_ATOM_KEY_ISOTOPE = "MASS=";
const std::string MDL_TAG_V30_ATOM_KEY_RADICAL = "RAD=";
const std::string MDL_TAG_V30_BLOCK_BOND_BEGIN = "BEGIN BOND";
const std::string MDL_TAG_V30_BLOCK_BOND_END = "END BOND";
const std::string MDL_TAG_V30_BLOCK_COLLECTION_BEGIN = "BEGIN COLLECTION";
const std::string MDL_TAG_V30_HILITE_COLLECTION_NAME = "MDLV30/HILITE";
const std::string MDL_TAG_V30_COLLECTION_ATOMS = "ATOMS=";
const std::string MDL_TAG_V30_BLOCK_COLLECTION_END = "END COLLECTION";

const std::string MDL_TAG_RXN_BEGIN = "$RXN";
const std::string MDL_TAG_RXN_COMPONENT_START = "$MOL";

const std::string MDL_RDFILE_IDENTIFIER = "$RDFILE 1";
const std::string MDL_RDTAG_DATM = "$DATM";
const std::string MDL_RDTAG_RDFILE = "$RDFILE";
const std::string MDL_RDTAG_RFMT = "$RFMT";
const std::string MDL_RDTAG_DTYPE = "$DTYPE";
// The RD reader compares this with the whole line, whereas "$RFMT" needs only to start its line.
const std::string MDL_RDLINE_MFMT = "$DATUM $MFMT";

const std::string MDL_TAG_RXN_RD_LINE_START = "$";

// Only words the refusal; comparing count with the limit is left to the caller.
std::string too_many_for_rxn_count_line(std::size_t count, const std::string& what)
{
    return "Too many " + what + " (" + std::to_string(count) + ") for an RXN file: its counts line holds at most " +
        std::to_string(MDL_RXN_MAX_COUNT) + ".";
}

} // namespace tavelo
