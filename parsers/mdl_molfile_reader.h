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
    // How a valence field beside alternating bonds is taken. A drawing's file
    // does not say which of them are double, so its reader refuses to guess.
    // A file that the InChI library wrote for a structure it rebuilt is read
    // back as the library's own molfile reader reads it: two alternating
    // bonds count as a single and a double bond (3), three as two single
    // bonds and a double one (4); any other number is refused all the same.
    enum class AlternatingBondValence { refuse, as_inchi_library };

    explicit MdlMolfileReader(TaveloLogger& logger,
                              AlternatingBondValence alternating = AlternatingBondValence::refuse)
        : m_logger(logger), m_alternating(alternating)
    {
    }

    // start_line is the number of the line before the molecule's first line.
    void read_molecule(const std::string& filename, ReactionComponent& component, int start_line);
    void read_molecule(std::istream& stream, ReactionComponent& component, int start_line);

    // The number of the last line consumed by the last read.
    int line_number() const { return m_line_number; }

private:
    void read_molecule_from_stream(std::istream& stream, ReactionComponent& component);
    void read_V2000_molecule_from_stream(int atom_count, int bond_count, bool chiral_flag, bool version_flag,
                                         int property_line_count, std::istream& stream, ReactionComponent& component);
    void read_V3000_molecule_from_stream(bool chiral_flag, std::istream& stream, ReactionComponent& component);

    // The charge list, isotope list and valence requests of one read.
    struct AtomBlock;

    // Reads count lines that must come from the input and hands each to
    // read_line with its index from 0; a failure on a line is reported at
    // that line as "<kind> (<message>)".
    template <typename ReadLine>
    void read_record_lines(std::istream& stream, int count, const char* kind, ReadLine read_line);

    // A molfile of one placeholder atom stands for a component without
    // structure: it is passed over up to "M  END" and the component gets no
    // atoms. Otherwise the look-ahead line is read again as the first atom.
    template <typename SymbolOf>
    bool skip_placeholder_molecule(std::istream& stream, int atom_count, bool chiral_flag, ReactionComponent& component,
                                   SymbolOf symbol_of);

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

    void read_V2000_atom_line(int index, AtomBlock& atoms, tagINCHI_Input& input);
    void read_V2000_bond_line(tagINCHI_Input& input);
    void read_V2000_properties(std::istream& stream, bool version_flag, int property_line_count, AtomBlock& atoms,
                               ReactionComponent& component);

    void read_V3000_atom_line(int number, std::string& token, AtomBlock& atoms, tagINCHI_Input& input);
    void read_V3000_bond_line(int number, std::string& token, tagINCHI_Input& input);
    void skip_V3000_blocks(std::istream& stream);

    // Bonds may follow the atom that asks for a valence, so this comes last.
    // With report_at_atom_line a refusal names the atom line that asked, as
    // "Invalid atom (...)"; otherwise it names the line where the read stands.
    void apply_valence_requests(const AtomBlock& atoms, tagINCHI_Input& input, bool report_at_atom_line);

    TaveloLogger& m_logger;
    AlternatingBondValence m_alternating;
};

} // namespace tavelo

#endif
