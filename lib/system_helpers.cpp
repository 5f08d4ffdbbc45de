/*
 * Thin wrappers that add checks and cleanup to C library, C++ ABI and POSIX calls.
 */
#include "lib/system_helpers.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace tavelo {

void safe_strcpy(char* destination, unsigned long size, const char* source, unsigned long count)
{
    if (count > size) {
        throw std::runtime_error("safe_strcpy: Trying to copy " + std::to_string(count) +
                                 " bytes into a buffer of size " + std::to_string(size) + ".");
    }
    // Pads with zero bytes up to count when source is shorter, and writes no terminator when
    // source has count characters or more.
    std::strncpy(destination, source, count);
}

std::string demangled_class_name(std::string name)
{
    int status = 0;
    // The ABI call returns memory from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled)
        return std::string(demangled.get());
    return name;
}

void chdir(const char* path)
{
    // The leading :: selects the POSIX function; without it this function would call itself.
    if (::chdir(path) != 0)
        throw std::runtime_error(std::string("chdir() to ") + path + " failed.");
}

} // namespace tavelo
