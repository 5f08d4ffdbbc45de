/*
 * Builds V3000 molfile texts, passes them to the reader through the support helpers, and checks
 * either the atoms, bonds and InChI string that come out or the exact error message. The V3000
 * struct turns lists of atom and bond lines into a complete file, and tests bend either those
 * lists before text() is called or the finished string afterwards. read_into fills a ReadResult
 * whose error must be empty before its atoms are looked at, while error_of is used where only the
 * message matters. Expected messages carry a line number, so the fixed layout produced by text()
 * is part of what the tests rely on. Tests share no changing state, just the constant PREFIX.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/inchi_input_check.h"
#include "molfile_test_support.h"

using molfile_test::error_of;
using molfile_test::read_into;
using molfile_test::read_truncated_and_corrupted;
using molfile_test::ReadResult;

namespace {

// The prefix is seven characters long, which the tests that strip it from a finished line count
// on. The line feed is added here, so callers pass the bare content of one line.
std::string v30(const std::string& text)
{
    return "M  V30 " + text + "\n";
}

// Lines 1-3 name the molecule, 4 is the V2000 counts line, 5 begins the
// CTAB, 6 is COUNTS, 7 begins the ATOM block and atom k stands on 7 + k.
struct V3000 {
    // Each entry is one line without its prefix: number, element, x, y, z, mapping number, then
    // optional KEY=value properties.
    std::vector<std::string> atoms;
    // Each entry holds number, bond order, first atom and second atom, then optional properties.
    // Atom numbers count from 1, whereas result.atom() counts from 0.
    std::vector<std::string> bonds;
    std::string counts; // COUNTS values; derived from the lists when empty
    // Goes into the V2000 counts line and also into the derived COUNTS line, so the two agree
    // unless a test sets counts itself.
    char header_chiral = '0';
    // Inserted as it stands, so the caller must already have passed each line through v30.
    std::string after_bonds; // further blocks, as whole lines

    // Nothing is validated: inconsistent counts, wrong numbering or malformed properties go into
    // the text unchanged, which is how the failure tests get their input.
    std::string text() const
    {
        const std::string chiral(1, header_chiral);
        std::string t = "name\n  program\ncomment\n  0  0  0     " + chiral + "  0            999 V3000\n";
        t += v30("BEGIN CTAB");
        // For acetate this gives "4 3 0 0 0": atoms, bonds, two unused zeros and the chiral flag.
        const std::string derived =
            std::to_string(atoms.size()) + " " + std::to_string(bonds.size()) + " 0 0 " + chiral;
        t += v30("COUNTS " + (counts.empty() ? derived : counts));
        t += v30("BEGIN ATOM");
        for (const std::string& a : atoms)
            t += v30(a);
        t += v30("END ATOM");
        if (!bonds.empty()) {
            t += v30("BEGIN BOND");
            for (const std::string& b : bonds)
                t += v30(b);
            t += v30("END BOND");
        }
        t += after_bonds;
        t += v30("END CTAB");
        t += "M  END\n";
        return t;
    }
};

// Acetate, CH3-C(=O)-O(-).
V3000 acetate()
{
    V3000 m;
    // The order matters to the tests: the charged oxygen is atom(3) and the carbon with three
    // bonds is atom(1).
    m.atoms = {"1 C -1.5 0.25 0 0", "2 C 0 0 0 0", "3 O 0.5 1 0 0", "4 O 0.5 -1 0 0 CHG=-1"};
    m.bonds = {"1 1 1 2", "2 2 2 3", "3 1 2 4"};
    return m;
}

// The line number follows directly. After it comes either ": " and the message or, for some
// errors, a comma and the exception type, as in "6, tavelo::BadConversion: ...", so each
// expectation spells out that part itself.
const std::string PREFIX = "Reading from 'std::istream', line ";

} // namespace

TEST(MolfileV3000, ReadsAtomsBondsAndProperties)
{
    ReadResult result;
    // The extra line shows that reading stops right after "M  END" and leaves the stream at the
    // next record, as needed when several molfiles follow one another.
    read_into(result, acetate().text() + "$MOL\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.num_atoms(), 4);
    EXPECT_STREQ(result.atom(3).elname, "O");
    EXPECT_DOUBLE_EQ(result.atom(0).x, -1.5);
    EXPECT_DOUBLE_EQ(result.atom(0).y, 0.25);
    EXPECT_EQ(result.atom(3).charge, -1);
    // Atom 2 is the second atom of the first bond and the first atom of the other two, so a count
    // of 3 shows that a bond is counted at both of its ends.
    EXPECT_EQ(result.atom(1).num_bonds, 3);
    EXPECT_EQ(result.component.inchi_string(), "InChI=1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)/p-1");
    // Four atoms and three bonds: atoms on 8 to 11, bonds on 14 to 16, END BOND 17, END CTAB 18,
    // "M  END" 19.
    EXPECT_EQ(result.line_number, 19);
    EXPECT_EQ(result.rest, "$MOL\n");
    EXPECT_STREQ(result.component.inchi_input().szOptions, "-WarnOnEmptyStructure -ChiralFlagOFF");
}

TEST(MolfileV3000, CrLfReadsLikeLf)
{
    std::string crlf;
    // text() returns its string by value, and the loop keeps that string alive although the V3000
    // temporary it came from is already gone.
    for (const char c : acetate().text())
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ReadResult result;
    read_into(result, crlf);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.component.inchi_string(), "InChI=1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)/p-1");
}

// Keys must match in full and in case, so "chg" and "XCHG" change nothing. A repeated key takes
// its last value, and characters after the digits are dropped, so "2x" reads as 2. Charge and
// radical are tried at both ends of -128..127, and MASS=112 is the highest mass for carbon, 12
// plus 100.
TEST(MolfileV3000, AtomProperties)
{
    struct Case {
        std::string properties;
        int charge, radical, mass;
    };
    const Case cases[] = {
        {"CHG=-1", -1, 0, 0},
        {"CHG=2x", 2, 0, 0},
        {"MASS=13", 0, 0, 13},
        {"RAD=2 CHG=1", 1, 2, 0},
        {"chg=1 XCHG=1 CFG=2", 0, 0, 0},
        {"CHG=1 CHG=-2", -2, 0, 0},
        {"VAL=4 MASS=14 RAD=3", 0, 3, 14},
        {"CHG=127 RAD=-128", 127, -128, 0},
        {"CHG=-128 RAD=127 MASS=112", -128, 127, 112},
        {"MASS=1", 0, 0, 1},
    };
    for (const Case& c : cases) {
        V3000 m;
        m.atoms = {"1 C 0 0 0 0 " + c.properties, "2 C 1 0 0 0"};
        ReadResult result;
        read_into(result, m.text());
        // Stops the test on an error, because the atoms read below exist only after a successful
        // read.
        ASSERT_EQ(result.error, "") << c.properties;
        EXPECT_EQ(result.atom(0).charge, c.charge) << c.properties;
        EXPECT_EQ(result.atom(0).radical, c.radical) << c.properties;
        EXPECT_EQ(result.atom(0).isotopic_mass, c.mass) << c.properties;
    }
}

TEST(MolfileV3000, AtomLineFailures)
{
    struct Case {
        std::vector<std::string> atoms;
        std::string expected;
    };
    const std::string cowardly =
        "Cowardly refusing to read V3000 molfile requiring a correspondance matrix for atom "
        "numbers - this is not supported yet";
    const Case cases[] = {
        {{"2 C 0 0 0 0", "1 C 0 0 0 0"}, PREFIX + "8: Invalid atom (" + cowardly + ")."},
        {{"x C 0 0 0 0", "2 C 0 0 0 0"}, PREFIX + "8: Invalid atom (" + cowardly + ")."},
        {{"1 C 0 0 0 0 CHG=", "2 C 0 0 0 0"},
         PREFIX + "8: Invalid atom (Invalid integer. Non-digit or end-of-string reached.)."},
        // A sign alone once read as 0: hydroxide became water.
        {{"1 O 0 0 0 0 CHG=-", "2 C 0 0 0 0"},
         PREFIX + "8: Invalid atom (Invalid integer. Non-digit or end-of-string reached.)."},
        {{"1 C 0 0 0 0", "2 C 0 0 0 0 RAD=1 CHG=+"},
         PREFIX + "9: Invalid atom (Invalid integer. Non-digit or end-of-string reached.)."},
        {{"1 C 0 0 0 0 MASS=+", "2 C 0 0 0 0"},
         PREFIX + "8: Invalid atom (Invalid integer. Non-digit or end-of-string reached.)."},
        {{"1 C 0 0 0 0 RAD=-x", "2 C 0 0 0 0"},
         PREFIX + "8: Invalid atom (Invalid integer. Non-digit or end-of-string reached.)."},
        {{"1 C 0 0 0 0 VAL=+", "2 C 0 0 0 0"},
         PREFIX + "8: Invalid atom (Invalid integer. Non-digit or end-of-string reached.)."},
        {{"1 C 0 0 0 0", "2 Carbon 0 0 0 0"}, PREFIX + "9: Invalid atom (safe_strcpy"},
        {{"1 C 0 0 0 0", "2 C 0 y 0 0"}, PREFIX + "9: Invalid atom (str2double(\"y\"))."},
        {{"1 C 0 0 0 0", "2 C 0 0"}, PREFIX + "9: Invalid atom (str2double(\"\"))."},
        {{"1 C 0 0 0 0", "2"}, PREFIX + "9: Invalid atom (Missing V3000 atom type)."},
    };
    for (const Case& c : cases) {
        V3000 m;
        m.atoms = c.atoms;
        const std::string error = error_of(m.text());
        // Compares only as many characters as the expectation has, because the safe_strcpy case
        // fixes just the start of its message. An error that is too short, or no error, still
        // fails.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << c.atoms.back();
    }

    // The second atom line without its prefix.
    V3000 m;
    m.atoms = {"1 C 0 0 0 0", "2 C 0 0 0 0"};
    std::string text = m.text();
    // Removes "M  V30 " and leaves "2 C 0 0 0 0", so the failure can come only from the absent
    // prefix.
    text.replace(text.find("M  V30 2 C"), 7, "");
    EXPECT_EQ(error_of(text), PREFIX + "9: Invalid atom (Invalid V3000 line - must start with 'M  V30 '.).");
}

// Values pass up to three checks: the 32-bit integer range, the range of the field, and for masses
// the range of the element. Without them a value could wrap into a plausible one: in 8 bits a
// charge of 257 becomes 1, in 16 bits a mass of 65549 becomes 13, and in 32 bits 4294967297
// becomes 1. MASS=9899 and MASS=-1 pass the field range and are stopped by nitrogen's own limit,
// 14 plus 100.
TEST(MolfileV3000, ValuesTheAtomRecordCannotHoldAreInvalidAtoms)
{
    const std::string int_range = "Must be -2147483648..2147483647.";
    const struct {
        std::string properties;
        std::string inner;
    } cases[] = {
        {"CHG=257", "Charge out of range (257). Must be -128..127."},
        {"CHG=200", "Charge out of range (200). Must be -128..127."},
        {"CHG=-300", "Charge out of range (-300). Must be -128..127."},
        {"CHG=4294967297", "Integer out of range (4294967297). " + int_range},
        {"RAD=258", "Radical out of range (258). Must be -128..127."},
        {"RAD=65536", "Radical out of range (65536). Must be -128..127."},
        {"MASS=65549", "Isotopic mass out of range (65549). Must be -32768..9899."},
        {"MASS=65536", "Isotopic mass out of range (65536). Must be -32768..9899."},
        // InChI would read these as a shift from the average mass.
        {"MASS=10001", "Isotopic mass out of range (10001). Must be -32768..9899."},
        {"MASS=9900", "Isotopic mass out of range (9900). Must be -32768..9899."},
        {"MASS=-32769", "Isotopic mass out of range (-32769). Must be -32768..9899."},
        // The library stores no isotope more than 100 from the average mass:
        // nitrogen-500 became nitrogen-(-8).
        {"MASS=500", "Isotopic mass of N out of range (500). Must be 1..114."},
        {"MASS=9899", "Isotopic mass of N out of range (9899). Must be 1..114."},
        {"MASS=-1", "Isotopic mass of N out of range (-1). Must be 1..114."},
    };
    for (const auto& c : cases) {
        V3000 m;
        m.atoms = {"1 C 0 0 0 0", "2 N 0 0 0 0 " + c.properties};
        EXPECT_EQ(error_of(m.text()), PREFIX + "9: Invalid atom (" + c.inner + ").") << c.properties;
    }
}

TEST(MolfileV3000, MissingMappingNumberLosesTheTokenInItsPlace)
{
    V3000 m;
    // The first line goes from its three coordinates straight to its properties, with no mapping
    // number between. The read still succeeds, but neither property reaches that atom. The second
    // line has the mapping number and keeps its charge.
    m.atoms = {"1 C 0 0 0 CHG=1 RAD=2", "2 C 1 0 0 0 CHG=1"};
    ReadResult result;
    read_into(result, m.text());
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.atom(0).charge, 0);
    EXPECT_EQ(result.atom(0).radical, 0);
    EXPECT_EQ(result.atom(1).charge, 1);
}

TEST(MolfileV3000, AtomCountAgainstTheAtomLines)
{
    V3000 fewer;
    fewer.atoms = {"1 C 0 0 0 0"};
    fewer.counts = "2 0 0 0 0";
    EXPECT_EQ(error_of(fewer.text()),
              PREFIX +
                  "9: Invalid atom (Cowardly refusing to read V3000 molfile requiring a correspondance matrix "
                  "for atom numbers - this is not supported yet).");
    V3000 more;
    more.atoms = {"1 C 0 0 0 0", "2 C 0 0 0 0", "3 C 0 0 0 0"};
    more.counts = "2 0 0 0 0";
    EXPECT_EQ(error_of(more.text()), PREFIX + "10: Expected V3000 ATOM block end, but got 'M  V30 3 C 0 0 0 0'.");
}

TEST(MolfileV3000, ImpossibleAtomCountsAllocateNothing)
{
    for (const std::string count : {"-1", "40000", "2000000000"}) {
        V3000 m;
        m.counts = count + " 0 0 0 0";
        const std::string error = error_of(m.text());
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // rest of the message, with the value and the limits, is left open.
        EXPECT_EQ(error.rfind(PREFIX + "6, std::runtime_error: Atom count out of range (", 0), 0u) << error;
    }
}

TEST(MolfileV3000, CountsThatCannotBeTrue)
{
    const std::string forty_digits(40, '9');
    const std::string too_long =
        "6, tavelo::BadConversion: Integer out of range (" + forty_digits + "). Must be -2147483648..2147483647.";
    V3000 m = acetate();
    const struct {
        std::string counts;
        std::string expected;
    } cases[] = {
        {forty_digits + " 3 0 0 0", PREFIX + too_long},
        {"4 " + forty_digits + " 0 0 0", PREFIX + too_long},
        {"4 -" + forty_digits + " 0 0 0",
         PREFIX + "6, tavelo::BadConversion: Integer out of range (-" + forty_digits +
             "). Must be -2147483648..2147483647."},
        {"4 -1 0 0 0", PREFIX + "6: Bond count out of range (-1). Must be 0..2147483647."},
        // No bonds counted, yet the BOND block holds them.
        {"4 0 0 0 0", PREFIX + "14: Expected V3000 BOND block end, but got 'M  V30 1 1 1 2'."},
    };
    for (const auto& c : cases) {
        m.counts = c.counts;
        EXPECT_EQ(error_of(m.text()), c.expected) << c.counts;
    }
    // A second BOND block would lose its bonds as well.
    m.counts.clear();
    m.after_bonds = v30("BEGIN BOND") + v30("4 1 1 2") + v30("END BOND");
    EXPECT_EQ(error_of(m.text()), PREFIX + "19: Expected V3000 BOND block end, but got 'M  V30 4 1 1 2'.");
}

// A single atom with one of these symbols stands for an empty structure. The counted bond has no
// BOND block and a garbage line follows, yet neither is reported, since the reader only looks for
// "M  END" from there on. That line is the tenth, and the following record stays in the stream.
TEST(MolfileV3000, PlaceholderMolfilesHaveNoAtoms)
{
    for (const std::string symbol : {"R#", "A", "X", "R", "*"}) {
        // Everything up to "M  END" is passed over, a missing CTAB end included.
        const std::string text = "n\np\nc\n  0  0  0     0  0            999 V3000\n" + v30("BEGIN CTAB") +
            v30("COUNTS 1 1 0 0 0") + v30("BEGIN ATOM") + v30("1 " + symbol + " 0 0 0 0") + v30("garbage") +
            "M  END\nnext\n";
        ReadResult result;
        read_into(result, text);
        ASSERT_EQ(result.error, "") << symbol;
        EXPECT_EQ(result.num_atoms(), 0) << symbol;
        EXPECT_TRUE(result.component.is_no_structure());
        EXPECT_EQ(result.rest, "next\n");
        EXPECT_EQ(result.line_number, 10);
    }
}

// A lone atom line is looked at in advance to detect placeholders, then used as an ordinary atom.
// The line number 11 at the end shows that the line was not counted twice.
TEST(MolfileV3000, SingleOrdinaryAtomIsReadOnce)
{
    V3000 m;
    m.atoms = {"1 N 0 0 0 0 CHG=1"};
    ReadResult result;
    read_into(result, m.text());
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.line_number, 11);
    EXPECT_EQ(result.component.inchi_string(), "InChI=1S/H3N/h1H3/p+1");

    // A failure after the look-ahead names the true line.
    std::string broken = m.text();
    broken.replace(broken.find("END CTAB"), 8, "END CTAX");
    EXPECT_EQ(error_of(broken), PREFIX + "10: Expected V3000 CTAB block end, but got 'M  V30 END CTAX'.");

    // Without the prefix the look-ahead fails outside the atom wrapping.
    std::string unprefixed = m.text();
    // The same defect on a second atom is reported inside "Invalid atom (...)". Here the message
    // stands bare because the look-ahead meets the line first.
    unprefixed.replace(unprefixed.find("M  V30 1 N"), 7, "");
    EXPECT_EQ(error_of(unprefixed), PREFIX + "8: Invalid V3000 line - must start with 'M  V30 '.");
}

// Implicit hydrogens are the requested valence less the bonds in use: VAL=4 with one bond leaves
// 3, with four bonds 0. VAL=0 makes no request and stores -1, which tells the InChI library to add
// hydrogens itself. VAL=-1 asks for a valence of zero, so one bond already exceeds it, which gives
// a warning and no hydrogens instead of an error.
TEST(MolfileV3000, ValenceRequests)
{
    struct Case {
        std::string valence;
        int bonds;
        int implicit_h;
        bool warning;
    };
    const Case cases[] = {
        {"VAL=4", 4, 0, false},
        {"VAL=4", 1, 3, false},
        {"VAL=0", 1, -1, false},
        {"VAL=-1", 1, 0, true},
    };
    for (const Case& c : cases) {
        V3000 m;
        // The carbon is the last atom, so its bonds stand after it is read.
        for (int k = 1; k <= c.bonds; ++k) {
            // With four bonds, atoms 1 to 4 are chlorines and atom 5 is the carbon. The carbon's
            // zero-based index is therefore c.bonds, as used in the check below.
            m.atoms.push_back(std::to_string(k) + " Cl " + std::to_string(k) + " 0 0 0");
            m.bonds.push_back(std::to_string(k) + " 1 " + std::to_string(k) + " " + std::to_string(c.bonds + 1));
        }
        m.atoms.push_back(std::to_string(c.bonds + 1) + " C 0 0 0 0 " + c.valence);
        ReadResult result;
        read_into(result, m.text());
        ASSERT_EQ(result.error, "") << c.valence;
        EXPECT_EQ(result.atom(c.bonds).num_iso_H[0], c.implicit_h) << c.valence << " " << c.bonds;
        // The comparison gives a bool that must equal c.warning, so the cases without a warning
        // also check that the log does not begin with this text.
        EXPECT_EQ(result.logger.all_msgs().rfind("Valence exceeded on C atom: 1 valences used, but molfile wants to "
                                                 "restrict the valence to -1.",
                                                 0) == 0,
                  c.warning);
    }
}

TEST(MolfileV3000, ValenceNeedingMoreImplicitHydrogensThanTheInChILibraryTakesIsAnInvalidAtom)
{
    // The bond counts against the valence.
    using tavelo::MAX_IMPLICIT_HYDROGENS;
    // One unit of valence goes to the bond with chlorine, so this request leaves exactly the
    // highest permitted number of hydrogens.
    const std::string most = std::to_string(MAX_IMPLICIT_HYDROGENS + 1);
    V3000 m;
    m.atoms = {"1 C 0 0 0 0 VAL=" + most, "2 Cl 1 0 0 0"};
    m.bonds = {"1 1 1 2"};
    ReadResult result;
    read_into(result, m.text());
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.atom(0).num_iso_H[0], MAX_IMPLICIT_HYDROGENS);

    for (const std::string& valence :
         {std::to_string(MAX_IMPLICIT_HYDROGENS + 2), std::string("129"), std::string("2147483647")}) {
        m.atoms[0] = "1 C 0 0 0 0 VAL=" + valence;
        EXPECT_EQ(error_of(m.text()),
                  PREFIX + "8: Invalid atom (Implicit hydrogen count for VAL=" + valence + " out of range (" +
                      std::to_string(std::stoi(valence) - 1) + "). Must be 0.." +
                      std::to_string(MAX_IMPLICIT_HYDROGENS) + ".).");
    }

    // A metal alone, on which the InChI library crashes from 44 on.
    V3000 metal;
    metal.atoms = {"1 Na 0 0 0 0 VAL=44"};
    const std::string range = "Must be 0.." + std::to_string(MAX_IMPLICIT_HYDROGENS) + ".";
    // Without bonds nothing is subtracted, so the count in the message equals the requested
    // valence.
    EXPECT_EQ(error_of(metal.text()),
              PREFIX + "8: Invalid atom (Implicit hydrogen count for VAL=44 out of range (44). " + range + ").");
}

// The meaning of CFG=2 depends on the bond order: crossed on a double bond, undefined direction on
// single and triple ones. As with atoms, the last CFG wins and keys are matched exactly.
TEST(MolfileV3000, BondStereoConfigurations)
{
    struct Case {
        std::string bond;
        int first_atom_stereo;
    };
    const Case cases[] = {
        {"1 1 1 2", INCHI_BOND_STEREO_NONE},
        {"1 1 1 2 CFG=0", INCHI_BOND_STEREO_NONE},
        {"1 1 1 2 CFG=1", INCHI_BOND_STEREO_SINGLE_1UP},
        {"1 1 1 2 CFG=2", INCHI_BOND_STEREO_SINGLE_1EITHER},
        // On a double bond: crossed, as V2000's stereo code 3.
        {"1 2 1 2 CFG=2", INCHI_BOND_STEREO_DOUBLE_EITHER},
        {"1 3 1 2 CFG=2", INCHI_BOND_STEREO_SINGLE_1EITHER},
        {"1 1 1 2 CFG=3", INCHI_BOND_STEREO_SINGLE_1DOWN},
        {"1 1 1 2 CFG=1 CFG=3", INCHI_BOND_STEREO_SINGLE_1DOWN},
        {"1 1 1 2 cfg=1 XCFG=1", INCHI_BOND_STEREO_NONE},
    };
    for (const Case& c : cases) {
        V3000 m;
        m.atoms = {"1 C 0 0 0 0", "2 C 1 0 0 0"};
        m.bonds = {c.bond};
        ReadResult result;
        read_into(result, m.text());
        ASSERT_EQ(result.error, "") << c.bond;
        // atom(0) is the first atom named in the bond, so the stereo value is checked as seen from
        // there.
        EXPECT_EQ(result.atom(0).bond_stereo[0], c.first_atom_stereo) << c.bond;
    }
}

// Each CFG is checked as it is read, so CFG=4 fails even if a valid one follows, and a bad CFG is
// reported before a bad bond order. Atom numbers appear in messages less one: 7 becomes index 6.
// The lowest integer is shown unchanged, as subtracting 1 would overflow. A final dash does not
// join lines: "2 3 4" is read as bond 2 of order 3 from atom 4, with the second atom missing.
TEST(MolfileV3000, BondLineFailures)
{
    struct Case {
        std::vector<std::string> bonds;
        std::string expected;
    };
    const std::string refusing =
        "Refusing to read V3000 molfile requiring a correspondance matrix for bond numbers - "
        "this is not supported yet";
    // With five atoms the first bond stands on line 15.
    const Case cases[] = {
        {{"1 4 1 2"}, PREFIX + "15: Invalid bond (Bond cardinality out of range (4). Must be 1..3.)."},
        {{"1 0 1 2"}, PREFIX + "15: Invalid bond (Bond cardinality out of range (0). Must be 1..3.)."},
        {{"1 1 1 2 CFG=4"}, PREFIX + "15: Invalid bond (Unsupported V3000 stereo code (4).)."},
        {{"1 1 1 2 CFG=4 CFG=1"}, PREFIX + "15: Invalid bond (Unsupported V3000 stereo code (4).)."},
        {{"1 4 1 2 CFG=7"}, PREFIX + "15: Invalid bond (Unsupported V3000 stereo code (7).)."},
        {{"1 1 1 2 CFG=x"}, PREFIX + "15: Invalid bond (Invalid integer. Non-digit or end-of-string reached.)."},
        {{"1 1 1 7"}, PREFIX + "15: Invalid bond (inchi_atom_reset: atom_idx out of range (6). Must be 0..4.)."},
        {{"1 1 0 2"}, PREFIX + "15: Invalid bond (inchi_atom_reset: atom_idx out of range (-1). Must be 0..4.)."},
        {{"1 1 -2147483648 2"},
         PREFIX + "15: Invalid bond (inchi_atom_reset: atom_idx out of range (-2147483648). Must be 0..4.)."},
        {{"1 1 1"}, PREFIX + "15: Invalid bond (Invalid integer. Non-digit or end-of-string reached.)."},
        {{"2 1 1 2"}, PREFIX + "15: Invalid bond (" + refusing + ")."},
        {{"1 1 1 2", "3 1 2 3"}, PREFIX + "16: Invalid bond (" + refusing + ")."},
        {{"1 1 1 2 -", "2 3 4"}, PREFIX + "16: Invalid bond (Invalid integer. Non-digit or end-of-string reached.)."},
    };
    for (const Case& c : cases) {
        V3000 m;
        m.atoms = {"1 C 0 0 0 0", "2 C 1 0 0 0", "3 C 2 0 0 0", "4 C 3 0 0 0", "5 C 4 0 0 0"};
        m.bonds = c.bonds;
        EXPECT_EQ(error_of(m.text()), c.expected) << c.bonds.back();
    }
}

// A pair counts as bonded in either direction, so "2 1" is refused after "1 2", and the message
// names the atoms in the order of the offending line. The bond order is checked before the
// duplicate, as the last case shows.
TEST(MolfileV3000, SecondBondBetweenTheSameAtomsIsRefused)
{
    struct Case {
        std::vector<std::string> bonds;
        std::string expected;
    };
    // With three atoms the first bond stands on line 13.
    const Case cases[] = {
        {{"1 1 1 2", "2 1 1 2"}, PREFIX + "14: Invalid bond (Atoms 1 and 2 are already bonded.)."},
        {{"1 1 1 2", "2 1 2 3", "3 2 2 1"}, PREFIX + "15: Invalid bond (Atoms 2 and 1 are already bonded.)."},
        // The InChI library would fail on it with "no InChI has been created".
        {{"1 1 3 3", "2 1 3 3"}, PREFIX + "13: Invalid bond (Atom 3 is bonded to itself.)."},
        {{"1 1 1 2", "2 2 2 2"}, PREFIX + "14: Invalid bond (Atom 2 is bonded to itself.)."},
        {{"1 1 1 2", "2 4 1 2"}, PREFIX + "14: Invalid bond (Bond cardinality out of range (4). Must be 1..3.)."},
    };
    for (const Case& c : cases) {
        V3000 m;
        m.atoms = {"1 C 0 0 0 0", "2 C 1 0 0 0", "3 C 2 0 0 0"};
        m.bonds = c.bonds;
        EXPECT_EQ(error_of(m.text()), c.expected) << c.bonds.back();
    }
}

TEST(MolfileV3000, TwentyFirstBondOnAnAtomIsAnInvalidBond)
{
    V3000 m;
    m.atoms.push_back("1 C 0 0 0 0");
    for (int k = 2; k <= 22; ++k) {
        m.atoms.push_back(std::to_string(k) + " H 0 0 0 0");
        m.bonds.push_back(std::to_string(k - 1) + " 1 1 " + std::to_string(k));
    }
    const std::string error = error_of(m.text());
    EXPECT_EQ(error.rfind(PREFIX + "52: Invalid bond (", 0), 0u) << error;
}

// Each case makes one replacement in a valid file. Block lines must match entirely, so a trailing
// blank or a doubled one is enough to fail. The file has two atoms and one bond, which puts END
// ATOM on 10, the bond on 12 and "M  END" on 15.
TEST(MolfileV3000, StructureLineFailures)
{
    struct Case {
        std::string from, to;
        std::string expected;
    };
    const Case cases[] = {
        {"M  V30 BEGIN CTAB", "M  V30 BEGIN CTAB ",
         PREFIX + "5: Expected V3000 CTAB block start, but got 'M  V30 BEGIN CTAB '."},
        {"M  V30 COUNTS", "M  V30 COUNT",
         PREFIX + "6: Expected a V3000 CTAB COUNTS line, but got 'M  V30 COUNT 2 1 0 0 0'."},
        {"M  V30 BEGIN ATOM", "M  V30 BEGIN  ATOM",
         PREFIX + "7: Expected V3000 ATOM block start, but got 'M  V30 BEGIN  ATOM'."},
        {"M  V30 END ATOM", "M  V30 END ATOM ",
         PREFIX + "10: Expected V3000 ATOM block end, but got 'M  V30 END ATOM '."},
        {"M  V30 BEGIN BOND", "M  V30 BEGIN SGROUP",
         PREFIX + "11: Expected V3000 BOND block start, but got 'M  V30 BEGIN SGROUP'."},
        {"M  V30 END BOND", "M  V30 END BONDS",
         PREFIX + "13: Expected V3000 BOND block end, but got 'M  V30 END BONDS'."},
        {"M  V30 END CTAB", "M  V30 END CTAB ",
         PREFIX + "14: Expected V3000 CTAB block end, but got 'M  V30 END CTAB '."},
        {"M  END", "M  END ", PREFIX + "15: Missing 'M  END' at end - instead found 'M  END '."},
        {"M  V30 COUNTS 2 1 0 0 0", "M  V30 COUNTS 2 1 0 0",
         PREFIX + "6, tavelo::BadConversion: Invalid integer. Non-digit or end-of-string reached."},
        {"M  V30 COUNTS 2 1 0 0 0", "M  V30 COUNTS 2 1 0 0 2",
         PREFIX + "6: V3000 chiral flag out of range (2). Must be 0..1."},
        {"  0  0  0     0", "  0  0  0     1",
         PREFIX + "6: Inconsistent chiral flag: V2000 and V3000 count line disagree on value."},
    };
    V3000 m;
    m.atoms = {"1 C 0 0 0 0", "2 O 1 0 0 0"};
    m.bonds = {"1 2 1 2"};
    const std::string good = m.text();
    // Shows that the unchanged text reads without error, so every failure below is due to its
    // replacement.
    ASSERT_EQ(error_of(good), "");
    for (const Case& c : cases) {
        std::string text = good;
        const std::size_t at = text.find(c.from);
        // find gives the first match, which for the chiral case is the V2000 counts line. A
        // pattern that is absent ends the test here, because replace would throw on npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        EXPECT_EQ(error_of(text), c.expected) << c.to;
    }
}

// No blank is needed after COUNTS, tabs and repeated blanks separate values, and text after the
// fifth value is passed over.
TEST(MolfileV3000, LenientCountsLines)
{
    for (const std::string counts : {"COUNTS1 0 0 0 0", "COUNTS 1 0 0 0 0 extra text", "COUNTS  1\t0 0 0 1"}) {
        std::string text = "n\np\nc\n  0  0  0     0  0            999 V3000\n" + v30("BEGIN CTAB") + v30(counts) +
            v30("BEGIN ATOM") + v30("1 C 0 0 0 0") + v30("END ATOM") + v30("END CTAB") + "M  END\n";
        ReadResult result;
        read_into(result, text);
        EXPECT_EQ(result.error, "") << counts;
        EXPECT_EQ(result.num_atoms(), 1) << counts;
    }
    // A header flag of 0 accepts a COUNTS flag of 1 and keeps the chiral flag off.
    V3000 m;
    m.atoms = {"1 C 0 0 0 0"};
    m.counts = "1 0 0 0 1";
    ReadResult result;
    read_into(result, m.text());
    ASSERT_EQ(result.error, "");
    EXPECT_STREQ(result.component.inchi_input().szOptions, "-WarnOnEmptyStructure -ChiralFlagOFF");

    // COUNTS keeps its flag of 1 and only the header changes, so it is the header that turns the
    // option on.
    m.header_chiral = '1';
    ReadResult on;
    read_into(on, m.text());
    ASSERT_EQ(on.error, "");
    EXPECT_STREQ(on.component.inchi_input().szOptions, "-WarnOnEmptyStructure -ChiralFlagON");
}

TEST(MolfileV3000, BlocksAfterTheBondsAreSkipped)
{
    V3000 m = acetate();
    // Lines inside a skipped block are not interpreted, so the nested OBJ3D lines do no harm.
    // Blanks after the END line are accepted.
    m.after_bonds = v30("BEGIN SGROUP") + v30("1 SUP 0 ATOMS=(1 1)") + v30("BEGIN OBJ3D") + v30("END OBJ3D") +
        v30("END SGROUP   ") + v30("BEGIN COLLECTION") + v30("MDLV30/HILITE ATOMS=(1 2)") + v30("END COLLECTION");
    ReadResult result;
    read_into(result, m.text());
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.num_atoms(), 4);

    // No bonds counted: an empty BOND block is skipped like any other.
    V3000 no_bonds;
    no_bonds.atoms = {"1 C 0 0 0 0", "2 C 1 0 0 0"};
    no_bonds.after_bonds = v30("BEGIN BOND") + v30("END BOND");
    EXPECT_EQ(error_of(no_bonds.text()), "");

    // A start line that ends in a blank is never closed.
    m.after_bonds = v30("BEGIN SGROUP ") + v30("END SGROUP");
    EXPECT_EQ(error_of(m.text()), PREFIX + "22: Premature end of input.");
}

// Each cut falls right after a line feed, so the next read yields an empty line and the ordinary
// check for that place reports it. The two arrays run in parallel.
TEST(MolfileV3000, InputEndingEarly)
{
    const std::string text = acetate().text();
    // Cut after the second atom line, after the ATOM end and before "M  END".
    const std::string cuts[] = {"M  V30 3 O", "M  V30 BEGIN BOND", "M  END"};
    const std::string expected[] = {
        PREFIX + "10: Invalid atom (Invalid V3000 line - must start with 'M  V30 '.).",
        PREFIX + "13: Expected V3000 BOND block start, but got ''.",
        PREFIX + "19: Missing 'M  END' at end - instead found ''.",
    };
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(error_of(text.substr(0, text.find(cuts[k]))), expected[k]) << cuts[k];
}

// Without a final line feed, std::getline meets the end of the stream while reading the last line.
// The reader can then tell that no atom or bond line follows and says so, instead of complaining
// about an empty line. "M  END" needs no successor, so there the missing line feed does not
// matter.
TEST(MolfileV3000, LastLineWithoutLineFeedIsNoFurtherAtomOrBondLine)
{
    const std::string text = acetate().text();
    // Cut before the line feed of the second atom line and of the second bond line.
    EXPECT_EQ(error_of(text.substr(0, text.find("\nM  V30 3 O"))),
              PREFIX + "10: Invalid atom (Premature end of input).");
    EXPECT_EQ(error_of(text.substr(0, text.find("\nM  V30 3 1 2 4"))),
              PREFIX + "16: Invalid bond (Premature end of input).");
    // A complete molfile without its final line feed reads as before.
    EXPECT_EQ(error_of(text.substr(0, text.size() - 1)), "");
}

TEST(MolfileV3000, TruncatedOrCorruptedInputEndsInAReaderError)
{
    // Any other exception, or a crash under the sanitizers, fails the test.
    V3000 single;
    // The three inputs take different paths: several atoms with bonds, the look-ahead for a lone
    // atom with a valence request, and the skipping of a block after the bonds.
    single.atoms = {"1 C 0 0 0 0 VAL=2 CHG=1"};
    V3000 with_block = acetate();
    with_block.after_bonds = v30("BEGIN SGROUP") + v30("1 SUP 0") + v30("END SGROUP");
    for (const std::string& text : {acetate().text(), single.text(), with_block.text()})
        read_truncated_and_corrupted(text);
}
