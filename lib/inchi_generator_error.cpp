#include "lib/inchi_generator_error.h"

namespace tavelo {

InChIGeneratorError::~InChIGeneratorError() = default;

InChIAuxInfoMismatchError::InChIAuxInfoMismatchError(const std::string& rebuilt_inchi)
    : InChIGeneratorError("AuxInfo does not belong to its InChI: it rebuilds " + rebuilt_inchi + "."),
      m_rebuilt_inchi(rebuilt_inchi)
{
}

InChIAuxInfoMismatchError::~InChIAuxInfoMismatchError() = default;

std::string InChIAuxInfoMismatchError::message_for(const std::string& component) const
{
    return "AuxInfo of " + component + " does not belong to its InChI: it rebuilds " + m_rebuilt_inchi + ".";
}

} // namespace tavelo
