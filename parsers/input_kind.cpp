#include "parsers/input_kind.h"

#include "lib/input_errors.h"
#include "lib/tavelo_constants.h"
#include "lib/text_helpers.h"
#include "parsers/mdl_tags.h"

namespace tavelo {

InputKind input_kind_of_first_line(std::istream& input, const std::string& input_name)
{
    std::string first_line;
    try {
        tavelo_getline(input, first_line);
    } catch (const InputReadError& e) {
        throw InputReadError(input_name, e.error_number());
    } catch (const LineTooLongError&) {
        throw LineTooLongError(input_name, 1);
    }
    if (first_line == MDL_TAG_RXN_BEGIN)
        return InputKind::Rxn;
    if (starts_with(first_line, TAVELO_STD_HEADER))
        return InputKind::Identifier;
    return InputKind::Rd;
}

} // namespace tavelo
