#ifndef TAVELO_PARSERS_READER_ERRORS_H
#define TAVELO_PARSERS_READER_ERRORS_H

#include <stdexcept>
#include <string>

#include "lib/input_errors.h"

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

// A failed read, as reader E reports it: "Cannot read from '<name>':
// <reason>.", with no position, since the failure lies in the input and not
// at a place in the file. Being an E, it leaves the reader as every error
// does; being a ReadFailure, the next level out recognises it.
template <typename E>
class ReaderReadError : public E, public ReadFailure {
public:
    ReaderReadError(const std::string& input_name, const ReadFailure& failure)
        : E(failure.message_for(input_name)), ReadFailure(failure)
    {
    }
};

} // namespace tavelo

#endif
