#ifndef TAVELO_LIB_AUXINFO_TEXT_CHECK_H
#define TAVELO_LIB_AUXINFO_TEXT_CHECK_H

#include <string>

namespace tavelo {

// The InChI library's AuxInfo parser trusts its input: a bond to atom 0 or
// a huge atom count makes it read and write outside its own arrays. The
// structure converter runs this check before it hands an AuxInfo to the
// library; it throws InChIGeneratorError for a text it refuses.
// Accepts a one-line AuxInfo with a sane atom count, short finite
// coordinates and a bond layer that names no atom 0.
void check_auxinfo_for_conversion(const std::string& auxinfo);

} // namespace tavelo

#endif
