#include "writers/mdl_rdfile_writer.h"

#include <ctime>
#include <exception>

#include "lib/inchi_generator.h"
#include "parsers/mdl_tags.h"
#include "writers/component_molfile.h"
#include "writers/mdl_rxnfile_writer.h"

namespace tavelo {

MdlRDfileWriterError::~MdlRDfileWriterError() = default;

namespace {

// The local date and time, such as "07/04/2011 14:05:09", or "N/A".
std::string rdfile_timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    char buffer[200] = {};
    if (localtime_r(&now, &local) == nullptr || std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &local) == 0)
        return "N/A";
    return buffer;
}

} // namespace

void MdlRDfileWriter::write_reaction(const Reaction& reaction, std::ostream& stream)
{
    try {
        // Before the first line: the RXN block must not fail half-way into the record.
        MdlRxnfileWriter::check_counts_fit(reaction);
        stream << MDL_RDFILE_IDENTIFIER << '\n';
        stream << MDL_RDTAG_DATM << ' ' << rdfile_timestamp() << '\n';
        stream << MDL_RDTAG_RFMT << '\n';
        MdlRxnfileWriter().write_reaction(reaction, stream);

        InChIToStructureConverter converter;
        std::size_t number = 0;
        for (ReactionComponent* agent : reaction.agents()) {
            ++number;
            stream << MDL_RDTAG_DTYPE << " RXN:AGENTS(1):MOLECULES(" << number << "):MOLSTRUCTURE\n";
            stream << MDL_RDLINE_MFMT << '\n';
            const std::string molfile = component_molfile(converter, *agent, "agent", number);
            stream << "Agent" << number << molfile;
        }
    } catch (const std::exception& error) {
        // The RXN writer's error arrives with the converter's message unchanged.
        throw MdlRDfileWriterError(error.what());
    }
}

} // namespace tavelo
