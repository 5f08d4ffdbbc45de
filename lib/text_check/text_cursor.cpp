#include "lib/text_check/text_cursor.h"

#include "lib/inchi_generator_error.h"

namespace tavelo::text_check {

void refuse_text(const TextKind& kind, const std::string& reason)
{
    // Split at the text's name, so that the writers can name the component
    // after it: "AuxInfo of reactant 1 not accepted ...".
    throw InChIConversionRefusal(kind.name, " not accepted for structure conversion: " + reason + ".");
}

} // namespace tavelo::text_check
