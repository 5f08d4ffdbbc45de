#include "lib/text_check/auxinfo_layer_reader.h"

namespace tavelo::auxinfo_check {

void refuse_auxinfo(const std::string& reason)
{
    text_check::refuse_text(AUXINFO_TEXT, reason);
}

} // namespace tavelo::auxinfo_check
