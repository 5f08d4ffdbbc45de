#ifndef TAVELO_WRITERS_MDL_RXNFILE_WRITER_H
#define TAVELO_WRITERS_MDL_RXNFILE_WRITER_H

#include <ostream>
#include <stdexcept>
#include <string>

#include "lib/reaction.h"

namespace tavelo {

class MdlRxnfileWriterError : public std::runtime_error {
public:
    explicit MdlRxnfileWriterError(const std::string& message) : std::runtime_error(message) {}
    ~MdlRxnfileWriterError() override;
};

// Writes the reactants and products of a reaction as an MDL RXN file.
class MdlRxnfileWriter {
public:
    void write_reaction(const Reaction& reaction, std::ostream& stream);
};

} // namespace tavelo

#endif
