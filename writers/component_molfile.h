#ifndef TAVELO_WRITERS_COMPONENT_MOLFILE_H
#define TAVELO_WRITERS_COMPONENT_MOLFILE_H

#include <cstddef>
#include <string>

#include "lib/inchi_generator.h"
#include "lib/reaction_component.h"

namespace tavelo {

// The molfile of a component as the converter writes it, once it has been
// read back through the molfile reader and gives the component's InChI
// again: exactly when it was rebuilt from an AuxInfo, stereo aside when from
// the InChI alone (no coordinates, no stereo). Throws InChIGeneratorError
// naming the component by its role and number ("reactant 1") for a file
// that does not read back, for a structure that a molfile cannot hold and
// for an AuxInfo that rebuilds another molecule; every other failure of the
// converter passes unchanged.
std::string component_molfile(InChIToStructureConverter& converter, ReactionComponent& component, const char* role,
                              std::size_t number);

// The same for a component given by its InChI and AuxInfo (empty for none),
// named by name.
std::string component_molfile(InChIToStructureConverter& converter, const std::string& inchi,
                              const std::string& auxinfo, const std::string& name);

} // namespace tavelo

#endif
