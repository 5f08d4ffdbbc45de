#include "parsers/mdl_rdfile_reader.h"

#include <exception>

#include "lib/string_conversion.h"
#include "lib/tavelo_logger.h"
#include "lib/text_helpers.h"
#include "parsers/mdl_molfile_reader.h"
#include "parsers/mdl_rxnfile_reader.h"

namespace tavelo {

namespace {

// How many lines may precede the reaction record, its "$RFMT" line included.
constexpr int MAX_RECORD_SEARCH_LINES = 1001;

// A keyword marks a molecule only right after a colon, as in a data field
// path like RXN:VARIATION(1):REACTANT(1).
void prepare_keywords(std::vector<std::string>& keywords)
{
    for (std::string& keyword : keywords)
        if (!keyword.empty() && keyword[0] != ':')
            keyword.insert(keyword.begin(), ':');
}

bool starts_record(const std::string& line)
{
    return starts_with(line, MDL_RDTAG_RFMT);
}

// The first parenthesised number of a data field path; -1 when there is
// none or it does not convert, which fixes no variation.
int variation_number(const std::string& upper_line)
{
    const std::string::size_type open = upper_line.find('(');
    if (open == std::string::npos)
        return -1;
    const std::string::size_type close = upper_line.find(')', open + 1);
    if (close == std::string::npos)
        return -1;
    try {
        return str2int(upper_line.substr(open + 1, close - open - 1), true);
    } catch (const std::exception&) {
        return -1;
    }
}

bool has_equal_key(const std::string& key, const ComponentList& components)
{
    for (ReactionComponent* component : components)
        if (component->inchi_key() == key)
            return true;
    return false;
}

} // namespace

MdlRDfileReader::MdlRDfileReader()
    : ReactionFileReader("RD"), m_keywords {"REACTANT", "PRODUCT", "EDUCT", "REAKTANT", "PRODUKT"}
{
    prepare_keywords(m_keywords);
}

MdlRDfileReader::MdlRDfileReader(const std::vector<std::string>& keywords)
    : ReactionFileReader("RD"), m_keywords(keywords)
{
    prepare_keywords(m_keywords);
}

bool MdlRDfileReader::is_keyword_marked(const std::string& upper_line) const
{
    for (const std::string& keyword : m_keywords)
        if (upper_line.find(keyword) != std::string::npos)
            return true;
    return false;
}

void MdlRDfileReader::read_reaction_from_stream(std::istream& stream, Reaction& reaction, bool force_equilibrium)
{
    try {
        for (int tested = 1;; ++tested) {
            get_next_line(stream);
            if (starts_record(m_line))
                break;
            if (tested == MAX_RECORD_SEARCH_LINES)
                throw MdlRDfileReaderError("RD file section must contain an '" + MDL_RDTAG_RFMT + "' line.");
        }

        {
            MdlRxnfileReader rxn_reader;
            rxn_reader.read_reaction(stream, reaction, force_equilibrium, m_line_number);
            m_line_number = rxn_reader.line_number();
        }

        // The RXN reader read into its own buffer, so m_line is still "$RFMT".
        std::string previous_line = m_line;
        bool variation_fixed = false;
        int variation = 0;
        while (!stream.fail() && !stream.eof()) {
            get_next_line(stream);
            if (starts_record(m_line))
                break;
            if (m_line == MDL_RDLINE_MFMT) {
                const std::string upper = uppercase(previous_line);
                const int number = variation_number(upper);
                if (number != -1) {
                    if (!variation_fixed) {
                        variation = number;
                        variation_fixed = true;
                    } else if (number != variation) {
                        break;
                    }
                }
                read_agent(stream, reaction, is_keyword_marked(upper));
            }
            previous_line = m_line;
        }

        if (force_equilibrium)
            reaction.set_directionality(DIRECTIONALITY_EQUILIBRIUM);
    } catch (const std::exception& e) {
        throw_error(e);
    }
}

void MdlRDfileReader::read_agent(std::istream& stream, Reaction& reaction, bool keyword_marked)
{
    ReactionComponent* agent = reaction.add_agent();
    {
        MdlMolfileReader molfile_reader(default_warning_logger());
        molfile_reader.read_molecule(stream, *agent, m_line_number);
        m_line_number = molfile_reader.line_number();
    }
    // Only a molecule that the record names as reactant or product is
    // compared, so unmarked agents cost no InChI computation.
    if (!keyword_marked)
        return;
    const std::string& key = agent->inchi_key();
    if (has_equal_key(key, reaction.reactants()) || has_equal_key(key, reaction.products()))
        reaction.delete_agent(agent);
}

} // namespace tavelo
