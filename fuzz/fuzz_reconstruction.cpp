// Identifier and auxiliary text in, reconstructed RXN or RD file out: every
// failure must be one of the system's exceptions.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "lib/reaction.h"
#include "parsers/tavelo_reader.h"
#include "writers/mdl_rdfile_writer.h"
#include "writers/mdl_rxnfile_writer.h"

// Splits the bytes at the first line feed, rebuilds a reaction from both parts and writes it to a
// discarded string; anything thrown outside std::exception escapes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t line_feed = text.find('\n');
    const std::string identifier = text.substr(0, line_feed);
    // Later line feeds stay in the auxiliary text: "A\nB\nC" gives "A" and "B\nC". Without one,
    // the whole input is the identifier.
    const std::string auxinfo = line_feed == std::string::npos ? std::string() : text.substr(line_feed + 1);
    tavelo::Reaction reaction;
    try {
        tavelo::TaveloReader().split_into_reaction(identifier, auxinfo, reaction, nullptr);
        std::ostringstream out;
        // The same choice as the command-line tool makes when neither format is forced.
        if (reaction.agents().empty())
            tavelo::MdlRxnfileWriter().write_reaction(reaction, out);
        else
            tavelo::MdlRDfileWriter().write_reaction(reaction, out);
    } catch (const std::exception&) {
    }
    return 0;
}
