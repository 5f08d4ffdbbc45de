#include "lib/text_check/text_cursor.h"

#include "lib/inchi_generator_error.h"

namespace tavelo::text_check {

void refuse_text(const TextKind& kind, const std::string& reason)
{
    throw InChIGeneratorError(std::string(kind.name) + " not accepted for structure conversion: " + reason + ".");
}

} // namespace tavelo::text_check
