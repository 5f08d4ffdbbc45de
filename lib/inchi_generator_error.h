#ifndef TAVELO_LIB_INCHI_GENERATOR_ERROR_H
#define TAVELO_LIB_INCHI_GENERATOR_ERROR_H

#include <stdexcept>
#include <string>

namespace tavelo {

// Every failure the InChI library reports, and the converter's checks of
// the library's output.
class InChIGeneratorError : public std::runtime_error {
public:
    explicit InChIGeneratorError(const std::string& message) : std::runtime_error(message) { }
    ~InChIGeneratorError() override;
};

// A refusal of our own checks of an identifier's structure on its way to a
// molfile, worded as its subject and the rest, so that the writers can name
// the component after the subject: "AuxInfo of reactant 1 not accepted for
// structure conversion: ...", "Atom 1 (Na) of reactant 1 carries ...".
class InChIConversionRefusal : public InChIGeneratorError {
public:
    InChIConversionRefusal(const std::string& subject, const std::string& rest);
    ~InChIConversionRefusal() override;

    // The message naming the component, such as "reactant 1".
    std::string message_for(const std::string& component) const;

private:
    std::string m_subject;
    std::string m_rest;
};

// A structure that a V2000 molfile cannot hold as it is: written all the
// same, the file would read back as another molecule, or not at all.
class InChIMolfileFitError : public InChIGeneratorError {
public:
    explicit InChIMolfileFitError(const std::string& cause);
    ~InChIMolfileFitError() override;

    // The message naming the component, such as "reactant 1".
    std::string message_for(const std::string& component) const;

private:
    std::string m_cause;
};

} // namespace tavelo

#endif
