#ifndef TAVELO_PARSERS_MDL_RDFILE_READER_H
#define TAVELO_PARSERS_MDL_RDFILE_READER_H

#include <istream>
#include <string>
#include <vector>

#include "lib/reaction.h"
#include "parsers/generic_line_reader.h"
#include "parsers/mdl_tags.h"

namespace tavelo {

// Reads the first reaction record of an MDL RD file; the molecules of the
// record's first variation become agents.
class MdlRDfileReader : public GenericLineReader<MdlRDfileReaderError> {
public:
    MdlRDfileReader();
    explicit MdlRDfileReader(const std::vector<std::string>& keywords);

    void read_reaction(const std::string& filename, Reaction& reaction, bool force_equilibrium, int start_line);
    // Messages name the stream "std::istream".
    void read_reaction(std::istream& stream, Reaction& reaction, bool force_equilibrium, int start_line);
    // Reads from the stream's current position; messages name input_name.
    void read_reaction(std::istream& stream, const std::string& input_name, Reaction& reaction, bool force_equilibrium,
                       int start_line);

private:
    void read_reaction_from_stream(std::istream& stream, Reaction& reaction, bool force_equilibrium);
    // Reads the molecule after a "$DATUM $MFMT" line as an agent; a marked
    // one is dropped again when it repeats a reactant or product.
    void read_agent(std::istream& stream, Reaction& reaction, bool keyword_marked);
    bool is_keyword_marked(const std::string& upper_line) const;

    std::vector<std::string> m_keywords;
};

} // namespace tavelo

#endif
