#ifndef TAVELO_LIB_INCHI_CALL_STATE_H
#define TAVELO_LIB_INCHI_CALL_STATE_H

#include <inchi_api.h>

namespace tavelo {

// Maps InChI library return codes to success or InChIGeneratorError, and runs
// the step-wise generator on the process-wide state. Internal to the InChI
// binding; declared here so the code tables can be tested one by one.
class InChICallState {
public:
    // Codes of GetINCHI, the generator steps and the converter's calls.
    static void check_return_code(int code);
    // Codes of GetINCHIKeyFromINCHI.
    static void check_key_return_code(int code);
    static void run_inchi_generation(tagINCHI_Input& input);
    static void run_inchi_key_generation();
};

} // namespace tavelo

#endif
