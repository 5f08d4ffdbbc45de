/*
 * Turns structure records into InChI strings and keys, and InChI strings or AuxInfo back into
 * molfiles, all through the InChI library. An InChI comes from a single GetINCHI call, while a key
 * for a record with atoms runs the step-wise generator and then hashes its output. Both key
 * functions write into one process-wide state, so their calls must not overlap. The converter
 * instead owns its library records, which live until the next conversion or its destruction, so
 * that the InChI can be rebuilt from them after to_molfile. Library return codes pass through two
 * check functions that turn failures into exceptions.
 */
#include "lib/inchi_generator.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/inchi_call_state.h"
#include "lib/inchi_input.h"
#include "lib/inchi_input_check.h"
#include "lib/molfile_fit.h"
#include "lib/string_conversion.h"
#include "lib/tavelo_constants.h"
#include "lib/text_check/inchi_text_check.h"

namespace tavelo {

// Has the shape of the other results of to_molfile: an empty name line first and no "$$$$" line
// last. Its counts line gives zero atoms and zero bonds.
const std::string NO_STRUCTURE_MOLFILE = "\n  InChIV10\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n";

namespace {

// What the InChI library needs kept for the whole run.
struct InChILibState {
    // Null means not created yet, or already destroyed at exit.
    INCHIGEN_HANDLE handle;
    // Carried from each generator step to the next, as is output, so both must stay in place until
    // the reset.
    INCHIGEN_DATA work;
    inchi_Output output;
    // An InChIKey has 27 characters, so it fits with its terminating zero.
    char key[32];
    // Room for 64 hexadecimal digits and a terminating zero; the calls here pass 0 for both extra
    // hashes, so these are not asked for.
    char extra_hash1[65];
    char extra_hash2[65];
};

InChILibState inchi_lib_state; // zero-initialised before anything runs

void destroy_inchi_generator()
{
    if (inchi_lib_state.handle != nullptr)
        lib_INCHIGEN_Destroy(inchi_lib_state.handle);
    inchi_lib_state.handle = nullptr;
}

// Registers the exit handler during static initialisation.
struct InChILibStateRegistration {
    InChILibStateRegistration()
    {
        inchi_lib_state.handle = nullptr;
        std::atexit(destroy_inchi_generator);
    }
};
// Exists only for the side effect of its constructor.
const InChILibStateRegistration inchi_lib_state_registration;

// Creates the generator on first use and keeps it for the rest of the process. After a failure the
// handle is still null, so a later call tries again.
void ensure_inchi_generator()
{
    if (inchi_lib_state.handle == nullptr) {
        inchi_lib_state.handle = lib_INCHIGEN_Create();
        if (inchi_lib_state.handle == nullptr)
            throw InChIGeneratorError("InChI library: the InChI generator could not be created.");
    }
}

// Frees a GetINCHI output record on every way out of a scope.
class InChIOutputGuard {
public:
    // Holds a reference, so the record must outlive the guard and must be zeroed or filled by the
    // library before the guard ends.
    explicit InChIOutputGuard(inchi_Output& output) : m_output(output) { }
    ~InChIOutputGuard() { lib_FreeINCHI(&m_output); }
    InChIOutputGuard(const InChIOutputGuard&) = delete;
    InChIOutputGuard& operator=(const InChIOutputGuard&) = delete;

private:
    inchi_Output& m_output;
};

// Resets the step-wise generator on every way out of a scope.
class InChIGeneratorResetGuard {
public:
    InChIGeneratorResetGuard() = default;
    // Uses the shared handle without a check, so a guard may be made only after
    // ensure_inchi_generator has succeeded.
    ~InChIGeneratorResetGuard()
    {
        lib_INCHIGEN_Reset(inchi_lib_state.handle, &inchi_lib_state.work, &inchi_lib_state.output);
    }
    InChIGeneratorResetGuard(const InChIGeneratorResetGuard&) = delete;
    InChIGeneratorResetGuard& operator=(const InChIGeneratorResetGuard&) = delete;
};

// The standard InChI of a record, as the forward road computes it.
std::string standard_inchi_of(inchi_Input input)
{
    // Works on a by-value copy: to_molfile leaves the SD output option in its record, and with it
    // GetINCHI would return an SD record instead of an InChI. The arrays are still shared with the
    // caller, who keeps ownership.
    input.szOptions = nullptr;
    std::string inchi;
    std::string auxinfo;
    InChIGenerator().calculate_inchi(input, inchi, auxinfo);
    return inchi;
}

// Drops only the 0D stereo elements, and only in the copy; the caller's record keeps its pointer
// and can still free it. Atom coordinates stay as they are.
std::string standard_inchi_without_stereo(inchi_Input input)
{
    input.stereo0D = nullptr;
    input.num_stereo0D = 0;
    return standard_inchi_of(input);
}

} // namespace

// Fills both strings on success or warning and leaves them untouched when the library reports a
// failure.
void InChIGenerator::calculate_inchi(tagINCHI_Input& input, std::string& inchi, std::string& auxinfo)
{
    check_inchi_input(input);
    inchi_Output output {};
    int code;
    {
        InChIOutputGuard guard(output); // freed whatever the code
        code = lib_GetINCHI(&input, &output);
        if (code == inchi_Ret_OKAY || code == inchi_Ret_WARNING) {
            if (output.szInChI == nullptr)
                throw InChIGeneratorError("NULL string returned from successful GetINCHI call!");
            inchi.assign(output.szInChI);
            auxinfo.assign(output.szAuxInfo != nullptr ? output.szAuxInfo : "");
        }
    }
    // Runs after the guard's scope, so the library's output is already freed when this throws; the
    // results were copied before that.
    InChICallState::check_return_code(code);
}

// A warning counts as success, since an InChI exists then. A code outside the table, say 42, ends
// in the default branch, which puts the number in the message.
void InChICallState::check_return_code(int code)
{
    switch (code) {
    case inchi_Ret_OKAY:
    case inchi_Ret_WARNING:
        return;
    case inchi_Ret_ERROR:
        throw InChIGeneratorError("Error: no InChI has been created.");
    case inchi_Ret_FATAL:
        throw InChIGeneratorError("Severe error: no InChI has been created (typically, memory allocation failure).");
    case inchi_Ret_UNKNOWN:
        throw InChIGeneratorError("InChI library: Unknown program error.");
    case inchi_Ret_BUSY:
        throw InChIGeneratorError("Previuos call to InChI has not returned yet.");
    case inchi_Ret_EOF:
        throw InChIGeneratorError("InChI library: No structural data has been provided.");
    case inchi_Ret_SKIP:
        throw InChIGeneratorError("InChI library: Not used in InChI library (?)");
    default:
        throw InChIGeneratorError("Unexpected return code from InChI library (" + int2str(code) + ").");
    }
}

// Key codes are a separate set from the GetINCHI codes and must not go through check_return_code.
// Only INCHIKEY_OK returns.
void InChICallState::check_key_return_code(int code)
{
    switch (code) {
    case INCHIKEY_OK:
        return;
    case INCHIKEY_UNKNOWN_ERROR:
        throw InChIGeneratorError("InChI library (generating key): Unknown program error.");
    case INCHIKEY_EMPTY_INPUT:
        throw InChIGeneratorError("InChI library (generating key): Source string is empty.");
    case INCHIKEY_INVALID_INCHI_PREFIX:
        throw InChIGeneratorError("Invalid InChI prefix or invalid version.");
    case INCHIKEY_NOT_ENOUGH_MEMORY:
        throw InChIGeneratorError("InChI library (generating key): Not enough memory.");
    case INCHIKEY_INVALID_INCHI:
        throw InChIGeneratorError("Source InChI has invalid layout.");
    case INCHIKEY_INVALID_STD_INCHI:
        throw InChIGeneratorError("Source standard InChI has invalid layout.");
    default:
        throw InChIGeneratorError("Unexpected return code from InChI library when generating InChI key (" +
                                  int2str(code) + ").");
    }
}

// The steps must run in this order, as each builds on what the last left in the work data. The
// first failing code throws and skips the rest; the caller's reset guard then clears the half-done
// run.
void InChICallState::run_inchi_generation(tagINCHI_Input& input)
{
    InChILibState& s = inchi_lib_state;
    check_return_code(lib_INCHIGEN_Setup(s.handle, &s.work, &input));
    check_return_code(lib_INCHIGEN_DoNormalization(s.handle, &s.work));
    check_return_code(lib_INCHIGEN_DoCanonicalization(s.handle, &s.work));
    check_return_code(lib_INCHIGEN_DoSerialization(s.handle, &s.work, &s.output));
}

// Needs the InChI that serialization left in the shared output, so it runs after
// run_inchi_generation and before the reset.
void InChICallState::run_inchi_key_generation()
{
    InChILibState& s = inchi_lib_state;
    if (s.output.szInChI == nullptr)
        throw InChIGeneratorError("NULL string returned from successful GetINCHI call!");
    check_key_return_code(lib_GetINCHIKeyFromINCHI(s.output.szInChI, 0, 0, s.key, s.extra_hash1, s.extra_hash2));
}

std::string InChIGenerator::inchi_string2key(const std::string& inchi)
{
    InChILibState& s = inchi_lib_state;
    InChICallState::check_key_return_code(
        lib_GetINCHIKeyFromINCHI(inchi.c_str(), 0, 0, s.key, s.extra_hash1, s.extra_hash2));
    // Copied out at once, because the next key overwrites the shared buffer.
    return std::string(s.key);
}

std::string InChIGenerator::inchi_key(tagINCHI_Input& input)
{
    check_inchi_input(input);
    // The step-wise generator takes a record without atoms through every
    // step, then its reset reads memory it has freed. GetINCHI gives such a
    // record the empty structure's InChI.
    if (input.num_atoms <= 0) {
        std::string inchi, auxinfo;
        calculate_inchi(input, inchi, auxinfo);
        return inchi_string2key(inchi);
    }
    ensure_inchi_generator();
    InChIGeneratorResetGuard reset;
    InChICallState::run_inchi_generation(input);
    InChICallState::run_inchi_key_generation();
    // The return value is built before the reset guard's destructor runs.
    return std::string(inchi_lib_state.key);
}

InChIToStructureConverter::InChIToStructureConverter()
{
    // Zeroing comes first, so the destructor can free the records even if no conversion ever takes
    // place.
    reset();
    ensure_inchi_generator();
}

InChIToStructureConverter::~InChIToStructureConverter()
{
    free_inchi_structs();
}

// Only overwrites the records and frees nothing; whatever they own must go through
// free_inchi_structs first, or it leaks.
void InChIToStructureConverter::reset()
{
    std::memset(&m_inp_data, 0, sizeof m_inp_data);
    std::memset(&m_input, 0, sizeof m_input);
    std::memset(&m_output, 0, sizeof m_output);
    std::memset(&m_input_inchi, 0, sizeof m_input_inchi);
    std::memset(&m_output_struct, 0, sizeof m_output_struct);
}

void InChIToStructureConverter::free_inchi_structs()
{
    m_input.szOptions = nullptr; // points at a constant, not owned
    lib_Free_inchi_Input(&m_input);
    lib_FreeINCHI(&m_output);
    lib_FreeStructFromINCHI(&m_output_struct);
}

std::string InChIToStructureConverter::to_molfile(const std::string& inchi, const std::string& auxinfo)
{
    // A set pointer marks an earlier call, including one that threw midway, whose records may
    // still own memory.
    if (m_inp_data.pInp != nullptr) {
        free_inchi_structs();
        reset();
    }
    m_inp_data.pInp = &m_input;

    // A modifiable copy, because the library's calls take a non-const char pointer.
    std::string text(inchi);
    // Decided before the AuxInfo is looked at, so an AuxInfo given with this InChI is ignored.
    if (text == NOSTRUCT_INCHI)
        return NO_STRUCTURE_MOLFILE;

    // The library's parsers write outside their arrays on some malformed
    // texts, so they only get texts that pass our checks.
    if (!auxinfo.empty()) {
        check_auxinfo_for_conversion(auxinfo);
        text += '\n';
        text += auxinfo;
        // The parser gets the InChI and the AuxInfo as two lines of one text and fills m_input
        // through pInp.
        InChICallState::check_return_code(lib_Get_inchi_Input_FromAuxInfo(text.data(), 0, 0, &m_inp_data));
    } else {
        check_inchi_for_conversion(text);
        m_input_inchi.szInChI = text.data();
        m_input_inchi.szOptions = nullptr;
        const int code = lib_GetStructFromINCHI(&m_input_inchi, &m_output_struct);
        m_input_inchi.szInChI = nullptr; // lent for the call only
        // If this throws, the arrays still belong to m_output_struct and are freed from there.
        InChICallState::check_return_code(code);
        // Hand the arrays over to m_input so that they are freed exactly once.
        m_input.atom = m_output_struct.atom;
        m_input.num_atoms = m_output_struct.num_atoms;
        m_input.stereo0D = m_output_struct.stereo0D;
        m_input.num_stereo0D = m_output_struct.num_stereo0D;
        m_output_struct.atom = nullptr;
        m_output_struct.stereo0D = nullptr;
    }

    check_fits_molfile(m_input);
    // m_input keeps the library's arrays, freed with it.
    std::vector<inchi_Atom> explicit_atoms;
    // With an AuxInfo this is a shallow copy that shares the arrays of m_input. Otherwise
    // explicit_atoms is handed to the helper, and it is declared out here so that it lasts until
    // GetINCHI has returned.
    inchi_Input writable = auxinfo.empty() ? writable_without_coordinates(m_input, explicit_atoms) : m_input;
    check_counts_for_molfile(writable);
    m_input.szOptions = const_cast<char*>(INCHI_OPTION_OUTPUT_SDF);
    writable.szOptions = m_input.szOptions;
    check_inchi_input(writable);
    // With the SD output option set, szInChI holds an SD record rather than an InChI.
    InChICallState::check_return_code(lib_GetINCHI(&writable, &m_output));
    if (m_output.szInChI == nullptr)
        throw InChIGeneratorError("NULL string returned from successful GetINCHI call!");

    // Drop the library's title text but keep the line feed that ends it, so
    // the name line stays empty for the writer.
    const char* record = m_output.szInChI;
    const char* first_line_feed = std::strchr(record, '\n');
    // Starts at the line feed itself, so "title\nrest" becomes "\nrest". Without a line feed the
    // string is empty and the size test below refuses it.
    std::string molfile = first_line_feed != nullptr ? std::string(first_line_feed) : std::string();
    if (molfile.size() <= 4)
        throw InChIGeneratorError("Output from GetINCHI() is not recognized as an SD record.");
    // Four dollar signs and their line feed make 5 characters: a text of 105 keeps its first 100.
    // The size test above keeps the subtraction from wrapping round.
    molfile.erase(molfile.size() - 5); // the "$$$$" terminator line
    return molfile;
}

// Reads the record kept by the last to_molfile call, not the adapted copy that went to the writer,
// so it is meaningful only after that call.
std::string InChIToStructureConverter::rebuilt_inchi() const
{
    return standard_inchi_of(m_input);
}

std::string InChIToStructureConverter::rebuilt_inchi_without_stereo() const
{
    return standard_inchi_without_stereo(m_input);
}

} // namespace tavelo
