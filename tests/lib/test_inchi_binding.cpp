/*
 * Tests the binding that fills InChI input records atom by atom and bond by bond and computes the
 * InChI, AuxInfo and key from them. A record only borrows its atom array and option string, so
 * Record keeps the array alive beside it. Where a test sets atoms as well as bonds, the atoms come
 * first, because setting an atom clears its bonds. Refused calls are matched by message or
 * exception type, and several tests then read the texts or bond counts again to show that nothing
 * was half written. The last test feeds return codes straight to the functions that turn them into
 * exceptions.
 */
#include <gtest/gtest.h>

#include "test_support.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/inchi_call_state.h"
#include "lib/inchi_generator.h"
#include "lib/inchi_input.h"

using namespace tavelo;
using tavelo_test::message_of;

namespace {

// An input record that owns its atom array, for tests of the binding alone.
struct Record {
    // The vector zero-initialises the atoms, so every atom starts without bonds. input.atom points
    // into storage, and a copied Record would still point at the first one's array; hand records
    // on by reference or pointer.
    explicit Record(int atoms, const char* options = INCHI_OPTION_CHIRAL_FLAG_OFF)
        : storage(static_cast<std::size_t>(atoms))
    {
        std::memset(&input, 0, sizeof input);
        input.atom = storage.data();
        input.num_atoms = static_cast<AT_NUM>(atoms);
        // The C struct takes a plain char*, which is the only reason for the cast. The text is not
        // copied here and has to outlive the record.
        input.szOptions = const_cast<char*>(options);
    }
    std::vector<inchi_Atom> storage;
    tagINCHI_Input input;
};

} // namespace

TEST(InChIBinding, MethaneAtomByAtom)
{
    // No hydrogens are given: inchi_set_atom leaves num_iso_H[0] at -1, and the library then fills
    // the lone carbon up to CH4.
    Record methane(1);
    inchi_set_atom(methane.input, 0, "C", 0.0, 0.0, 0.0, 0, 0, 0);
    std::string inchi, auxinfo;
    InChIGenerator().calculate_inchi(methane.input, inchi, auxinfo);
    EXPECT_EQ(inchi, "InChI=1S/CH4/h1H4");
    EXPECT_EQ(auxinfo, "AuxInfo=1/0/N:1/rA:1nC/rB:/rC:;");
    EXPECT_EQ(InChIGenerator().inchi_string2key(inchi), "VNWKTOKETHGBQD-UHFFFAOYSA-N");
    EXPECT_EQ(InChIGenerator().inchi_key(methane.input), "VNWKTOKETHGBQD-UHFFFAOYSA-N");
}

TEST(InChIBinding, EmptyRecordIsAWarningWithTheEmptyInChI)
{
    Record empty(0, "-WarnOnEmptyStructure");
    std::string inchi, auxinfo;
    EXPECT_EQ(lib_GetINCHI != nullptr, true);
    InChIGenerator().calculate_inchi(empty.input, inchi, auxinfo);
    EXPECT_EQ(inchi, "InChI=1S//");
    EXPECT_EQ(InChIGenerator().inchi_string2key(inchi), "MOSFIJXAXDLOML-UHFFFAOYSA-N");
}

TEST(InChIBinding, RecordWithoutAtomsHasTheEmptyStructuresKey)
{
    // The step-wise generator must not see such a record: its reset then
    // touches memory it has freed. A real molecule after it still gets its key.
    const std::string empty_key = "MOSFIJXAXDLOML-UHFFFAOYSA-N";
    // Three ways to have no atoms: a null array, a real array with a count of 0, and a negative
    // count. The pointers are set by hand because data() of an empty vector may or may not be
    // null.
    Record without_array(0);
    without_array.input.atom = nullptr;
    Record empty_array(0);
    inchi_Atom none[1] = {};
    empty_array.input.atom = none;
    Record negative(0);
    negative.input.atom = none;
    negative.input.num_atoms = -1;
    // without_array comes first and again last, so an empty record is also tried after real
    // molecules have been computed.
    for (Record* record : {&without_array, &empty_array, &negative, &without_array}) {
        EXPECT_EQ(InChIGenerator().inchi_key(record->input), empty_key);
        Record methane(1);
        inchi_set_atom(methane.input, 0, "C", 0.0, 0.0, 0.0, 0, 0, 0);
        EXPECT_EQ(InChIGenerator().inchi_key(methane.input), "VNWKTOKETHGBQD-UHFFFAOYSA-N");
    }
}

