#ifndef TAVELO_LIB_INPUT_ERRORS_H
#define TAVELO_LIB_INPUT_ERRORS_H

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tavelo {

// What a failed read of the input reported (its errno, 0 when unknown).
// Every error that carries a failed read has it as a base, so that each
// level of nested readers can tell a read error from a malformed file
// whatever the error's class, and never take it for the end of the input.
class ReadFailure {
public:
    explicit ReadFailure(int error_number) : m_error_number(error_number) { }
    ReadFailure(const ReadFailure&) = default;
    ReadFailure& operator=(const ReadFailure&) = default;
    virtual ~ReadFailure();

    int error_number() const { return m_error_number; }
    // "Cannot read from '<name>': <the system's reason>."
    std::string message_for(const std::string& input_name) const;

private:
    int m_error_number;
};

// A read of the input failed; the message names the input when the thrower
// knows it.
class InputReadError : public std::runtime_error, public ReadFailure {
public:
    InputReadError(const std::string& input_name, int error_number);
    ~InputReadError() override;
};

// A line reached the line bound without ending. The bare message is for a
// reader that adds its own position; the other names the input and line:
// "Reading from '<name>', line <n>: Line longer than <bound> characters."
class LineTooLongError : public std::runtime_error {
public:
    LineTooLongError();
    LineTooLongError(const std::string& input_name, int line_number);
    ~LineTooLongError() override;
};

// The errno of a failed read that a stream buffer reported by throwing e
// (the code it carries, or errno as the throw left it).
int read_error_number(const std::exception& e, int errno_at_catch);

} // namespace tavelo

#endif
