#ifndef TAVELO_PARSERS_MDL_RXNFILE_READER_H
#define TAVELO_PARSERS_MDL_RXNFILE_READER_H

#include <istream>
#include <string>

#include "lib/reaction.h"
#include "parsers/mdl_tags.h"
#include "parsers/reaction_file_reader.h"

namespace tavelo {

// Reads an MDL RXN file's reactants and products into a Reaction.
// The read_reaction entry points take start_line as the number of the line
// before "$RXN".
class MdlRxnfileReader : public ReactionFileReader<MdlRxnfileReaderError> {
public:
    MdlRxnfileReader() : ReactionFileReader("RXN") { }

    // The number of the last line consumed by the last read.
    int line_number() const { return m_line_number; }

private:
    void read_reaction_from_stream(std::istream& stream, Reaction& reaction, bool force_equilibrium) override;
};

} // namespace tavelo

#endif
