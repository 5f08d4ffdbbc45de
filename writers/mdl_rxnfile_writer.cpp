#include "writers/mdl_rxnfile_writer.h"

#include <exception>

#include "lib/inchi_generator.h"
#include "lib/tavelo_constants.h"
#include "parsers/mdl_tags.h"
#include "writers/component_molfile.h"

namespace tavelo {

MdlRxnfileWriterError::~MdlRxnfileWriterError() = default;

namespace {

const std::string EQUILIBRIUM_COMMENT = "NOTE: Reaction is an equilibrium reaction.";

// A longer count runs into the next field, and no reader takes the file back.
void check_count_fits(std::size_t count, const char* what)
{
    if (count > static_cast<std::size_t>(MDL_RXN_MAX_COUNT))
        throw MdlRxnfileWriterError(too_many_for_rxn_count_line(count, what));
}

// A count right-aligned in three columns; check_counts_fit has bounded it.
void write_count(std::ostream& stream, std::size_t count)
{
    const std::string digits = std::to_string(count);
    if (digits.size() < 3)
        stream.write("   ", static_cast<std::streamsize>(3 - digits.size()));
    stream << digits;
}

void write_components(std::ostream& stream, const ComponentList& components, const char* name, const char* group_member,
                      InChIToStructureConverter& converter)
{
    std::size_t number = 0;
    for (ReactionComponent* component : components) {
        stream << MDL_TAG_RXN_COMPONENT_START << '\n';
        ++number;
        const std::string molfile = component_molfile(converter, *component, group_member, number);
        // The molfile starts with the line feed of its empty name line.
        stream << name << number << molfile;
    }
}

} // namespace

void MdlRxnfileWriter::check_counts_fit(const Reaction& reaction)
{
    check_count_fits(reaction.reactants().size(), "reactants");
    check_count_fits(reaction.products().size(), "products");
}

void MdlRxnfileWriter::write_reaction(const Reaction& reaction, std::ostream& stream)
{
    // Before the first line, so that no part of a file we cannot finish goes out.
    check_counts_fit(reaction);
    try {
        stream << MDL_TAG_RXN_BEGIN << "\n\n      " << TAVELO_IDENTIFIER << '\n';
        if (reaction.directionality() == DIRECTIONALITY_EQUILIBRIUM)
            stream << EQUILIBRIUM_COMMENT;
        stream << '\n';
        write_count(stream, reaction.reactants().size());
        write_count(stream, reaction.products().size());
        stream << '\n';

        InChIToStructureConverter converter;
        write_components(stream, reaction.reactants(), "Reactant", "reactant", converter);
        write_components(stream, reaction.products(), "Product", "product", converter);
    } catch (const std::exception& error) {
        // The converter is gone by now, and with it what the library returned.
        throw MdlRxnfileWriterError(error.what());
    }
}

} // namespace tavelo
