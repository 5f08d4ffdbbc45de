#include <gtest/gtest.h>

#include "test_support.h"

#include <fstream>
#include <string>
#include <vector>

#include "lib/inchi_generator.h"
#include "lib/inchi_input_check.h"
#include "lib/text_check/inchi_text_check.h"

using namespace tavelo;
using tavelo_test::message_of;

namespace {

const std::string ETHANE = "InChI=1S/C2H6/c1-2/h1-2H3";

std::string refusal(const std::string& inchi)
{
    return message_of<InChIGeneratorError>([&] { check_inchi_for_conversion(inchi); });
}

} // namespace

// Every InChI the library wrote for the corpus molecules passes.
TEST(InChITextCheck, AcceptsTheLibrarysOwnInChIs)
{
    std::ifstream pairs(tavelo_test::source_path("tests/data/lib/inchikey_pairs.tsv"));
    ASSERT_TRUE(pairs) << "missing InChI table";
    std::string line;
    int checked = 0;
    while (std::getline(pairs, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::string inchi = line.substr(0, line.find('\t'));
        EXPECT_EQ(refusal(inchi), "<no exception>") << inchi;
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

// Rarer layouts, each written by the library for some structure.
TEST(InChITextCheck, AcceptsRareLayouts)
{
    for (const std::string inchi : {
             "InChI=1S/p+1",                          // a proton, no formula
             "InChI=1S/p+1/i/hT",                     // a triton
             "InChI=1S/H2/h1H/i1+1D",                 // D2: one hydrogen atom kept
             "InChI=1S/H2O/h1H2/i/hD2",               // exchangeable isotopic hydrogen
             "InChI=1S/HS/c1-2/q-1/i2+1",             // a hydrogen atom in the skeleton
             "InChI=1S/K.HN/c;1-2/i1+1;2+2",          // ... in the second component
             "InChI=1S/B2H6/c1-3-2-4-1/h1-2H2",       // bridging hydrogen atoms
             "InChI=1S/2C2H6.O2/c3*1-2/h2*1-2H3;",    // repeat counts
             "InChI=1S/Ca.2ClH/h;2*1H/q+2;;/p-2",     // charges and protons
             "InChI=1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)", // a mobile hydrogen group
             "InChI=1S/C2H2.CH3.BrHN2.Cu.F.K.Mg.Na/c1-2;;2-1-3;;;;;/h1H2;1H3;(H-2,2,3);;;;;/q;;-2;;;+1;;/i;1+2;;;;;;",
             "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+",
             "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1",
             "InChI=1S/2C4H6O.4Cu/c2*1-4(2)5-3;;;;/h2*4H,3H2,1H3;;;;/q;;;;2*+1/t2*4-;;;;/m00..../s1/i2*1+1;;;;",
             "InChI=1S/C4H10O/c1-3-4(2)5/h4-5H,3H2,1-2H3/t4-/m0/s1/i1D3",
             "InChI=1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)/i1D2T",
             "InChI=1S/C6H6/c1-2-4-6-5-3-1/h1-6H/i1D,2D,3D,4D,5D,6D",
             "InChI=1S/CH4/h1H4/i1-2", // carbon-10
             "InChI=1S/C10H16/c1-7-4-5-8-6-9(7)10(8,2)3/h4,8-9H,5-6H2,1-3H3/t8-,9-/m1/s1",
         })
        EXPECT_EQ(refusal(inchi), "<no exception>") << inchi;
}

// One InChI per layer form that inchi_main writes for molecules with hydrogen
// isotopes and isotopic stereo: each passes and converts back.
TEST(InChITextCheck, AcceptsEveryIsotopicLayoutTheLibraryWrites)
{
    InChIToStructureConverter converter;
    for (const std::string inchi : {
             // "m": a component's isotopic stereo is that of the main layer.
             "InChI=1S/CHBrClF.CH2ClF/c2-1(3)4;2-1-3/h1H;1H2/t1-;/m0./s1/i1+1;1D/tm;1-/m01/s1",
             "InChI=1S/C11H21N.C3H8O.C2H5BrO.H2O/c1-5-10-8-12(4)7-6-11(10)9(2)3;1-3(2)4;1-2(3)4;/h9H,5-8H2,1-4H3;"
             "3-4H,1-2H3;2,4H,1H3;1H2/p-1/t;;2-;/m..1./s1/i;2*1+1;/t;3-;m;/m.11./s1",
             "InChI=1S/C3H8BrN.CH3BrFN/c1-3(2,4)5;2-1(3)4/h5H2,1-2H3;1H,4H2/t;1-/m.1/s1/i1+1,3+1;1H/t3-;m/m01/s1",
             "InChI=1S/2CHBrClF.CH2ClF/c2*2-1(3)4;2-1-3/h2*1H;1H2/t2*1-;/m00./s1/i2*1+1;1D/t2m;1-/m001/s1",
             "InChI=1S/C2H2F2.C2H3F/c3-1-2-4;1-2-3/h1-2H;2H,1H2/b2-1+;/i1+1;1D/bm;2-1-",
             // Protium on an atom and as exchangeable hydrogen.
             "InChI=1S/CHCl3/c2-1(3)4/h1H/i1H",
             "InChI=1S/CH4/h1H4/i1+2DH",
             "InChI=1S/CH4/h1H4/i1TDH",
             // The largest isotope shifts the library stores.
             "InChI=1S/CH4/h1H4/i1+100",
             "InChI=1S/U/i1-100",
             "InChI=1S/CHBrClF.CHBrFI.CH2ClF/c2*2-1(3)4;2-1-3/h2*1H;1H2/t2*1-;/m01./s1/i1+1;1H;1D/t2m;1-/m011/s1",
             "InChI=1S/H2O/h1H2/i/hH",
             "InChI=1S/H2O/h1H2/i/hDH",
         }) {
        EXPECT_EQ(refusal(inchi), "<no exception>") << inchi;
        EXPECT_EQ(message_of<InChIGeneratorError>([&] { converter.to_molfile(inchi, ""); }), "<no exception>") << inchi;
    }
}

// Texts on which the library reads or writes outside its arrays (found by
// fuzzing, each checked under valgrind), and texts the checks cannot vouch for.
TEST(InChITextCheck, RefusesWhatTheLibraryMishandles)
{
    struct Case {
        std::string inchi, reason;
    };
    const std::vector<Case> cases = {
        {"InChI=1S/C.1", "formula component without an element"},
        {"InChI=1S/C.", "formula component without an element"},
        {"InChI=1S/CH4.", "formula component without an element"},
        {"InChI=1S/C3H6O2/c5", "malformed layer /c"},
        {"InChI=1S/C3H6O2/c12", "atom number 12 out of range in layer /c"},
        {"InChI=1S/C2H3BrFS/c1-3(5)1-3(5)2-4/h5H,1H2", "malformed layer /c"},
        {"InChI=1S/C3H6/c1-2-1", "malformed layer /c"},
        {"InChI=1S/C3H8/c1-3/h1-3H3", "malformed layer /c"},
        {"InChI=1S/C7H11NO2S/c1-7(02)4-8-5(9)3-6(8)11(7)10/h6H,3-4H2,1-2H3", "malformed number"},
        {"InChI=1S/2CH5NP/c0*1-3(2)4/h2*2H,1H3", "malformed layer /c"},
        {"InChI=1S/2Al.2BrHNP/c;;2*1-2-3/h;2*;", "malformed layer /h"},
        {"InChI=1S/Na.BrClF", "component of several atoms without connections"},
        {"InChI=1S/Al.CH4/h1H2;1H4", "more hydrogen atoms in layer /h than in the formula"},
        {"InChI=1S/CH2O/c3-1-2-4/h1H", "more hydrogen atoms in layer /h than in the formula"},
        {"InChI=1S/C3H11ClOS/c1-4(2,5)6-3/h1H3", "hydrogen atoms of layer /h do not match the formula"},
        {"InChI=1S/CH4O1S/c1-3-2/h2H,1H3", "element count below 2 in the formula"},
        {"InChI=1S/CHFISi/c1-2-4(3)5/i1+21+1", "malformed layer /i"},
        {"InChI=1S/C2H3IOSi/c1-5(6)2(3)4/h1H2/i6-1", "hydrogen atom lighter than protium in layer /i"},
        {"InChI=1S/C2H6/c1-2/h1-2H3/i3+1", "atom number 3 out of range in layer /i"},
        {"InChI=1S/CH4/h1H4/i1HH", "malformed layer /i"},
        // The library stores no larger shift and rebuilds another isotope.
        {"InChI=1S/CH4/h1H4/i1+101", "isotope shift of more than 100 in layer /i"},
        {"InChI=1S/U/i1-101", "isotope shift of more than 100 in layer /i"},
        {"InChI=1S/CH4/h1H4/i1D2H3", "more isotopic hydrogen atoms than hydrogen atoms on atom 1 in layer /i"},
        {"InChI=1S/H2O/h1H2/i/hHH", "malformed layer /h"},
        // "m" stands for a whole part, in the isotopic stereo layers only.
        {"InChI=1S/CHBrClF/c2-1(3)4/h1H/t1-/m0/s1/i1+1/t1m", "malformed layer /t"},
        {"InChI=1S/CHBrClF.CH2ClF/c2-1(3)4;2-1-3/h1H;1H2/t1-;/m0./s1/i1+1;1D/t3m/m01/s1",
         "more components in layer /t than in the formula"},
        {"InChI=1S/CHBrClF/c2-1(3)4/h1H/tm/m0/s1", "malformed layer /t"},
        // Both make the library lose memory.
        {"InChI=1S/C/i1D", "more isotopic hydrogen atoms than hydrogen atoms on atom 1 in layer /i"},
        {"InChI=1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)/i3D",
         "more isotopic hydrogen atoms than hydrogen atoms on atom 3 in layer /i"},
        {"InChI=1S/C2H6/c1-2/h1-2H3;1H", "more components in layer /h than in the formula"},
        // A charge the atom record cannot hold comes back wrapped: "+128" as -128.
        {"InChI=1S/C/q+128", "charge +128 in layer /q outside -128..127"},
        {"InChI=1S/C/q-129", "charge -129 in layer /q outside -128..127"},
        {"InChI=1S/C4H10O/c1-3-4(2)5/h4-5H,3H2,1-2H3/t4-/q+1", "unknown or misplaced layer /q"},
        {"InChI=1S/C2H6/c1-2/h1-2H3/f/h1H", "unknown or misplaced layer /f"},
        {"InChI=1S/H2O/h1H2/hD2", "unknown or misplaced layer /h"},
        {"InChI=1S/C2H6/c1-2/h1-2H3/", "empty layer"},
        {"InChI=1S/C2H6//c1-2", "empty layer"},
        {"InChI=1S/C2H6/c1-2/h1-2H3 ", "malformed layer /h"},
        {std::string("InChI=1S/C2H6/c1-2") + '\0' + "/h1-2H3", "malformed layer /c"},
        {std::string("InChI=1S/C4H10O/c1-3-4(2)5/h4-5H,3H2,1-2H3/t4") + '\0', "malformed layer /t"},
        {"InChI=1S/C123456", "malformed number"},
        {"InChI=1S/C2H6/c1-4294967298", "malformed number"},
        {"InChI=1/C2H6/c1-2/h1-2H3", "no standard InChI header"},
        {"", "no standard InChI header"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.inchi), "InChI not accepted for structure conversion: " + c.reason + ".") << c.inchi;
}

// The input record guard's bound, which keeps the library from crashing on
// metals, and on a metal the parser's own limit: its hydrogens and
// neighbours together fill at most MAXVAL slots.
TEST(InChITextCheck, HydrogensOnOneAtomWithinTheInputRecordBound)
{
    const std::string most = std::to_string(MAX_IMPLICIT_HYDROGENS);
    const std::string beyond = std::to_string(MAX_IMPLICIT_HYDROGENS + 1);
    const std::string twice_beyond = std::to_string(2 * (MAX_IMPLICIT_HYDROGENS + 1));
    const std::string star = "1-21(2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19)20";
    for (const std::string& inchi : {
             "InChI=1S/H" + most + "Na/h1H" + most,
             "InChI=1S/C2H" + most + "/c1-2/h1-2H" + std::to_string(MAX_IMPLICIT_HYDROGENS / 2),
             "InChI=1S/C20Na/c" + star,
             std::string("InChI=1S/C19HNa/c1-20(2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18)19/h20H"),
         })
        EXPECT_EQ(refusal(inchi), "<no exception>") << inchi;

    struct Case {
        std::string inchi, reason;
    };
    const std::string on_atom = " hydrogen atoms on atom ";
    const std::vector<Case> cases = {
        {"InChI=1S/H40Na/h1H40", "more than " + most + on_atom + "1 in layer /h"},
        {"InChI=1S/H" + beyond + "Na/h1H" + beyond, "more than " + most + on_atom + "1 in layer /h"},
        {"InChI=1S/C2H" + twice_beyond + "/c1-2/h1-2H" + beyond, "more than " + most + on_atom + "1 in layer /h"},
        {"InChI=1S/C2H" + beyond + "/c1-2/h2H" + most + ",2H", "more than " + most + on_atom + "2 in layer /h"},
        {"InChI=1S/C20HNa/c" + star + "/h21H", "more than 20 hydrogen atoms and neighbours on atom 21 in layer /h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.inchi), "InChI not accepted for structure conversion: " + c.reason + ".") << c.inchi;
}

// The first fuzzing finding: this AuxInfo made the library enter a bond at
// atom index -1, overwriting the heap in front of its atom array; the
// corruption showed later as a use-after-free far from the cause. A stereo
// parity the library cannot place made GetINCHI crash on the rebuilt record.
TEST(InChITextCheck, ConverterRefusesBeforeCallingTheLibraryAndStaysUsable)
{
    InChIToStructureConverter converter;
    const std::string ethane = converter.to_molfile(ETHANE, "");
    const std::string ethane_aux = "AuxInfo=1/0/N:1,2/rA:2nCC/rB:s1;/rC:0,0,0;1.5,0,0;";
    const std::string ethane_with_aux = converter.to_molfile(ETHANE, ethane_aux);
    const std::string fuzzed_aux = "AuxInfo=1/ZZZZZZZZZZZZZZZZZZZZ1/1/N:1,2,3,4/E:(3,4)/rA:4nCCOO/rB:s0;d2;s2;/rC:,2H2";
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(message_of<InChIGeneratorError>([&] { converter.to_molfile("InChI=1S/C2H4O2", fuzzed_aux); }),
                  "AuxInfo not accepted for structure conversion: malformed field after the header.");
        EXPECT_EQ(message_of<InChIGeneratorError>([&] { converter.to_molfile("InChI=1S/C.1", ""); }),
                  "InChI not accepted for structure conversion: formula component without an element.");
        EXPECT_EQ(message_of<InChIGeneratorError>([&] {
                      converter.to_molfile("InChI=1S/C3H8/c1-3-2/h3H2,1-2H3", "AuxInfo=1/0/rA:3nCCC/rB:s1;s-1;/rC:;;;");
                  }),
                  "AuxInfo not accepted for structure conversion: stereo parity of the bond from atom 3 to atom 1 "
                  "without the neighbours it refers to.");
        EXPECT_EQ(converter.to_molfile(ETHANE, ""), ethane);
        EXPECT_EQ(converter.to_molfile(ETHANE, ethane_aux), ethane_with_aux);
    }
}
