#ifndef TAVELO_LIB_SYSTEM_HELPERS_H
#define TAVELO_LIB_SYSTEM_HELPERS_H

#include <string>

namespace tavelo {

// Copies at most count bytes of source into a destination of size bytes
// (strncpy semantics). Throws std::runtime_error, copying nothing, when
// count exceeds size.
void safe_strcpy(char* destination, unsigned long size, const char* source, unsigned long count);

// The readable form of a runtime type name, or the name unchanged when it
// cannot be demangled.
std::string demangled_class_name(std::string name);

// Changes the working directory; throws std::runtime_error on failure.
void chdir(const char* path);

} // namespace tavelo

#endif
