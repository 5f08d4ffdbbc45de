#ifndef TAVELO_LIB_INCHI_INPUT_H
#define TAVELO_LIB_INCHI_INPUT_H

#include <string>

#include <inchi_api.h>

namespace tavelo {

// Stereo mark of a bond as a molfile gives it, relative to its first atom.
enum BondStereo : int {
    BOND_STEREO_NONE = 0,
    BOND_STEREO_UP = 1,
    BOND_STEREO_DOWN = 2,
    BOND_STEREO_EITHER = 3,
    BOND_STEREO_DOUBLE_EITHER = 4
};

// Option texts handed to the InChI library.
extern const char* const INCHI_OPTION_CHIRAL_FLAG_ON;
extern const char* const INCHI_OPTION_CHIRAL_FLAG_OFF;
extern const char* const INCHI_OPTION_OUTPUT_SDF;

// Sets atom atom_idx of the record: coordinates, charge, radical, isotopic
// mass, implicit hydrogens left to InChI and no bonds. Throws
// std::runtime_error for an index outside the atom array or a symbol of
// more than 5 characters.
void inchi_set_atom(tagINCHI_Input& input, int atom_idx, const std::string& element, double x, double y, double z,
                    int charge, int radical, int isotopic_mass);

// Enters one bond on both atoms. Throws std::runtime_error for an index
// outside the atom array, an unknown stereo mark, or an atom whose bond
// slots are all taken; nothing is written then.
void inchi_add_bond(tagINCHI_Input& input, int atom_idx1, int atom_idx2, int bond_type, BondStereo stereo);

// The InChI library's public API, bound when the program is built. Every
// call into the library goes through these entries.
extern void (*const lib_Free_inchi_Input)(inchi_Input*);
extern int (*const lib_Get_inchi_Input_FromAuxInfo)(char*, int, int, InchiInpData*);
extern void (*const lib_FreeINCHI)(inchi_Output*);
extern int (*const lib_GetINCHI)(inchi_Input*, inchi_Output*);
extern void (*const lib_FreeStructFromINCHI)(inchi_OutputStruct*);
extern int (*const lib_GetStructFromINCHI)(inchi_InputINCHI*, inchi_OutputStruct*);
extern int (*const lib_GetINCHIKeyFromINCHI)(const char*, const int, const int, char*, char*, char*);
extern void (*const lib_INCHIGEN_Destroy)(INCHIGEN_HANDLE);
extern void (*const lib_INCHIGEN_Reset)(INCHIGEN_HANDLE, INCHIGEN_DATA*, inchi_Output*);
extern int (*const lib_INCHIGEN_DoSerialization)(INCHIGEN_HANDLE, INCHIGEN_DATA*, inchi_Output*);
extern int (*const lib_INCHIGEN_DoCanonicalization)(INCHIGEN_HANDLE, INCHIGEN_DATA*);
extern int (*const lib_INCHIGEN_DoNormalization)(INCHIGEN_HANDLE, INCHIGEN_DATA*);
extern int (*const lib_INCHIGEN_Setup)(INCHIGEN_HANDLE, INCHIGEN_DATA*, inchi_Input*);
extern INCHIGEN_HANDLE (*const lib_INCHIGEN_Create)();

} // namespace tavelo

// File name of the InChI shared library of API 1.04. Informational only:
// the entry points are bound at build time.
extern const char* const LIB_INCHI_FILENAME;

#endif
