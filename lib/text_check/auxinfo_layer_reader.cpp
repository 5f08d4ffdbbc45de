#include "lib/text_check/auxinfo_layer_reader.h"

#include "lib/inchi_generator_error.h"

namespace tavelo::auxinfo_check {

void refuse_auxinfo(const std::string& reason)
{
    throw InChIGeneratorError("AuxInfo not accepted for structure conversion: " + reason + ".");
}

} // namespace tavelo::auxinfo_check
