#ifndef TAVELO_PARSERS_MDL_MOLFILE_READER_H
#define TAVELO_PARSERS_MDL_MOLFILE_READER_H

#include <istream>
#include <string>

#include "lib/reaction_component.h"
#include "lib/tavelo_logger.h"
#include "parsers/generic_line_reader.h"

namespace tavelo {

// Reads one MDL molfile (V2000 or V3000) into a ReactionComponent. Every
// failure leaves as MdlMolfileReaderError with the position prefix.
class MdlMolfileReader : public GenericLineReader<MdlMolfileReaderError> {
public:
    explicit MdlMolfileReader(TaveloLogger& logger) : m_logger(logger) {}

    // start_line is the number of the line before the molecule's first line.
    void read_molecule(const std::string& filename, ReactionComponent& component, int start_line);
    void read_molecule(std::istream& stream, ReactionComponent& component, int start_line);

    // The number of the last line consumed by the last read.
    int line_number() const { return m_line_number; }

private:
    void read_molecule_from_stream(std::istream& stream, ReactionComponent& component);
    void read_V2000_molecule_from_stream(int atom_count, int bond_count, bool chiral_flag, bool version_flag,
                                         int property_line_count, std::istream& stream,
                                         ReactionComponent& component);
    void read_V3000_molecule_from_stream(bool chiral_flag, std::istream& stream, ReactionComponent& component);

    // Where the placeholder look-ahead started, so that an ordinary atom line
    // is read again and counted once.
    struct LookAheadMark {
        std::streampos position;
        int line_number = 0;
        bool at_end = false;
    };
    LookAheadMark mark_look_ahead(std::istream& stream);
    void return_to(std::istream& stream, const LookAheadMark& mark);
    // Reads lines until one is exactly "M  END", the current line first.
    void skip_to_molfile_end(std::istream& stream);

    TaveloLogger& m_logger;
};

} // namespace tavelo

#endif
