#include "writers/component_molfile.h"

namespace tavelo {

std::string component_molfile(InChIToStructureConverter& converter, ReactionComponent& component, const char* role,
                              std::size_t number)
{
    try {
        return converter.to_molfile(component.inchi_string(), component.inchi_auxinfo());
    } catch (const InChIAuxInfoMismatchError& error) {
        throw InChIGeneratorError(error.message_for(role + (' ' + std::to_string(number))));
    }
}

} // namespace tavelo
