#include "lib/tavelo_error.h"

namespace tavelo {

// Out-of-line destructor anchors the class's type information in the library.
TaveloError::~TaveloError() = default;

} // namespace tavelo
