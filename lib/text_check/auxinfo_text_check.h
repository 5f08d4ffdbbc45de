#ifndef TAVELO_LIB_TEXT_CHECK_AUXINFO_TEXT_CHECK_H
#define TAVELO_LIB_TEXT_CHECK_AUXINFO_TEXT_CHECK_H

#include <string>

namespace tavelo {

// The InChI library's AuxInfo parser trusts its input: a bond to atom 0, a
// sign in the bond layer or a huge atom count makes it read and write outside
// its own arrays or build a record that crashes it. The structure converter
// runs this check before it hands an AuxInfo to the library; it throws
// InChIConversionRefusal (an InChIGeneratorError) for a text it refuses.
// Accepts one structure's AuxInfo ("AuxInfo=1/...") in exactly the forms the
// library writes, with every number within what the library stores, short
// finite coordinates and no more bonds on an atom than its record holds.
void check_auxinfo_for_conversion(const std::string& auxinfo);

} // namespace tavelo

#endif
