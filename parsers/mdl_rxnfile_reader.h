#ifndef TAVELO_PARSERS_MDL_RXNFILE_READER_H
#define TAVELO_PARSERS_MDL_RXNFILE_READER_H

#include <istream>
#include <string>

#include "lib/reaction.h"
#include "parsers/generic_line_reader.h"
#include "parsers/mdl_tags.h"

namespace tavelo {

// Reads an MDL RXN file's reactants and products into a Reaction.
class MdlRxnfileReader : public GenericLineReader<MdlRxnfileReaderError> {
public:
    MdlRxnfileReader() = default;

    // start_line is the number of the line before "$RXN".
    void read_reaction(const std::string& filename, Reaction& reaction, bool force_equilibrium, int start_line);
    // Messages name the stream "std::istream".
    void read_reaction(std::istream& stream, Reaction& reaction, bool force_equilibrium, int start_line);
    // Reads from the stream's current position; messages name input_name.
    void read_reaction(std::istream& stream, const std::string& input_name, Reaction& reaction, bool force_equilibrium,
                       int start_line);

    // The number of the last line consumed by the last read.
    int line_number() const { return m_line_number; }

private:
    void read_reaction_from_stream(std::istream& stream, Reaction& reaction, bool force_equilibrium);
};

} // namespace tavelo

#endif
