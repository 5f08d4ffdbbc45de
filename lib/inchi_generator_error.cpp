/*
 * Builds the two-part messages of the conversion errors, so that a component's name can be added
 * after the throw without parsing the finished text.
 */
#include "lib/inchi_generator_error.h"

namespace tavelo {

InChIGeneratorError::~InChIGeneratorError() = default;

// The parts are joined as they are, so rest must bring its own leading space or punctuation.
InChIConversionRefusal::InChIConversionRefusal(const std::string& subject, const std::string& rest)
    : InChIGeneratorError(subject + rest), m_subject(subject), m_rest(rest)
{
}

InChIConversionRefusal::~InChIConversionRefusal() = default;

std::string InChIConversionRefusal::message_for(const std::string& component) const
{
    return m_subject + " of " + component + m_rest;
}

// The cause comes without a final period, since both messages add one.
InChIMolfileFitError::InChIMolfileFitError(const std::string& cause)
    : InChIGeneratorError("A V2000 molfile cannot hold this structure: " + cause + "."), m_cause(cause)
{
}

InChIMolfileFitError::~InChIMolfileFitError() = default;

std::string InChIMolfileFitError::message_for(const std::string& component) const
{
    return "The molfile of " + component + " cannot hold its structure: " + m_cause + ".";
}

} // namespace tavelo
