#include "parsers/reader_errors.h"

namespace tavelo {

// Out-of-line destructors anchor the classes' type information in the library.
MdlMolfileReaderError::~MdlMolfileReaderError() = default;
MdlRxnfileReaderError::~MdlRxnfileReaderError() = default;
MdlRDfileReaderError::~MdlRDfileReaderError() = default;

} // namespace tavelo
