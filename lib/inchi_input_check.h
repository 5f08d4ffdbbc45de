#ifndef TAVELO_LIB_INCHI_INPUT_CHECK_H
#define TAVELO_LIB_INCHI_INPUT_CHECK_H

#include <inchi_api.h>

namespace tavelo {

// The most implicit hydrogens, isotopic ones included, that one atom may
// carry into the InChI library (scripts/sweeps/implicit_hydrogens.sh
// measures its limits). The library disconnects a metal's hydrogens and
// counts them with the metal's neighbours: from 24 together it answers with
// a "severe error", from 44 it reads outside its arrays. Other elements it
// takes up to the most a record holds. With at most MAXVAL neighbours, 14
// keeps every metal clear of the crash and one of up to 9 neighbours clear
// of the severe error. 14 is also the largest valence a V2000 molfile
// states, and far above any real molecule ([ReH9]2- carries 9).
constexpr int MAX_IMPLICIT_HYDROGENS = 14;

// Throws InChIGeneratorError naming the first atom that carries more
// implicit hydrogens than MAX_IMPLICIT_HYDROGENS. Every record passes it
// before the library computes an InChI, an InChIKey or a molfile from it.
// An atom that leaves its count to the library (num_iso_H[0] -1) passes:
// the library gives it at most 4.
void check_inchi_input(const inchi_Input& input);

} // namespace tavelo

#endif
