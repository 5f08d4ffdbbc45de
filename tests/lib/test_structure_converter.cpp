#include <gtest/gtest.h>

#include "test_support.h"

#include <string>
#include <vector>

#include "lib/inchi_generator.h"
#include "lib/inchi_input_check.h"

using namespace tavelo;

namespace {

const std::string METHANE = "InChI=1S/CH4/h1H4";
const std::string ETHANOL = "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3";
const std::string ETHANOL_AUX = "AuxInfo=1/0/N:1,2,3/rA:3nCCO/rB:s1;s2;/rC:0,0,0;1.3,0.75,0;2.6,0,0;";
// A one-carbon AuxInfo with coordinates that the library would never invent.
const std::string CARBON_AUX = "AuxInfo=1/0/N:1/rA:1nC/rB:/rC:1.5,-2.25,0;";

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The counts line is the fourth line of a molfile.
std::string counts_line(const std::string& molfile)
{
    std::size_t start = 0;
    for (int line = 0; line < 3; ++line)
        start = molfile.find('\n', start) + 1;
    return molfile.substr(start, molfile.find('\n', start) - start);
}

} // namespace

TEST(StructureConverter, NoStructureMolfileIsTheFixedEmptyMolfile)
{
    EXPECT_EQ(NO_STRUCTURE_MOLFILE, "\n  InChIV10\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n");
    EXPECT_EQ(NO_STRUCTURE_MOLFILE.size(), 60u);
}

TEST(StructureConverter, EmptyInChIGivesTheEmptyMolfileWithoutTheLibrary)
{
    InChIToStructureConverter converter;
    // The last AuxInfo would make the library fail, so it must not be asked.
    for (const std::string auxinfo : {"", "AuxInfo=1//", "AuxInfo=1/garbage"})
        EXPECT_EQ(converter.to_molfile("InChI=1S//", auxinfo), NO_STRUCTURE_MOLFILE) << auxinfo;
}

TEST(StructureConverter, ResultIsAMolfileBodyWithAnEmptyNameLine)
{
    struct Case {
        std::string inchi, auxinfo, counts_start;
    };
    const std::vector<Case> cases = {
        {METHANE, "", "  1  0"},
        {ETHANOL, "", "  3  2"},
        {ETHANOL, ETHANOL_AUX, "  3  2"},
        {"InChI=1S/C6H6/c1-2-4-6-5-3-1/h1-6H", "", "  6  6"},
    };
    InChIToStructureConverter converter;
    for (const Case& c : cases) {
        const std::string molfile = converter.to_molfile(c.inchi, c.auxinfo);
        SCOPED_TRACE(c.inchi + " " + c.auxinfo);
        ASSERT_FALSE(molfile.empty());
        EXPECT_EQ(molfile[0], '\n');
        EXPECT_TRUE(ends_with(molfile, "\nM  END\n")) << molfile;
        EXPECT_EQ(molfile.find("$$$$"), std::string::npos);
        EXPECT_EQ(counts_line(molfile).compare(0, c.counts_start.size(), c.counts_start), 0) << molfile;
        EXPECT_TRUE(ends_with(counts_line(molfile), "V2000"));
    }
}

TEST(StructureConverter, AuxInfoDecidesTheRoad)
{
    InChIToStructureConverter converter;
    // With AuxInfo the structure and its coordinates come from the AuxInfo.
    const std::string with_aux = converter.to_molfile(METHANE, CARBON_AUX);
    EXPECT_NE(with_aux.find("    1.5000   -2.2500    0.0000 C "), std::string::npos) << with_aux;
    const std::string ethanol = converter.to_molfile(ETHANOL, ETHANOL_AUX);
    EXPECT_NE(ethanol.find("    1.3000    0.7500    0.0000 C "), std::string::npos) << ethanol;

    // Without it the InChI alone is rebuilt, every atom at the origin.
    const std::string without_aux = converter.to_molfile(METHANE, "");
    EXPECT_NE(without_aux.find("    0.0000    0.0000    0.0000 C "), std::string::npos) << without_aux;
    EXPECT_EQ(without_aux.find("1.5000"), std::string::npos);
}

TEST(StructureConverter, ConversionsInARowAreIndependent)
{
    const std::string ethanol = InChIToStructureConverter().to_molfile(ETHANOL, ETHANOL_AUX);
    const std::string methane = InChIToStructureConverter().to_molfile(METHANE, "");

    InChIToStructureConverter converter;
    const std::string first = converter.to_molfile(ETHANOL, ETHANOL_AUX);
    const std::string second = converter.to_molfile(METHANE, "");
    const std::string empty = converter.to_molfile("InChI=1S//", "");
    const std::string third = converter.to_molfile(ETHANOL, ETHANOL_AUX);
    EXPECT_EQ(first, ethanol);
    EXPECT_EQ(second, methane);
    EXPECT_EQ(empty, NO_STRUCTURE_MOLFILE);
    EXPECT_EQ(third, ethanol);
}

