#ifndef TAVELO_PARSERS_INPUT_KIND_H
#define TAVELO_PARSERS_INPUT_KIND_H

#include <istream>
#include <string>

namespace tavelo {

enum class InputKind { Rxn, Rd, Identifier };

// The first line decides what the input holds: the "$RXN" line an RXN
// file, the identifier's header an identifier, anything else an RD file.
// Reads one line from the stream's position and leaves the stream after it
// (failed when the input ended). A failed read throws InputReadError and a
// first line beyond the line bound LineTooLongError, both naming
// input_name: either would make the guess wrong.
InputKind input_kind_of_first_line(std::istream& input, const std::string& input_name);

} // namespace tavelo

#endif
