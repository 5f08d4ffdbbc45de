// The forward road on one input, as the tool runs it: the first line picks the
// reader, then the identifier, its auxiliary information and the three keys.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "lib/reaction.h"
#include "parsers/input_kind.h"
#include "parsers/mdl_rdfile_reader.h"
#include "parsers/mdl_rxnfile_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    tavelo::Reaction reaction;
    try {
        const tavelo::InputKind kind = tavelo::input_kind_of_first_line(in, "std::istream");
        in.clear();
        in.seekg(0);
        // An identifier, which the tool would turn back into a file, goes to
        // the RD reader here, which refuses it.
        if (kind == tavelo::InputKind::Rxn)
            tavelo::MdlRxnfileReader().read_reaction(in, reaction, false, 0);
        else
            tavelo::MdlRDfileReader().read_reaction(in, reaction, false, 0);
        reaction.tavelo_string();
        reaction.tavelo_auxinfo();
        reaction.tavelo_long_key();
        reaction.tavelo_short_key();
        reaction.tavelo_web_key();
    } catch (const std::exception&) {
    }
    return 0;
}