TEST(StructureConverter, LibraryFailureThrowsAndConverterStaysUsable)
{
    const std::string methane = InChIToStructureConverter().to_molfile(METHANE, "");
    struct Case {
        std::string inchi, auxinfo;
    };
    const std::vector<Case> bad = {
        {"", ""},       {"InChI=1S/", ""}, {"InChI=1S/foo", ""}, {"not an InChI", ""}, {METHANE, "AuxInfo=1/garbage"},
        {METHANE, "x"},
    };
    InChIToStructureConverter converter;
    for (const Case& c : bad) {
        SCOPED_TRACE(c.inchi + " " + c.auxinfo);
        EXPECT_THROW(converter.to_molfile(c.inchi, c.auxinfo), InChIGeneratorError);
        EXPECT_EQ(converter.to_molfile(METHANE, ""), methane);
        EXPECT_THROW(converter.to_molfile(c.inchi, c.auxinfo), InChIGeneratorError);
    }
    // A failed conversion left last: the destructor frees it (checked by the leak detector).
}

TEST(StructureConverter, UnusedOrEmptyOnlyConverterIsDestroyedCleanly)
{
    {
        InChIToStructureConverter never_used;
    }
    InChIToStructureConverter only_empty;
    EXPECT_EQ(only_empty.to_molfile("InChI=1S//", ""), NO_STRUCTURE_MOLFILE);
}

// A V2000 molfile holds charges of -15..15, which is all our reader takes;
// the library wrote any charge (and overflowed its line buffer on eight of
// -100). Both roads refuse what does not fit before the library writes.
TEST(StructureConverter, ChargesBeyondAV2000MolfileAreRefusedOnBothRoads)
{
    struct Case {
        std::string inchi, auxinfo, message;
    };
    const std::vector<Case> cases = {
        {"InChI=1S/8S/q8*-100", "",
         "A V2000 molfile cannot hold this structure: atom 1 (S) has charge -100, outside the -15..15 of a V2000 "
         "molfile."},
        {"InChI=1S/8S/q8*-100",
         "AuxInfo=1/0/N:1,2,3,4,5,6,7,8/rA:8nS-100S-100S-100S-100S-100S-100S-100S-100/rB:;;;;;;;/rC:;;;;;;;;",
         "A V2000 molfile cannot hold this structure: atom 1 (S) has charge -100, outside the -15..15 of a V2000 "
         "molfile."},
        {"InChI=1S/C/q+16", "",
         "A V2000 molfile cannot hold this structure: atom 1 (C) has charge +16, outside the -15..15 of a V2000 "
         "molfile."},
    };
    InChIToStructureConverter converter;
    for (const Case& c : cases)
        EXPECT_EQ(tavelo_test::message_of<InChIMolfileFitError>([&] { converter.to_molfile(c.inchi, c.auxinfo); }),
                  c.message)
            << c.inchi << ' ' << c.auxinfo;
    EXPECT_NE(converter.to_molfile("InChI=1S/C/q-15", "").find("M  CHG  1   1 -15"), std::string::npos);
}

// Carbon-113 rebuilt from its AuxInfo was written as such, but no molfile
// reader of ours takes it back: the library stores no isotope more than 100
// from the average mass.
TEST(StructureConverter, IsotopesTooFarFromTheAverageMassAreRefused)
{
    InChIToStructureConverter converter;
    EXPECT_EQ(tavelo_test::message_of<InChIGeneratorError>(
                  [&] { converter.to_molfile("InChI=1S/CH4/h1H4/i1+101", "AuxInfo=1/0/N:1/rA:1nC.i113/rB:/rC:;"); }),
              "Isotopic mass 113 of atom 1 (C) lies more than 100 from the element's average mass, which the InChI "
              "library cannot store.");
    EXPECT_NE(converter.to_molfile("InChI=1S/CH4/h1H4/i1+100", "AuxInfo=1/0/N:1/rA:1nC.i112/rB:/rC:;")
                  .find("M  ISO  1   1 112"),
              std::string::npos);
    EXPECT_NE(converter.to_molfile("InChI=1S/CH4/h1H4/i1+100", "").find("M  ISO  1   1 112"), std::string::npos);
}

// Without an AuxInfo the library's molfile writer has no way to say that an
// atom carries implicit isotopic hydrogen (it wrote a carbon with an alias):
// such hydrogens become explicit atoms of their mass.
TEST(StructureConverter, ImplicitIsotopicHydrogenIsWrittenAsExplicitAtoms)
{
    const std::string molfile = InChIToStructureConverter().to_molfile("InChI=1S/H2O/h1H2/i/hD", "");
    EXPECT_EQ(molfile.find("\nA  "), std::string::npos) << molfile;
    EXPECT_NE(molfile.find(" O "), std::string::npos) << molfile;
    EXPECT_NE(molfile.find("M  ISO  1   2   2"), std::string::npos) << molfile;
}

