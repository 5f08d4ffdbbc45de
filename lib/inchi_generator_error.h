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

// An AuxInfo that rebuilds a structure whose standard InChI is not the one it
// came with: it belongs to another molecule.
class InChIAuxInfoMismatchError : public InChIGeneratorError {
public:
    explicit InChIAuxInfoMismatchError(const std::string& rebuilt_inchi);
    ~InChIAuxInfoMismatchError() override;

    // The message naming the component, such as "reactant 1".
    std::string message_for(const std::string& component) const;

private:
    std::string m_rebuilt_inchi;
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
