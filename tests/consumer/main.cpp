// Reads a small RXN file (oxygen to ozone) from memory and prints its
// identifier and short key: the InChI library and Nettle both take part.
#include <exception>
#include <iostream>
#include <sstream>

#include "lib/reaction.h"
#include "parsers/mdl_rxnfile_reader.h"

namespace {

const char* const OZONE_FORMATION = R"($RXN
oxygen to ozone
      consumer

  1  1
$MOL
oxygen
  consumer

  2  1  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    1.2000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  2  0
M  END
$MOL
ozone
  consumer

  3  2  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    1.2000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    2.4000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  2  0
  2  3  1  0
M  CHG  2   2   1   3  -1
M  END
)";

} // namespace

int main()
{
    try {
        std::istringstream in(OZONE_FORMATION);
        tavelo::Reaction reaction;
        tavelo::MdlRxnfileReader().read_reaction(in, reaction, false, 0);
        std::cout << reaction.tavelo_string() << '\n' << reaction.tavelo_short_key() << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
