#include "lib/tavelo_error.h"

namespace tavelo {

// Out-of-line destructors anchor the classes' type information in the library.
TaveloError::~TaveloError() = default;
BadConversion::~BadConversion() = default;

} // namespace tavelo
