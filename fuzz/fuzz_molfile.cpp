// Any input: the molfile reader either fills the component or throws its own error.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "lib/reaction_component.h"
#include "lib/tavelo_logger.h"
#include "parsers/mdl_molfile_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tavelo::TaveloLogger logger;
    tavelo::MdlMolfileReader reader(logger);
    tavelo::ReactionComponent component;
    try {
        reader.read_molecule(in, component, 0);
    } catch (const tavelo::MdlMolfileReaderError&) {
    }
    return 0;
}
