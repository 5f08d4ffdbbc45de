#ifndef TAVELO_LIB_TAVELO_ERROR_H
#define TAVELO_LIB_TAVELO_ERROR_H

#include <stdexcept>
#include <string>

#include "lib/string_conversion.h"

namespace tavelo {

// Failures while the identifier and keys are built; base of TaveloReaderError.
class TaveloError : public std::runtime_error {
public:
    explicit TaveloError(const std::string& message) : std::runtime_error(message) { }
    ~TaveloError() override;
};

// Throws E with the message, unchanged, when the condition is false.
template <typename E>
void check(bool condition, const char* message)
{
    if (!condition)
        throw E(std::string(message));
}

// Throws E with "<label> out of range (<value>). Must be <min>..<max>."
// unless min <= value <= max.
template <typename E>
void check_range(int value, int min, int max, const char* label)
{
    if (value < min || value > max) {
        std::string message(label);
        message += " out of range (";
        message += int2str(value);
        message += "). Must be ";
        message += int2str(min);
        message += "..";
        message += int2str(max);
        message += ".";
        throw E(message);
    }
}

} // namespace tavelo

#endif