// Sodium with 45 hydrogens from an AuxInfo crashed the library's InChI
// computation, with 40 in layer /h its InChI parser; the bound itself
// converts on both roads.
TEST(StructureConverter, ImplicitHydrogensBeyondTheInputRecordBoundAreRefusedOnBothRoads)
{
    InChIToStructureConverter converter;
    EXPECT_EQ(tavelo_test::message_of<InChIGeneratorError>(
                  [&] { converter.to_molfile("InChI=1S/Na", "AuxInfo=1/0/N:1/rA:1nNa45/rB:/rC:;"); }),
              "Atom 1 (Na) carries 45 implicit hydrogens; the InChI library takes at most " +
                  std::to_string(MAX_IMPLICIT_HYDROGENS) + ".");
    EXPECT_EQ(tavelo_test::message_of<InChIGeneratorError>([&] { converter.to_molfile("InChI=1S/H40Na/h1H40", ""); }),
              "InChI not accepted for structure conversion: more than " + std::to_string(MAX_IMPLICIT_HYDROGENS) +
                  " hydrogen atoms on atom 1 in layer /h.");

    const std::string most = std::to_string(MAX_IMPLICIT_HYDROGENS);
    EXPECT_NE(converter.to_molfile("InChI=1S/Na." + most + "H", "AuxInfo=1/0/N:1/rA:1nNa" + most + "/rB:/rC:;")
                  .find(" Na  0  0  0     0 " + most + "  0"),
              std::string::npos);
    EXPECT_NE(converter.to_molfile("InChI=1S/CH" + most + "/h1H" + most, "").find(" C   0  0  0     0 " + most + "  0"),
              std::string::npos);
}

// A V2000 counts line holds at most 999 atoms and 999 bonds; the library
// wrote "10001000" into it, a file that no reader takes.
TEST(StructureConverter, StructuresTooLargeForAV2000MolfileAreRefused)
{
    const auto ring = [](int n) {
        std::string inchi = "InChI=1S/C" + std::to_string(n) + "H" + std::to_string(2 * n) + "/c1";
        for (int i = 2; i <= n; i += 2)
            inchi += "-" + std::to_string(i);
        for (int i = n % 2 == 0 ? n - 1 : n; i >= 3; i -= 2)
            inchi += "-" + std::to_string(i);
        return inchi + "-1/h1-" + std::to_string(n) + "H2";
    };
    InChIToStructureConverter converter;
    EXPECT_EQ(tavelo_test::message_of<InChIGeneratorError>([&] { converter.to_molfile(ring(1000), ""); }),
              "A structure of 1000 atoms and 1000 bonds does not fit a V2000 molfile (at most 999 of each).");
    EXPECT_NE(converter.to_molfile(ring(999), "").find("\n999999  0"), std::string::npos);
}

// The atom bound on its own: a chain of 1,000 atoms has 999 bonds, which the
// counts line could hold.
TEST(StructureConverter, ChainOfTooManyAtomsForAV2000MolfileIsRefused)
{
    std::string chain = "InChI=1S/C1000H2002/c1";
    for (int i = 3; i < 1000; i += 2)
        chain += "-" + std::to_string(i);
    for (int i = 1000; i >= 2; i -= 2)
        chain += "-" + std::to_string(i);
    chain += "/h3-1000H2,1-2H3";
    EXPECT_EQ(tavelo_test::message_of<InChIGeneratorError>([&] { InChIToStructureConverter().to_molfile(chain, ""); }),
              "A structure of 1000 atoms and 999 bonds does not fit a V2000 molfile (at most 999 of each).");
}

// What the last conversion rebuilt, for the writers to tell why a molfile
// does not read back: a piece of another molecule's AuxInfo rebuilds that
// molecule, and the library's parser put this exchangeable tritium on a
// carbon as a mass of +2.
TEST(StructureConverter, RebuiltInChIsAreThoseOfTheRebuiltStructure)
{
    InChIToStructureConverter converter;
    converter.to_molfile(METHANE, "AuxInfo=1/0/N:1,2/E:(1,2)/rA:2nOO/rB:d1;/rC:;1.2,0,0;");
    EXPECT_EQ(converter.rebuilt_inchi(), "InChI=1S/O2/c1-2");
    converter.to_molfile(ETHANOL, ETHANOL_AUX);
    EXPECT_EQ(converter.rebuilt_inchi(), ETHANOL);

    const std::string tritium = "InChI=1S/C8H16N2O/c1-4-10(3)8(9)6-5-7(2)11/h5,9,11H,4,6H2,1-3H3/b7-5-,9-8?/i10+0/hT";
    converter.to_molfile(tritium, "");
    EXPECT_EQ(converter.rebuilt_inchi_without_stereo(),
              "InChI=1S/C8H16N2O/c1-4-10(3)8(9)6-5-7(2)11/h5,9,11H,4,6H2,1-3H3/i8+2,10+0");
    const std::string butene = "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+";
    converter.to_molfile(butene, "");
    EXPECT_EQ(converter.rebuilt_inchi(), butene);
    EXPECT_EQ(converter.rebuilt_inchi_without_stereo(), "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3");
}
