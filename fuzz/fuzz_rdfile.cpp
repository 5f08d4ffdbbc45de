// Any input: the RD reader either fills the reaction or throws its own error.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "lib/reaction.h"
#include "parsers/mdl_rdfile_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tavelo::Reaction reaction;
    tavelo::MdlRDfileReader reader;
    try {
        reader.read_reaction(in, reaction, false, 0);
    } catch (const tavelo::MdlRDfileReaderError&) {
    }
    return 0;
}
