#include "lib/tavelo_constants.h"

namespace tavelo {

// Defined in one file and in this order, so each is built only from
// literals and from the constants above it.
const std::string TAVELO_VERSION = "0.03";
const std::string TAVELO_IDENTIFIER = "Tavelo" + TAVELO_VERSION;
const std::string INCHI_STD_HEADER = "InChI=1S/";
const std::string TAVELO_STD_HEADER = "Tavelo=" + TAVELO_VERSION + ".1S/";
const std::string INCHI_AUXINFO_HEADER = "AuxInfo=1/";
const std::string TAVELO_AUXINFO_HEADER = "TaveloAux=" + TAVELO_VERSION + ".1/";
const std::string DELIM_LAYER = "/";
const std::string DELIM_COMP = "!";
const std::string DELIM_GROUP = "<>";
const std::string DIRECTION_TAG = "/d";
const std::string NOSTRUCT_INCHI = INCHI_STD_HEADER + DELIM_LAYER;
const std::string NOSTRUCT_AUXINFO = INCHI_AUXINFO_HEADER + DELIM_LAYER;
const std::string NOSTRUCT_TAVELO_LONGKEY = "MOSFIJXAXDLOML-UHFFFAOYSA-N";
const std::string NOSTRUCT_TAG = "/u";
const std::string TAVELO_LONG_KEY_HEADER = "Long-TaveloKey=";
const std::string TAVELO_SHORT_KEY_HEADER = "Short-TaveloKey=";
const std::string TAVELO_KEY_VERSION_ID_HEADER = "SA";
const std::string KEY_DELIM_BLOCK = "-";
const std::string KEY_DELIM_COMP = "-";
const std::string KEY_DELIM_GROUP = "--";

} // namespace tavelo
