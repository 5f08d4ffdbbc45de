/*
 * Declares the fixed texts and marker characters that identifiers, auxiliary information and keys
 * are built from. The strings are only declared here, so a static object initialized in another
 * source file must not read them: they may not be constructed yet. The characters are constexpr
 * and have no such restriction.
 */
#ifndef TAVELO_LIB_TAVELO_CONSTANTS_H
#define TAVELO_LIB_TAVELO_CONSTANTS_H

#include <string>

namespace tavelo {

// Texts of the identifier, its auxiliary information and the keys.
extern const std::string TAVELO_VERSION;               // "0.03"
extern const std::string TAVELO_IDENTIFIER;            // "Tavelo0.03"
extern const std::string INCHI_STD_HEADER;             // "InChI=1S/"
extern const std::string TAVELO_STD_HEADER;            // "Tavelo=0.03.1S/"
extern const std::string INCHI_AUXINFO_HEADER;         // "AuxInfo=1/"
extern const std::string TAVELO_AUXINFO_HEADER;        // "TaveloAux=0.03.1/"
extern const std::string DELIM_LAYER;                  // "/"
extern const std::string DELIM_COMP;                   // "!"
extern const std::string DELIM_GROUP;                  // "<>"
extern const std::string DIRECTION_TAG;                // "/d"
// INCHI_STD_HEADER followed directly by DELIM_LAYER, with nothing between the two slashes.
extern const std::string NOSTRUCT_INCHI;               // "InChI=1S//"
extern const std::string NOSTRUCT_AUXINFO;             // "AuxInfo=1//"
extern const std::string NOSTRUCT_TAVELO_LONGKEY;      // InChIKey of "InChI=1S//"
extern const std::string NOSTRUCT_TAG;                 // "/u"
extern const std::string TAVELO_LONG_KEY_HEADER;       // "Long-TaveloKey="
extern const std::string TAVELO_SHORT_KEY_HEADER;      // "Short-TaveloKey="
extern const std::string TAVELO_KEY_VERSION_ID_HEADER; // "SA"
extern const std::string KEY_DELIM_BLOCK;              // "-"
// Same text as KEY_DELIM_BLOCK, so the delimiter alone does not tell a component break from a
// block break.
extern const std::string KEY_DELIM_COMP;               // "-"
extern const std::string KEY_DELIM_GROUP;              // "--"

// Same character as DIRECTION_REVERSE; only its place can tell them apart.
constexpr char NOSTRUCT_DELIM = '-';
constexpr char DIRECTION_EQUILIBRIUM = '=';
constexpr char DIRECTION_REVERSE = '-';
constexpr char DIRECTION_FORWARD = '+';

} // namespace tavelo

#endif
