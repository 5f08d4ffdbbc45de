#ifndef TAVELO_PARSERS_READER_ERRORS_H
#define TAVELO_PARSERS_READER_ERRORS_H

#include <stdexcept>
#include <string>

namespace tavelo {

// The errors of the three MDL readers; each reaches the caller with the
// reader's position prefix.
class MdlMolfileReaderError : public std::runtime_error {
public:
    explicit MdlMolfileReaderError(const std::string& message) : std::runtime_error(message) { }
    ~MdlMolfileReaderError() override;
};

class MdlRxnfileReaderError : public std::runtime_error {
public:
    explicit MdlRxnfileReaderError(const std::string& message) : std::runtime_error(message) { }
    ~MdlRxnfileReaderError() override;
};

class MdlRDfileReaderError : public std::runtime_error {
public:
    explicit MdlRDfileReaderError(const std::string& message) : std::runtime_error(message) { }
    ~MdlRDfileReaderError() override;
};

} // namespace tavelo

#endif
