/*
 * Sorts an input by one line: the RXN tag must match whole, the identifier header only as a
 * prefix.
 */
#include "parsers/input_kind.h"

#include "lib/tavelo_constants.h"
#include "lib/text_helpers.h"
#include "parsers/mdl_tags.h"

namespace tavelo {

InputKind input_kind_of_first_line(std::istream& input, const std::string& input_name)
{
    std::string first_line;
    tavelo_getline_of(input, input_name, 1, first_line);
    // The read has already dropped a trailing carriage return, so CR-LF files match too.
    if (first_line == MDL_TAG_RXN_BEGIN)
        return InputKind::Rxn;
    if (starts_with(first_line, TAVELO_STD_HEADER))
        return InputKind::Identifier;
    return InputKind::Rd;
}

} // namespace tavelo
