#ifndef TAVELO_WRITERS_COMPONENT_MOLFILE_H
#define TAVELO_WRITERS_COMPONENT_MOLFILE_H

#include <cstddef>
#include <string>

#include "lib/inchi_generator.h"
#include "lib/reaction_component.h"

namespace tavelo {

// The molfile of a component as the converter writes it. An AuxInfo that
// rebuilds another molecule is refused with InChIGeneratorError naming the
// component by its role and number ("reactant 1"); every other failure of
// the converter passes unchanged.
std::string component_molfile(InChIToStructureConverter& converter, ReactionComponent& component, const char* role,
                              std::size_t number);

} // namespace tavelo

#endif