TEST(InChIBinding, FailingCallLeavesTextsAndGeneratorRecovers)
{
    Record bad(1);
    inchi_set_atom(bad.input, 0, "Qq", 0, 0, 0, 0, 0, 0);
    // The marker text makes a partial write visible: a call that throws must leave both strings as
    // they were.
    std::string inchi = "before", auxinfo = "before";
    EXPECT_THROW(InChIGenerator().calculate_inchi(bad.input, inchi, auxinfo), InChIGeneratorError);
    EXPECT_EQ(inchi, "before");
    EXPECT_EQ(auxinfo, "before");

    EXPECT_THROW(InChIGenerator().inchi_key(bad.input), InChIGeneratorError);
    Record water(1);
    inchi_set_atom(water.input, 0, "O", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(InChIGenerator().inchi_key(water.input), "XLYOFNOQVPJJNP-UHFFFAOYSA-N");
}

TEST(InChIBinding, KeyFromBadInChITextsFails)
{
    EXPECT_EQ(message_of<InChIGeneratorError>([] { InChIGenerator().inchi_string2key("Foo=1S/CH4"); }),
              "Invalid InChI prefix or invalid version.");
}

TEST(InChIBinding, StereoCodesOnBothAtoms)
{
    Record r(3);
    for (int i = 0; i < 3; ++i)
        inchi_set_atom(r.input, i, "C", i, 0, 0, 0, 0, 0);
    // Each call appends an entry to both atoms, so the order of calls fixes the slots: atom 0 ends
    // with neighbours 1, 2, atom 1 with 0, 2 and atom 2 with 1, 0. A wedge takes its sign from the
    // end: UP is 1 at atom 1, where the bond starts, and -1 at atom 2. DOUBLE_EITHER has no
    // direction and is 3 at both.
    inchi_add_bond(r.input, 0, 1, 2, BOND_STEREO_DOUBLE_EITHER);
    inchi_add_bond(r.input, 1, 2, 1, BOND_STEREO_UP);
    inchi_add_bond(r.input, 0, 2, 1, BOND_STEREO_NONE);
    const inchi_Atom* a = r.input.atom;
    EXPECT_EQ(a[0].num_bonds, 2);
    EXPECT_EQ(a[1].num_bonds, 2);
    EXPECT_EQ(a[2].num_bonds, 2);
    EXPECT_EQ(a[0].neighbor[0], 1);
    EXPECT_EQ(a[0].bond_stereo[0], 3);
    EXPECT_EQ(a[1].bond_stereo[0], 3);
    EXPECT_EQ(a[1].neighbor[1], 2);
    EXPECT_EQ(a[1].bond_stereo[1], 1);
    EXPECT_EQ(a[2].bond_stereo[0], -1);
    EXPECT_EQ(a[2].bond_type[0], 1);
    EXPECT_EQ(a[0].neighbor[1], 2);
    EXPECT_EQ(a[0].bond_stereo[1], 0);
    EXPECT_EQ(a[2].bond_stereo[1], 0);

    Record s(2);
    inchi_set_atom(s.input, 0, "C", 0, 0, 0, 0, 0, 0);
    inchi_set_atom(s.input, 1, "C", 0, 0, 0, 0, 0, 0);
    // DOWN gives 6 at its start, atom 0, and -6 at atom 1; EITHER starts at atom 1 and gives 4
    // there and -4 at atom 0. Both bonds join the same pair and both are kept, so repeated bonds
    // are not merged.
    inchi_add_bond(s.input, 0, 1, 1, BOND_STEREO_DOWN);
    inchi_add_bond(s.input, 1, 0, 1, BOND_STEREO_EITHER);
    EXPECT_EQ(s.input.atom[0].bond_stereo[0], 6);
    EXPECT_EQ(s.input.atom[1].bond_stereo[0], -6);
    EXPECT_EQ(s.input.atom[1].bond_stereo[1], 4);
    EXPECT_EQ(s.input.atom[0].bond_stereo[1], -4);

    // Setting an atom again forgets its own bonds; the neighbour keeps its.
    inchi_set_atom(s.input, 0, "N", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(s.input.atom[0].num_bonds, 0);
    EXPECT_EQ(s.input.atom[1].num_bonds, 2);
}

TEST(InChIBinding, SetAtomFields)
{
    Record r(1);
    // Five letters and the terminator fill the 6-byte name field exactly; the six letters tried
    // below need 7 bytes and are refused.
    inchi_set_atom(r.input, 0, "Abcde", 1.5, -2.0, 3.0, -1, 2, 10001);
    const inchi_Atom& a = r.input.atom[0];
    EXPECT_STREQ(a.elname, "Abcde");
    EXPECT_EQ(a.x, 1.5);
    EXPECT_EQ(a.y, -2.0);
    EXPECT_EQ(a.charge, -1);
    EXPECT_EQ(a.radical, 2);
    EXPECT_EQ(a.isotopic_mass, 10001);
    EXPECT_EQ(a.num_iso_H[0], -1);
    EXPECT_EQ(a.num_iso_H[1], 0);
    EXPECT_EQ(message_of<std::runtime_error>([&] { inchi_set_atom(r.input, 0, "Abcdef", 0, 0, 0, 0, 0, 0); }),
              "safe_strcpy: Trying to copy 7 bytes into a buffer of size 6.");
}

TEST(InChIBinding, AtomIndexRange)
{
    Record r(2);
    EXPECT_NO_THROW(inchi_set_atom(r.input, 1, "C", 0, 0, 0, 0, 0, 0));
    inchi_set_atom(r.input, 0, "C", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(message_of<std::runtime_error>([&] { inchi_set_atom(r.input, 2, "C", 0, 0, 0, 0, 0, 0); }),
              "inchi_atom_reset: atom_idx out of range (2). Must be 0..1.");
    // Both indices have to be checked before either atom is written: atom 0 is valid here, yet it
    // must still have no bonds afterwards.
    EXPECT_EQ(message_of<std::runtime_error>([&] { inchi_add_bond(r.input, 0, -1, 1, BOND_STEREO_NONE); }),
              "inchi_atom_reset: atom_idx out of range (-1). Must be 0..1.");
    EXPECT_EQ(r.input.atom[0].num_bonds, 0);
    Record none(0);
    EXPECT_EQ(message_of<std::runtime_error>([&] { inchi_set_atom(none.input, 0, "C", 0, 0, 0, 0, 0, 0); }),
              "inchi_atom_reset: atom_idx out of range (0). Must be 0..-1.");
}

TEST(InChIBinding, UnknownStereoWritesNothing)
{
    Record r(2);
    inchi_set_atom(r.input, 0, "C", 0, 0, 0, 0, 0, 0);
    inchi_set_atom(r.input, 1, "C", 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(message_of<std::runtime_error>([&] { inchi_add_bond(r.input, 0, 1, 1, static_cast<BondStereo>(7)); }),
              "Internal bug: Unsupported tavelo::BondStereo value. Please contact the Tavelo developers.");
    EXPECT_EQ(r.input.atom[0].num_bonds, 0);
    EXPECT_EQ(r.input.atom[1].num_bonds, 0);
}

TEST(InChIBinding, TwentyFirstBondOnAnAtomIsRefused)
{
    Record r(22);
    for (int i = 0; i < 22; ++i)
        inchi_set_atom(r.input, i, "C", 0, 0, 0, 0, 0, 0);
    for (int i = 1; i <= 20; ++i)
        inchi_add_bond(r.input, 0, i, 1, BOND_STEREO_NONE);
    EXPECT_EQ(r.input.atom[0].num_bonds, 20);
    // The bond starts at atom 21, which has room, and ends at atom 0, which is full. Atom 21 must
    // not keep a bond that its partner lacks, so its count stays 0.
    EXPECT_EQ(message_of<std::runtime_error>([&] { inchi_add_bond(r.input, 21, 0, 1, BOND_STEREO_NONE); }),
              "inchi_add_bond: atom_idx 0 already holds 20 bonds; an atom holds at most 20.");
    EXPECT_EQ(r.input.atom[0].num_bonds, 20);
    EXPECT_EQ(r.input.atom[21].num_bonds, 0);

    // A bond from an atom to itself needs two slots.
    Record loop(2);
    inchi_set_atom(loop.input, 0, "C", 0, 0, 0, 0, 0, 0);
    inchi_set_atom(loop.input, 1, "C", 0, 0, 0, 0, 0, 0);
    // Nineteen parallel bonds leave one free slot on atom 0. Testing for a single free slot would
    // let the self-bond through and bring the count to 19 + 2 = 21.
    for (int i = 0; i < 19; ++i)
        inchi_add_bond(loop.input, 0, 1, 1, BOND_STEREO_NONE);
    EXPECT_THROW(inchi_add_bond(loop.input, 0, 0, 1, BOND_STEREO_NONE), std::runtime_error);
    EXPECT_EQ(loop.input.atom[0].num_bonds, 19);
}

TEST(InChICallState, ReturnCodeMessages)
{
    const std::pair<int, const char*> codes[] = {
        {2, "Error: no InChI has been created."},
        {3, "Severe error: no InChI has been created (typically, memory allocation failure)."},
        {4, "InChI library: Unknown program error."},
        {5, "Previuos call to InChI has not returned yet."},
        {-1, "InChI library: No structural data has been provided."},
        {-2, "InChI library: Not used in InChI library (?)"},
        {7, "Unexpected return code from InChI library (7)."},
    };
    // 0 is success and 1 a warning; a warning still comes with a result, so neither throws.
    EXPECT_NO_THROW(InChICallState::check_return_code(0));
    EXPECT_NO_THROW(InChICallState::check_return_code(1));
    // The copy c = code is needed because a C++17 lambda cannot capture a structured binding by
    // name.
    for (const auto& [code, text] : codes)
        EXPECT_EQ(message_of<InChIGeneratorError>([c = code] { InChICallState::check_return_code(c); }), text);

    // Key generation numbers its codes differently: 1 is an error here but a warning above, and 3
    // means a bad prefix instead of a severe error. The two check functions are therefore not
    // interchangeable.
    const std::pair<int, const char*> key_codes[] = {
        {1, "InChI library (generating key): Unknown program error."},
        {2, "InChI library (generating key): Source string is empty."},
        {3, "Invalid InChI prefix or invalid version."},
        {4, "InChI library (generating key): Not enough memory."},
        {20, "Source InChI has invalid layout."},
        {21, "Source standard InChI has invalid layout."},
        {7, "Unexpected return code from InChI library when generating InChI key (7)."},
    };
    EXPECT_NO_THROW(InChICallState::check_key_return_code(0));
    for (const auto& [code, text] : key_codes)
        EXPECT_EQ(message_of<InChIGeneratorError>([c = code] { InChICallState::check_key_return_code(c); }), text);
}
