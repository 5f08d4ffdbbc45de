/*
 * Words the read errors and recovers the errno behind an exception. The message text is built in
 * one place for each kind of failure, and the constructors reuse it.
 */
#include "lib/input_errors.h"

#include <cstring>
#include <ios>
#include <system_error>

#include "lib/text_helpers.h"

namespace tavelo {

ReadFailure::~ReadFailure() = default;

std::string ReadFailure::message_for(const std::string& input_name) const
{
    std::string message = "Cannot read from '" + input_name + "'";
    if (m_error_number != 0) {
        message += ": ";
        message += std::strerror(m_error_number);
    }
    message += '.';
    return message;
}

// The runtime_error base is initialised before the ReadFailure base, so a temporary ReadFailure
// has to word the message.
InputReadError::InputReadError(const std::string& input_name, int error_number)
    : std::runtime_error(ReadFailure(error_number).message_for(input_name)), ReadFailure(error_number)
{
}

InputReadError::~InputReadError() = default;

namespace {

std::string line_too_long()
{
    // Ends without a period so that a caller can put its own text around it.
    return "Line longer than " + std::to_string(MAX_LINE_LENGTH) + " characters";
}

} // namespace

LineTooLongError::LineTooLongError() : std::runtime_error(line_too_long()) { }

LineTooLongError::LineTooLongError(const std::string& input_name, int line_number)
    : std::runtime_error("Reading from '" + input_name + "', line " + std::to_string(line_number) + ": " +
                         line_too_long() + ".")
{
}

LineTooLongError::~LineTooLongError() = default;

int read_error_number(const std::exception& e, int errno_at_catch)
{
    if (const auto* failure = dynamic_cast<const std::system_error*>(&e)) {
        const std::error_code& code = failure->code();
        // Only these two categories hold system error numbers; a plain stream failure carries a
        // code of the iostream category, whose value would be misread as an errno.
        if (code.value() != 0 &&
            (code.category() == std::generic_category() || code.category() == std::system_category()))
            return code.value();
    }
    return errno_at_catch;
}

} // namespace tavelo
