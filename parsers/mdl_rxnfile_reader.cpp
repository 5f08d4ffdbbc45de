/*
 * Parses a reaction in one forward pass: the "$RXN" line, three lines passed over, a count line,
 * then a "$MOL" block for each reactant and after those one for each product. One MdlMolfileReader
 * reads the molecules from the same stream, so each block starts where the previous molecule
 * ended. A std::exception raised on the way, the molfile reader's included, is handed to
 * throw_error.
 */
#include "parsers/mdl_rxnfile_reader.h"

#include <exception>

#include "lib/string_conversion.h"
#include "lib/tavelo_logger.h"
#include "parsers/mdl_molfile_reader.h"

namespace tavelo {

void MdlRxnfileReader::read_reaction_from_stream(std::istream& stream, Reaction& reaction, bool force_equilibrium)
{
    try {
        get_next_line(stream);
        if (m_line != MDL_TAG_RXN_BEGIN)
            throw MdlRxnfileReaderError("RXN files must begin with a '" + MDL_TAG_RXN_BEGIN + "' line.");
        for (int i = 0; i < 3; ++i)
            get_next_line(stream);

        get_next_line(stream);
        // The counts are two fixed fields of three columns: "  2  1" gives 2 reactants and 1
        // product. A nine-character line with a third count is refused.
        check(m_line.size() == 6, "Invalid component count line - must be 6 characters long.");
        const int reactant_count = str2int(m_line, 0, 3, true);
        const int product_count = str2int(m_line, 3, 3, true);
        // Negative counts would read no component and report an empty reaction.
        check_range(reactant_count, 0, MDL_RXN_MAX_COUNT, "Reactant count");
        check_range(product_count, 0, MDL_RXN_MAX_COUNT, "Product count");

        MdlMolfileReader molfile_reader(default_warning_logger());
        // Molfile positions are relative to their "$MOL" line; the molfile's
        // own line count is added afterwards so ours stays absolute.
        const auto read_component = [&](ReactionComponent* (Reaction::*add)()) {
            get_next_line(stream);
            if (m_line != MDL_TAG_RXN_COMPONENT_START)
                throw MdlRxnfileReaderError("Reaction components must be delimited by a '" +
                                            MDL_TAG_RXN_COMPONENT_START + "' line.");
            // The component joins the reaction before its molfile is read, so a failed read leaves
            // the components added so far in place.
            ReactionComponent* component = (reaction.*add)();
            molfile_reader.read_molecule(stream, *component, 0);
            add_lines(molfile_reader.line_number());
        };
        for (int i = 0; i < reactant_count; ++i)
            read_component(&Reaction::add_reactant);
        for (int i = 0; i < product_count; ++i)
            read_component(&Reaction::add_product);

        if (force_equilibrium)
            reaction.set_directionality(DIRECTIONALITY_EQUILIBRIUM);
    } catch (const std::exception& e) {
        throw_error(e);
    }
}

} // namespace tavelo
