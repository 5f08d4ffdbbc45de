#ifndef TAVELO_PARSERS_MDL_RDFILE_READER_H
#define TAVELO_PARSERS_MDL_RDFILE_READER_H

#include <istream>
#include <string>
#include <vector>

#include "lib/reaction.h"
#include "parsers/mdl_tags.h"
#include "parsers/reaction_file_reader.h"

namespace tavelo {

// Reads the first reaction record of an MDL RD file; the molecules of the
// record's first variation become agents.
class MdlRDfileReader : public ReactionFileReader<MdlRDfileReaderError> {
public:
    MdlRDfileReader();
    explicit MdlRDfileReader(const std::vector<std::string>& keywords);

private:
    void read_reaction_from_stream(std::istream& stream, Reaction& reaction, bool force_equilibrium) override;
    // Reads the molecule after a "$DATUM $MFMT" line as an agent; a marked
    // one is dropped again when it repeats a reactant or product.
    void read_agent(std::istream& stream, Reaction& reaction, bool keyword_marked);
    bool is_keyword_marked(const std::string& upper_line) const;

    std::vector<std::string> m_keywords;
};

} // namespace tavelo

#endif
