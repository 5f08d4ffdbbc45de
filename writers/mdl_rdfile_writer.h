#ifndef TAVELO_WRITERS_MDL_RDFILE_WRITER_H
#define TAVELO_WRITERS_MDL_RDFILE_WRITER_H

#include <ostream>
#include <stdexcept>
#include <string>

#include "lib/reaction.h"

namespace tavelo {

class MdlRDfileWriterError : public std::runtime_error {
public:
    explicit MdlRDfileWriterError(const std::string& message) : std::runtime_error(message) { }
    ~MdlRDfileWriterError() override;
};

// Writes a reaction as an MDL RD file with one reaction record; the agents
// follow the RXN block as molecule data fields.
class MdlRDfileWriter {
public:
    void write_reaction(const Reaction& reaction, std::ostream& stream);
};

} // namespace tavelo

#endif
