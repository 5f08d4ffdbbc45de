#ifndef TAVELO_LIB_INCHI_GENERATOR_H
#define TAVELO_LIB_INCHI_GENERATOR_H

#include <string>

#include <inchi_api.h>

#include "lib/inchi_generator_error.h"

namespace tavelo {

// Computes standard InChIs, AuxInfos and InChIKeys through the InChI library.
// Holds no data; the library and the key buffers are process-wide.
class InChIGenerator {
public:
    // Sets inchi and auxinfo from the library's output for return codes 0
    // and 1; leaves them untouched and throws InChIGeneratorError otherwise.
    void calculate_inchi(tagINCHI_Input& input, std::string& inchi, std::string& auxinfo);

    // The 27-character InChIKey of an InChI text.
    std::string inchi_string2key(const std::string& inchi);

    // The InChIKey of an input record, through the step-wise generator; a
    // record without atoms gets the key of the empty structure's InChI.
    std::string inchi_key(tagINCHI_Input& input);
};

// The molfile of an empty structure, answered for "InChI=1S//".
extern const std::string NO_STRUCTURE_MOLFILE;

// Turns a standard InChI, with its AuxInfo when there is one, back into
// molfile text whose first (name) line is empty. Keeps what the library
// returned for its last conversion until the next one or its destruction.
class InChIToStructureConverter {
public:
    InChIToStructureConverter();
    ~InChIToStructureConverter();
    InChIToStructureConverter(const InChIToStructureConverter&) = delete;
    InChIToStructureConverter& operator=(const InChIToStructureConverter&) = delete;

    std::string to_molfile(const std::string& inchi, const std::string& auxinfo);

    // The standard InChI of the structure that the last conversion rebuilt,
    // and the same without its stereo (what a molfile without coordinates
    // can give back). The converter does not compare them with its input:
    // the writers read every molfile back and ask for these only when the
    // file does not give the InChI back, to tell why.
    std::string rebuilt_inchi() const;
    std::string rebuilt_inchi_without_stereo() const;

private:
    void reset();
    void free_inchi_structs();

    InchiInpData m_inp_data;
    inchi_Input m_input;
    inchi_Output m_output;
    inchi_InputINCHI m_input_inchi;
    inchi_OutputStruct m_output_struct;
};

} // namespace tavelo

#endif
