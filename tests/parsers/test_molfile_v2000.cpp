/*
 * Checks how MdlMolfileReader turns V2000 molfile text into an InChI input record, and which error
 * text it gives when it refuses. Small builders format fixed-column counts, atom and bond lines,
 * molfile() joins them into a text, and read_into() or error_of() runs the reader on it.
 * Assertions then look at the record, the logged warnings, the line number reached and the text
 * left in the stream. Expected messages contain absolute line numbers, and several cases cut or
 * index lines by column, so a change to a builder's layout shifts the expectations of many tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "lib/inchi_generator.h"
#include "lib/reaction_component.h"
#include "lib/tavelo_logger.h"
#include "molfile_test_support.h"
#include "parsers/mdl_molfile_reader.h"
#include "test_support.h"

using molfile_test::error_of;
using molfile_test::read_into;
using molfile_test::read_truncated_and_corrupted;
using molfile_test::ReadResult;

namespace {

// Three header lines, so the counts line is line 4 and atom k is line 4 + k.
const std::string NAME_LINES = "name\n  program\ncomment\n";

// With counts below 1000 the result has exactly 39 characters, the length the reader demands of a
// tagged line: ten fields of three, then "999" as property count and " V2000". The chiral flag is
// a character so that a test can choose it freely; it ends the fifth field.
std::string counts_line(int atoms, int bonds, char chiral = '0')
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%3d%3d  0  0  %c  0  0  0  0  0999 V2000", atoms, bonds, chiral);
    return buffer;
}

// Columns counted from 0: coordinates in 0 to 29, symbol in 31 to 33, mass difference in 34 and
// 35, charge code in 36 to 38, valence in 48 to 50. Mass and valence are strings so that tests can
// pass blanks, "00" or letters, which a number could not express. They must keep their widths of
// two and three, or the later fields move.
std::string atom_line(const std::string& symbol, const std::string& mass = " 0", char charge = '0',
                      const std::string& valence = "  0")
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "    1.0000   -2.5000    0.0000 %-3s%2s  %c  0  0  0%3s  0  0  0  0  0  0",
                  symbol.c_str(), mass.c_str(), charge, valence.c_str());
    return buffer;
}

// Four fields of three characters, 12 in total. Atom numbers are those of the molfile, counted
// from 1, and no value is checked here, so failure tests can ask for atom 0 or bond type 9.
std::string bond_line(int first, int second, int type, int stereo = 0)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%3d%3d%3d%3d", first, second, type, stereo);
    return buffer;
}

// A V2000 molfile with a version tag; every line ends with a line feed.
std::string molfile(const std::vector<std::string>& atoms, const std::vector<std::string>& bonds,
                    const std::vector<std::string>& properties = {}, const std::string& end = "M  END")
{
    std::string text = NAME_LINES + counts_line(static_cast<int>(atoms.size()), static_cast<int>(bonds.size())) + "\n";
    for (const auto* block : {&atoms, &bonds, &properties})
        for (const std::string& line : *block)
            text += line + "\n";
    // An empty end string leaves the end line out altogether, rather than adding a blank line.
    if (!end.empty())
        text += end + "\n";
    return text;
}

// Ethanol, lines 1 to 10.
std::string ethanol()
{
    return molfile({atom_line("C"), atom_line("C"), atom_line("O")}, {bond_line(1, 2, 1), bond_line(2, 3, 1)});
}

} // namespace

TEST(MolfileHeader, CountsLineDecidesTheBody)
{
    struct Case {
        std::string counts;
        std::string expected_error;
    };
    // A refusal worded by the reader follows the line number after a colon; an exception from a
    // conversion is added after a comma with its type name. The cases below tell the two forms
    // apart.
    const std::string prefix = "Reading from 'std::istream', line 4";
    // The tagged near misses have 40 characters (a trailing space) and 38 (no space before V2000).
    // The line with "  x" and V3001 is reported for its atom count, which shows that the counts
    // are converted before the version is judged. A blank chiral flag is refused like a '2', and
    // the flag is checked without a version tag too.
    const Case cases[] = {
        {"  1  0  0  0  0  0  0  0  0  0999 V2000", ""},
        {"  1  0  0  0  1  0  0  0  0  0999 V2000", ""},
        {"  1  0  0  0  0  0  0  0  0  0  1", ""}, // 33 characters: no version tag
        {"  1  0  0  0  0  0  0  0  0  0999 V2000 ", prefix + ": Invalid header line - must be 39 characters long."},
        {"  1  0  0  0  0  0  0  0  0  0999V2000", prefix + ": Invalid header line - must be 39 characters long."},
        {"  1  0  0  0  0  0  0  0  0  0999 v2000", prefix + ": Not an MDL V2000 or V3000 file."},
        {"  1  0  0  0     0  0  0  0  0999 V2000", prefix + ": Invalid chiral flag (must be '0' or '1')."},
        {"  1  0  0  0  2  0  0  0  0  0999 V2000", prefix + ": Invalid chiral flag (must be '0' or '1')."},
        {"  1  0  0  0  2  0  0  0  0  0  1", prefix + ": Invalid chiral flag (must be '0' or '1')."},
        {"  1  0  0  0  0  0            999 V3000", prefix + ": Invalid V3000 file - V2000 atom count must be zero."},
        {"  0  1  0  0  0  0            999 V3000", prefix + ": Invalid V3000 file - V2000 bond count must be zero."},
        {"1    0  0  0  0  0  0  0  0  0999 V2000",
         prefix + ", tavelo::BadConversion: str2int: \"1  \" is not a valid integer."},
        {"  x  0  0  0  0  0  0  0  0  0999 V3001",
         prefix + ", tavelo::BadConversion: str2int: \"  x\" is not a valid integer."},
        {"  1  y  0  0  0  0  0  0  0  0999 V2000",
         prefix + ", tavelo::BadConversion: str2int: \"  y\" is not a valid integer."},
        {"  1  0  0  0  0  0  0  0  0  0 zz",
         prefix + ", tavelo::BadConversion: str2int: \" zz\" is not a valid integer."},
    };
    for (const Case& c : cases) {
        const std::string text = NAME_LINES + c.counts + "\n" + atom_line("C") + "\nM  END\n";
        EXPECT_EQ(error_of(text), c.expected_error) << c.counts;
    }
}

// The number may be padded with zeros or carry a plus sign, as long as it is right-aligned in its
// three columns; "1  " with trailing blanks is refused in the test above.
TEST(MolfileHeader, CountsAcceptLeadingZerosAndSigns)
{
    for (const std::string count : {"  3", "003", " +3"}) {
        ReadResult result;
        read_into(result,
                  NAME_LINES + count + "  0  0  0  0  0  0  0  0  0999 V2000\n" + atom_line("C") + "\n" +
                      atom_line("C") + "\n" + atom_line("C") + "\nM  END\n");
        EXPECT_EQ(result.error, "") << count;
        EXPECT_EQ(result.num_atoms(), 3) << count;
    }
}

// The flag has no field of its own in the InChI input record. It travels as an option string, so
// the exact text matters to the library that parses it.
TEST(MolfileHeader, ChiralFlagChoosesTheOptionText)
{
    for (const char flag : {'0', '1'}) {
        ReadResult result;
        read_into(result, NAME_LINES + counts_line(1, 0, flag) + "\n" + atom_line("C") + "\nM  END\n");
        ASSERT_EQ(result.error, "");
        EXPECT_STREQ(result.component.inchi_input().szOptions,
                     flag == '1' ? "-WarnOnEmptyStructure -ChiralFlagON" : "-WarnOnEmptyStructure -ChiralFlagOFF");
    }
}

// These failures happen before a line is read. The message then names the source, and adds a line
// number only when the caller passed a start line other than 0, as the calls with 0 and 12 show.
TEST(MolfileHeader, EntryPointFailuresCarryOnePrefix)
{
    tavelo::TaveloLogger logger;
    tavelo::MdlMolfileReader reader(logger);
    tavelo::ReactionComponent component;
    try {
        reader.read_molecule("/nonexistent/dir/x.mol", component, 0);
        FAIL();
    } catch (const tavelo::MdlMolfileReaderError& e) {
        EXPECT_STREQ(e.what(),
                     "Reading from '/nonexistent/dir/x.mol': Can't open input mol file '/nonexistent/dir/x.mol'.");
    }

    std::istringstream failed("");
    // The fail bit stays set, so the same stream serves both calls below.
    failed.setstate(std::ios::failbit);
    try {
        reader.read_molecule(failed, component, 0);
        FAIL();
    } catch (const tavelo::MdlMolfileReaderError& e) {
        EXPECT_STREQ(e.what(), "Reading from 'std::istream': Input mol stream is not open.");
    }
    try {
        reader.read_molecule(failed, component, 12);
        FAIL();
    } catch (const tavelo::MdlMolfileReaderError& e) {
        EXPECT_STREQ(e.what(), "Reading from 'std::istream', line 12: Input mol stream is not open.");
    }
    // None of the three failed calls got as far as giving the component an atom array.
    EXPECT_EQ(component.inchi_input().atom, nullptr);
}

// The overload for a path must give the same result as the one for a stream; ethanol() has ten
// lines, hence the line number 10.
TEST(MolfileHeader, ReadsANamedFile)
{
    const std::string path = tavelo_test::write_temp_file("ethanol.mol", ethanol());
    tavelo::TaveloLogger logger;
    tavelo::MdlMolfileReader reader(logger);
    tavelo::ReactionComponent component;
    reader.read_molecule(path, component, 0);
    EXPECT_EQ(component.inchi_string(), "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3");
    EXPECT_EQ(reader.line_number(), 10);
}

TEST(MolfileHeader, TruncatedHeaderIsPrematureEnd)
{
    EXPECT_EQ(error_of("name\nprogram\n"), "Reading from 'std::istream', line 3: Premature end of input.");
    // The empty extra line after the last line feed is the counts line.
    EXPECT_EQ(error_of("name\nprogram\ncomment\n"),
              "Reading from 'std::istream', line 4: Invalid header line - must be 39 characters long.");
}

TEST(MolfileV2000, ReadsAtomsBondsAndLineCount)
{
    ReadResult result;
    read_into(result, ethanol() + "$MOL\n", 6);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.num_atoms(), 3);
    EXPECT_STREQ(result.atom(2).elname, "O");
    EXPECT_DOUBLE_EQ(result.atom(0).x, 1.0);
    EXPECT_DOUBLE_EQ(result.atom(0).y, -2.5);
    // The middle carbon is second in one bond line and first in the other, so a count of 2 shows
    // that a bond is entered at either of its atoms.
    EXPECT_EQ(result.atom(1).num_bonds, 2);
    // In the InChI input record -1 asks the library to add the implicit hydrogens itself; a value
    // of 0 or more fixes their number. An atom without a valence request keeps -1.
    EXPECT_EQ(result.atom(0).num_iso_H[0], -1);
    EXPECT_EQ(result.component.inchi_string(), "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3");
    EXPECT_EQ(result.line_number, 16);
    EXPECT_EQ(result.rest, "$MOL\n");
}

TEST(MolfileV2000, CrLfReadsLikeLf)
{
    // The counts line must have exactly 39 characters, so a carriage return left on it would make
    // 40 and the read would fail. The ending has to be removed before the length check.
    std::string text = ethanol();
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ReadResult result;
    read_into(result, crlf);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.component.inchi_string(), "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3");
}

TEST(MolfileV2000, TwoMoleculesInTurnCountFromTheirStartLine)
{
    std::istringstream stream(ethanol() + molfile({atom_line("C"), atom_line("Q")}, {}));
    tavelo::TaveloLogger logger;
    tavelo::MdlMolfileReader reader(logger);
    tavelo::ReactionComponent first, second;
    reader.read_molecule(stream, first, 0);
    EXPECT_EQ(reader.line_number(), 10);
    reader.read_molecule(stream, second, 0);
    EXPECT_EQ(reader.line_number(), 7);
    EXPECT_STREQ(second.inchi_input().atom[1].elname, "Q");
}

// A molfile whose sole atom has one of these symbols stands for "no structure". The reader then
// leaves the record without atoms but must still consume the block up to its end line, or the next
// read would start in the middle of this one.
TEST(MolfileV2000, PlaceholderMolfilesHaveNoAtoms)
{
    for (const std::string symbol : {"R#", "A", "X", "R", "*"}) {
        ReadResult result;
        // Bond and property lines are passed over unread, garbage included.
        read_into(result, molfile({atom_line(symbol)}, {"garbage", "M  CHG  9"}) + "next\n");
        ASSERT_EQ(result.error, "") << symbol;
        EXPECT_EQ(result.num_atoms(), 0) << symbol;
        EXPECT_TRUE(result.component.is_no_structure()) << symbol;
        EXPECT_EQ(result.rest, "next\n") << symbol;
        // Four head lines, one atom, two passed-over bond lines and the end line make 8; skipped
        // lines are counted like read ones.
        EXPECT_EQ(result.line_number, 8) << symbol;
    }
    // Without a version tag and with no property lines the placeholder still
    // reads up to "M  END".
    ReadResult untagged;
    // The last field gives a property count of 0, which for an ordinary atom would stop the read
    // before "M  END" and leave that line in the stream.
    read_into(untagged, NAME_LINES + "  1  0  0  0  0  0  0  0  0  0  0\n" + atom_line("R#") + "\nM  END\nnext\n");
    EXPECT_EQ(untagged.error, "");
    EXPECT_EQ(untagged.rest, "next\n");

    EXPECT_EQ(error_of(NAME_LINES + counts_line(1, 0) + "\n" + atom_line("*") + "\n"),
              "Reading from 'std::istream', line 6: Premature end of input.");
}

TEST(MolfileV2000, EmptyAndPlaceholderRecordsGetTheEmptyStructuresKey)
{
    // The generator goes on working for the molecule after them.
    for (const std::string& text : {molfile({}, {}), molfile({atom_line("R#")}, {}), ethanol()}) {
        ReadResult result;
        read_into(result, text);
        ASSERT_EQ(result.error, "");
        // The first two texts leave no atoms, one by its counts and one by its placeholder, and
        // both must give the standard key of the empty structure; the other key is ethanol's.
        EXPECT_EQ(tavelo::InChIGenerator().inchi_key(result.component.inchi_input()),
                  result.num_atoms() == 0 ? "MOSFIJXAXDLOML-UHFFFAOYSA-N" : "LFQSCWFLJHTTHZ-UHFFFAOYSA-N");
    }
}

// The placeholder test compares the whole symbol with regard to case, so "a" and "R1" are ordinary
// atoms. It also applies to one-atom molfiles alone: "R#" bonded to a carbon is kept, and the
// record has two atoms.
TEST(MolfileV2000, LookAlikesOfPlaceholdersAreOrdinaryAtoms)
{
    for (const std::string symbol : {"a", "R1", "C"}) {
        ReadResult result;
        read_into(result, molfile({atom_line(symbol)}, {}));
        EXPECT_EQ(result.error, "") << symbol;
        EXPECT_EQ(result.num_atoms(), 1) << symbol;
        EXPECT_STREQ(result.atom(0).elname, symbol.c_str());
    }
    ReadResult two;
    read_into(two, molfile({atom_line("R#"), atom_line("C")}, {bond_line(1, 2, 1)}));
    EXPECT_EQ(two.error, "");
    EXPECT_EQ(two.num_atoms(), 2);
}

TEST(MolfileV2000, SingleAtomIsReadOnceAndLinesKeepTheirNumbers)
{
    // The look-ahead line is read again as atom 1; the failure on the next
    // line names that line's own number.
    EXPECT_EQ(error_of(molfile({atom_line("C")}, {}, {"M  CHG  1   2   1"})),
              "Reading from 'std::istream', line 6: Charge line; atom number out of range (2). Must be 1..1.");
    ReadResult result;
    read_into(result, molfile({atom_line("N", " 0", '3')}, {}));
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.line_number, 6);
    // Charge code 3 gives nitrogen a charge of +1 and the library fills in four hydrogens;
    // standard InChI writes that ammonium ion as ammonia plus one proton.
    EXPECT_EQ(result.component.inchi_string(), "InChI=1S/H3N/h1H3/p+1");
}

// The symbol starts at column 31, beyond the five characters of "short", so the look-ahead itself
// fails, before the check for 39 characters that atom lines otherwise meet. The text after
// std::out_of_range belongs to the standard library, so just the start of the message is compared.
TEST(MolfileV2000, LookAheadLineTooShortForItsSymbol)
{
    const std::string error = error_of(NAME_LINES + counts_line(1, 0) + "\nshort\nM  END\n");
    EXPECT_EQ(error.rfind("Reading from 'std::istream', line 5, std::out_of_range: ", 0), 0u) << error;
}

namespace {

// A stream whose position cannot be reported or restored, like a pipe.
class UnseekableBuffer : public std::stringbuf {
public:
    explicit UnseekableBuffer(const std::string& text) : std::stringbuf(text) { }

protected:
    // tellg() ends up in this function and seekg() with a saved position in seekpos() below.
    // pos_type(-1) is the standard's failure value for both, while reading is inherited unchanged
    // from std::stringbuf.
    pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override { return pos_type(-1); }
    pos_type seekpos(pos_type, std::ios::openmode) override { return pos_type(-1); }
};

} // namespace

TEST(MolfileV2000, LookAheadOnAnUnseekableStreamFailsCleanly)
{
    UnseekableBuffer buffer(molfile({atom_line("C")}, {}));
    std::istream stream(&buffer);
    tavelo::TaveloLogger logger;
    tavelo::MdlMolfileReader reader(logger);
    tavelo::ReactionComponent component;
    try {
        reader.read_molecule(stream, component, 0);
        FAIL();
    } catch (const tavelo::MdlMolfileReaderError& e) {
        EXPECT_STREQ(e.what(),
                     "Reading from 'std::istream', line 4: Input stream cannot report its read position, "
                     "needed to look ahead at a single atom.");
    }
    // Two atoms need no look-ahead.
    UnseekableBuffer two(ethanol());
    std::istream two_stream(&two);
    // The same reader and component are used again, so this also shows that the failed look-ahead
    // does not stop a later read.
    EXPECT_NO_THROW(reader.read_molecule(two_stream, component, 0));
}

// The cases fail in the atom line itself. A good second atom keeps the atom count at 2, so there
// is no look-ahead and the reported error is the one from reading atom 1.
TEST(MolfileV2000, AtomLineFailures)
{
    struct Case {
        std::string atom;
        std::string expected;
    };
    const std::string at5 = "Reading from 'std::istream', line 5: Invalid atom (";
    // Cutting at 38 removes the charge digit, the last column an atom line must have. Other cases
    // sit just past a limit: mass difference 5 with 4 allowed, valence 16 with 15 allowed. In "
    // 1.0x00" the leading 1.0 is not accepted as a number, since the whole ten-column field has to
    // convert.
    const Case cases[] = {
        {atom_line("C").substr(0, 38), at5 + "Atom lines are expected to be at least 39 characters long each.)."},
        {atom_line("C", " 0", '8'), at5 + "Charge code out of range (8). Must be 1..7.)."},
        {atom_line("C", " 0", '9'), at5 + "Charge code out of range (9). Must be 1..7.)."},
        {atom_line("C", " 5"), at5 + "Inline mass difference out of range (5). Must be -3..4.)."},
        {atom_line("C", "  "), at5 + "str2int: \"  \" is not a valid integer.)."},
        {atom_line("C", " 0", '0', " 16"), at5 + "Valence code out of range (16). Must be 0..15.)."},
        {atom_line("C", " 0", '0', " x "), at5 + "str2int: \" x \" is not a valid integer.)."},
        {"    1.0x00    0.0000    0.0000 C   0  0  0", at5 + "str2double(\"    1.0x00\"))."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error_of(molfile({c.atom, atom_line("C")}, {})), c.expected) << c.atom;
}

TEST(MolfileV2000, ChargeCodesAndMassDifferences)
{
    ReadResult result;
    read_into(result,
              molfile({atom_line("N", " 0", '3'), atom_line("C", " 0", '4'), atom_line("O", " 0", '5'),
                       atom_line("C", "00"), atom_line("C", "-3", '1'), atom_line("C", " 4", '7')},
                      {}));
    ASSERT_EQ(result.error, "");
    // Apart from code 4 the charge is 4 minus the code: 3 gives +1, 5 gives -1, 1 gives +3 and 7
    // gives -3. Code 4 means a doublet radical instead, so it leaves the charge at 0 and sets
    // radical to 2.
    const int charges[] = {1, 0, -1, 0, 3, -3};
    const int radicals[] = {0, 2, 0, 0, 0, 0};
    // A mass difference is stored as 10000 plus the difference, the InChI library's form for a
    // shift from the average mass: -3 becomes 9997 and 4 becomes 10004. " 0" stores nothing, but
    // "00" counts as an explicit difference of zero and stores 10000.
    const int masses[] = {0, 0, 0, 10000, 9997, 10004};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(result.atom(i).charge, charges[i]) << i;
        EXPECT_EQ(result.atom(i).radical, radicals[i]) << i;
        EXPECT_EQ(result.atom(i).isotopic_mass, masses[i]) << i;
    }
}

TEST(MolfileV2000, ValenceRequestsSetImplicitHydrogens)
{
    // Ethane whose second carbon asks for valence 3 (a radical-like CH2),
    // and whose first carbon asks for nothing.
    ReadResult result;
    read_into(result,
              molfile({atom_line("C", " 0", '0', "000"), atom_line("C", " 0", '0', "  3"), atom_line("O")},
                      {bond_line(1, 2, 1), bond_line(2, 3, 1)}));
    ASSERT_EQ(result.error, "");
    // "000" is a valence field of zero, which means no request, so the hydrogens stay with the
    // library. Valence zero has its own code, 15, used further down.
    EXPECT_EQ(result.atom(0).num_iso_H[0], -1);
    // The second carbon has two single bonds, so a requested valence of 3 leaves 3 - 2 = 1
    // hydrogen.
    EXPECT_EQ(result.atom(1).num_iso_H[0], 1);
    EXPECT_EQ(result.logger.all_msgs(), "");

    // Valence code 15 asks for valence 0; the bond exceeds it.
    ReadResult zero;
    read_into(zero, molfile({atom_line("C", " 0", '0', " 15"), atom_line("O")}, {bond_line(1, 2, 1)}));
    ASSERT_EQ(zero.error, "");
    // The bond uses 1 of 0 valences; the hydrogen count stops at 0 instead of going negative. The
    // molecule is still read, and the excess is reported as a warning in the log, not as an error.
    EXPECT_EQ(zero.atom(0).num_iso_H[0], 0);
    EXPECT_EQ(zero.logger.all_msgs(),
              "Valence exceeded on C atom: 1 valences used, but molfile wants to restrict the valence to 0.\n");

    // A line of 50 characters has no valence field.
    ReadResult short_line;
    // The cut falls inside the field in columns 48 to 50 and leaves " 1". A partial field has to
    // count as no request: taken as valence 1 it would give this unbonded carbon one hydrogen.
    read_into(short_line, molfile({atom_line("C", " 0", '0', " 15").substr(0, 50)}, {}));
    ASSERT_EQ(short_line.error, "");
    EXPECT_EQ(short_line.atom(0).num_iso_H[0], -1);
}

// Bond lines follow the atom lines, so a valence request can be settled only after the bonds are
// known. Here the third atom has one double bond: 4 - 2 = 2 hydrogens. Settled while its own line
// is read, it would get 4.
TEST(MolfileV2000, ValenceCountsBondsListedAfterTheAtom)
{
    ReadResult result;
    read_into(result,
              molfile({atom_line("O"), atom_line("C"), atom_line("C", " 0", '0', "  4")},
                      {bond_line(1, 2, 1), bond_line(3, 2, 2)}));
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.atom(2).num_iso_H[0], 2);
}

TEST(MolfileV2000, ValenceNextToAnAlternatingBondIsRefused)
{
    EXPECT_EQ(error_of(molfile({atom_line("C", " 0", '0', "  4"), atom_line("C")}, {bond_line(1, 2, 4)})),
              "Reading from 'std::istream', line 8: Refusing to guess valence of alternating bond (InChI bond type 4 "
              "or greater).");
}

// Read back as the InChI library reads the files it writes, two alternating
// bonds count 3 and three count 4; any other number is still refused.
TEST(MolfileV2000, ValenceNextToAlternatingBondsAsTheInChILibraryTakesIt)
{
    const std::string refused = "Refusing to guess valence of alternating bond (InChI bond type 4 or greater).";
    // A five-membered ring in which atom 1, the nitrogen with the valence request, has two
    // alternating bonds. Atom 6 is unbonded unless a case adds a bond to it.
    const std::vector<std::string> ring = {bond_line(1, 2, 4), bond_line(2, 3, 4), bond_line(3, 4, 4),
                                           bond_line(4, 5, 4), bond_line(5, 1, 4)};
    struct Case {
        std::string valence;
        std::vector<std::string> extra_bonds;
        int hydrogens; // of atom 1; -2: refused
    };
    // Hydrogens are the requested valence minus what the bonds use, and not below 0. Two
    // alternating bonds count 3, so valence 5 with a further single bond leaves 5 - 3 - 1 = 1, and
    // valence 4 alone leaves 1. With a third alternating bond they count 4, and valence 6 leaves
    // 2.
    const std::vector<Case> cases = {
        {"  3", {bond_line(1, 6, 1)}, 0}, // 1-methylpyrrole's nitrogen: 1 + 3, more than 3
        {"  5", {bond_line(1, 6, 1)}, 1},
        {"  4", {}, 1},
        {"  6", {bond_line(1, 3, 4)}, 2}, // three alternating bonds
        {"  4", {bond_line(1, 3, 4), bond_line(1, 4, 4)}, -2}, // four
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valence + " with " + std::to_string(c.extra_bonds.size()) + " more bonds");
        std::vector<std::string> bonds = ring;
        bonds.insert(bonds.end(), c.extra_bonds.begin(), c.extra_bonds.end());
        const std::string text = molfile({atom_line("N", " 0", '0', c.valence), atom_line("C"), atom_line("C"),
                                          atom_line("C"), atom_line("C"), atom_line("C")},
                                         bonds);
        ReadResult result;
        std::istringstream stream(text);
        try {
            // The mode is fixed when the reader is constructed. error_of() below uses the default
            // one, so the same text goes through both modes.
            tavelo::MdlMolfileReader(result.logger, tavelo::MdlMolfileReader::AlternatingBondValence::as_inchi_library)
                .read_molecule(stream, result.component, 0);
        } catch (const tavelo::MdlMolfileReaderError& e) {
            result.error = e.what();
        }
        // The forward road still refuses to guess.
        EXPECT_NE(error_of(text).find(refused), std::string::npos);
        if (c.hydrogens == -2) {
            EXPECT_NE(result.error.find(refused), std::string::npos);
            continue;
        }
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(result.atom(0).num_iso_H[0], c.hydrogens);
    }
    // One alternating bond is refused in either mode.
    ReadResult single;
    std::istringstream stream(molfile({atom_line("C", " 0", '0', "  4"), atom_line("C")}, {bond_line(1, 2, 4)}));
    EXPECT_THROW(
        tavelo::MdlMolfileReader(single.logger, tavelo::MdlMolfileReader::AlternatingBondValence::as_inchi_library)
            .read_molecule(stream, single.component, 0),
        tavelo::MdlMolfileReaderError);
}

// Types 5 to 8 lie within the molfile's range but are query bonds and get their own message; 0 and
// 9 are outside it. Atom numbers become indexes by subtracting 1, so atom 0 shows up as -1 and
// atom 3 of 2 as index 2 in a range of 0..1.
TEST(MolfileV2000, BondLineFailures)
{
    struct Case {
        std::string bond;
        std::string expected;
    };
    const std::string at7 = "Reading from 'std::istream', line 7: Invalid bond (";
    const Case cases[] = {
        {bond_line(1, 2, 5), at7 + "SSS query bonds are not allowed.)."},
        {bond_line(1, 2, 8), at7 + "SSS query bonds are not allowed.)."},
        {bond_line(1, 2, 0), at7 + "Bond type out of range (0). Must be 1..8.)."},
        {bond_line(1, 2, 9), at7 + "Bond type out of range (9). Must be 1..8.)."},
        {bond_line(1, 2, 1, 2),
         at7 +
             "Bond stereo flag out of range. Only 0 (NONE), 1 (UP), 6 (DOWN), 3 (DOUBLE_EITHER), or 4 (EITHER) is "
             "allowed.)."},
        {bond_line(1, 2, 1, 5),
         at7 +
             "Bond stereo flag out of range. Only 0 (NONE), 1 (UP), 6 (DOWN), 3 (DOUBLE_EITHER), or 4 (EITHER) is "
             "allowed.)."},
        {"  1  2  1", at7 + "str2int: \"\" is not a valid integer.)."},
        {"  1  2", at7 + "str2int: \"\" is not a valid integer.)."},
        {bond_line(0, 2, 1), at7 + "inchi_atom_reset: atom_idx out of range (-1). Must be 0..1.)."},
        {bond_line(1, 3, 1), at7 + "inchi_atom_reset: atom_idx out of range (2). Must be 0..1.)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error_of(molfile({atom_line("C"), atom_line("C")}, {c.bond})), c.expected) << c.bond;

    // A field that starts beyond the line's end cannot be taken at all.
    const std::string beyond = error_of(molfile({atom_line("C"), atom_line("C")}, {" 1"}));
    // Taking a substring that starts exactly at the line's end gives an empty string, hence the
    // str2int errors for "  1  2" and "  1  2  1". In " 1" the second field would start at column
    // 3 of a two-character line, so std::string throws, and its wording varies after this prefix.
    EXPECT_EQ(beyond.rfind(at7 + "basic_string", 0), 0u) << beyond;
}

TEST(MolfileV2000, SecondBondBetweenTheSameAtomsIsRefused)
{
    // The InChI library would merge the first two quietly and fail on the
    // third with a memory allocation error.
    struct Case {
        std::vector<std::string> bonds;
        std::string expected;
    };
    const std::string prefix = "Reading from 'std::istream', line ";
    const Case cases[] = {
        {{bond_line(1, 2, 1), bond_line(1, 2, 1)}, prefix + "9: Invalid bond (Atoms 1 and 2 are already bonded.)."},
        {{bond_line(1, 2, 1), bond_line(2, 3, 1), bond_line(2, 1, 1)},
         prefix + "10: Invalid bond (Atoms 2 and 1 are already bonded.)."},
        {{bond_line(2, 1, 1), bond_line(1, 2, 2)}, prefix + "9: Invalid bond (Atoms 1 and 2 are already bonded.)."},
        // The InChI library would fail on it with "no InChI has been created".
        {{bond_line(1, 1, 1), bond_line(1, 1, 1)}, prefix + "8: Invalid bond (Atom 1 is bonded to itself.)."},
        {{bond_line(1, 2, 1), bond_line(3, 3, 2)}, prefix + "9: Invalid bond (Atom 3 is bonded to itself.)."},
        // A bond line's own faults come first.
        {{bond_line(1, 2, 1), bond_line(1, 2, 9)},
         prefix + "9: Invalid bond (Bond type out of range (9). Must be 1..8.)."},
        {{bond_line(1, 2, 1), bond_line(1, 4, 1)},
         prefix + "9: Invalid bond (inchi_atom_reset: atom_idx out of range (3). Must be 0..2.)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error_of(molfile({atom_line("C"), atom_line("C"), atom_line("C")}, c.bonds)), c.expected)
            << c.bonds.back();

    // Propane with its first bond line twice: the bond count leaves the
    // last bond line to the property block, where it would be passed over.
    EXPECT_EQ(error_of(NAME_LINES + counts_line(3, 2) + "\n" + atom_line("C") + "\n" + atom_line("C") + "\n" +
                       atom_line("C") + "\n" + bond_line(1, 2, 1) + "\n" + bond_line(1, 2, 1) + "\n" +
                       bond_line(2, 3, 1) + "\nM  END\n"),
              prefix + "9: Invalid bond (Atoms 1 and 2 are already bonded.).");

    // A placeholder's bond lines are not read at all.
    ReadResult placeholder;
    // The self-bond, given twice, would fail for an ordinary atom; for a placeholder the lines are
    // passed over.
    read_into(placeholder, molfile({atom_line("R#")}, {bond_line(1, 1, 1), bond_line(1, 1, 1)}));
    EXPECT_EQ(placeholder.error, "");
    EXPECT_TRUE(placeholder.component.is_no_structure());
}

TEST(MolfileV2000, BondFieldsCutShortByTheLineEnd)
{
    // The first line has 11 characters, so its stereo field is just " 1" and still converts; only
    // an empty field is refused. Fields after the stereo code are ignored.
    for (const std::string bond : {"  1  2  1 1", "  1  2  1  1", "  1  2  1  1  0  0  0"}) {
        ReadResult result;
        read_into(result, molfile({atom_line("C"), atom_line("C")}, {bond}));
        ASSERT_EQ(result.error, "") << bond;
        EXPECT_EQ(result.atom(0).bond_stereo[0], INCHI_BOND_STEREO_SINGLE_1UP) << bond;
    }
}

TEST(MolfileV2000, BondStereoCodes)
{
    // The molfile's codes do not follow the numbering of the InChI constants, so they need a
    // mapping. The wedge starts at the first atom of the bond line, so that atom gets the SINGLE_1
    // form. Code 3 is used on a single bond here, which shows that the mapping does not look at
    // the bond type.
    const int codes[] = {0, 1, 6, 4, 3};
    const int expected[] = {INCHI_BOND_STEREO_NONE, INCHI_BOND_STEREO_SINGLE_1UP, INCHI_BOND_STEREO_SINGLE_1DOWN,
                            INCHI_BOND_STEREO_SINGLE_1EITHER, INCHI_BOND_STEREO_DOUBLE_EITHER};
    for (int k = 0; k < 5; ++k) {
        ReadResult result;
        read_into(result, molfile({atom_line("C"), atom_line("C")}, {bond_line(1, 2, 1, codes[k])}));
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(result.atom(0).bond_stereo[0], expected[k]) << codes[k];
    }
}

TEST(MolfileV2000, TwentyFirstBondOnAnAtomIsAnInvalidBond)
{
    std::vector<std::string> atoms(22, atom_line("C"));
    std::vector<std::string> bonds;
    for (int k = 2; k <= 22; ++k)
        bonds.push_back(bond_line(1, k, 1));
    const std::string error = error_of(molfile(atoms, bonds));
    EXPECT_EQ(error.rfind("Reading from 'std::istream', line 47: Invalid bond (", 0), 0u) << error;
}

TEST(MolfileV2000, CountsOutsideTheArray)
{
    // A negative count has to be refused before it is used as a size or loop limit. The upper
    // bound 32767 is the largest signed short, the type the InChI library uses for atom numbers.
    EXPECT_EQ(error_of(NAME_LINES + " -1  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n"),
              "Reading from 'std::istream', line 4, std::runtime_error: Atom count out of range (-1). Must be "
              "0..32767.");
    // Read as no bonds at all, a negative bond count would lose every bond.
    EXPECT_EQ(error_of(NAME_LINES + "  3 -1  0  0  0  0  0  0  0  0999 V2000\n" + atom_line("C") + "\n" +
                       atom_line("C") + "\n" + atom_line("O") + "\n" + bond_line(1, 2, 1) + "\n" + bond_line(2, 3, 1) +
                       "\nM  END\n"),
              "Reading from 'std::istream', line 4: Bond count out of range (-1). Must be 0..2147483647.");
}

TEST(MolfileV2000, InputEndingInsideTheBlocks)
{
    const std::string head = NAME_LINES + counts_line(2, 1) + "\n" + atom_line("C") + "\n";
    EXPECT_EQ(error_of(head),
              "Reading from 'std::istream', line 6: Invalid atom (Atom lines are expected to be at least 39 characters "
              "long each.).");
    EXPECT_EQ(error_of(head + atom_line("C") + "\n"),
              "Reading from 'std::istream', line 7: Invalid bond (str2int: \"\" is not a valid integer.).");
    // Without a final line feed the repeated last line is no bond line.
    EXPECT_EQ(error_of(head + atom_line("C")),
              "Reading from 'std::istream', line 7: Invalid bond (Premature end of input).");
}

TEST(MolfileV2000, LastLineWithoutLineFeedIsReadOnce)
{
    // Without a version tag nothing after the blocks would catch a repeated
    // atom or bond line.
    const std::string counts = "  0  0  0  0  0  0  0  0  0  0999";
    // The six characters passed in replace the atom and bond counts of the line above, and the
    // rest is kept. The result has 33 characters, with a property count of 999 and no version tag,
    // so the end of the input may end the block.
    const auto untagged = [&](const char* count_digits, const std::vector<std::string>& lines) {
        std::string text = NAME_LINES + count_digits + counts.substr(6);
        for (const std::string& line : lines)
            text += "\n" + line;
        return text; // no final line feed
    };
    const std::vector<std::string> ethanol_lines = {atom_line("C"), atom_line("C"), atom_line("O"), bond_line(1, 2, 1),
                                                    bond_line(2, 3, 1)};
    struct Case {
        std::string text;
        std::string error;
    };
    // In the first case two atoms are promised and one is given: taking the last line again would
    // quietly make a second chlorine. In the second case the first bond would be entered twice.
    // Both are refused at the line that is absent, 6 and 9.
    const Case cases[] = {
        {untagged("  2  0", {atom_line("Cl")}),
         "Reading from 'std::istream', line 6: Invalid atom (Premature end of input)."},
        {untagged("  3  2", {atom_line("C"), atom_line("C"), atom_line("O"), bond_line(1, 2, 1)}),
         "Reading from 'std::istream', line 9: Invalid bond (Premature end of input)."},
        // Complete files read as they always did.
        {untagged("  3  2", ethanol_lines), ""},
        {untagged("  3  2",
                  {atom_line("C"), atom_line("C"), atom_line("O"), bond_line(1, 2, 1), bond_line(2, 3, 1), "M  END"}),
         ""},
        {ethanol().substr(0, ethanol().size() - 1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReadResult result;
        read_into(result, c.text);
        EXPECT_EQ(result.error, c.error);
        if (c.error.empty()) {
            // Both bonds at ethanol's middle carbon must be there, so a bond lost with the
            // unterminated last line would show here.
            EXPECT_EQ(result.atom(1).num_bonds, 2);
        }
    }
}

TEST(MolfileV2000, PropertyLinesSetChargesRadicalsAndIsotopes)
{
    ReadResult result;
    read_into(result,
              molfile({atom_line("C"), atom_line("N"), atom_line("O")}, {bond_line(1, 2, 1)},
                      {"M  CHG  2   2   1   3  -1", "M  RAD  1   1   2", "M  ISO  2   1  13   3 116"}));
    // After the item count, property lines hold pairs of atom number and value. "M  ISO" gives an
    // absolute mass, stored as it stands, unlike the atom block's difference, which is stored with
    // 10000 added. For oxygen the limit is 16 + 100 = 116, so 117 is refused below.
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.atom(1).charge, 1);
    EXPECT_EQ(result.atom(2).charge, -1);
    EXPECT_EQ(result.atom(0).radical, 2);
    EXPECT_EQ(result.atom(0).isotopic_mass, 13);
    EXPECT_EQ(result.atom(2).isotopic_mass, 116);

    // The library stores no isotope more than 100 from the average mass.
    ReadResult far;
    read_into(far, molfile({atom_line("C"), atom_line("O")}, {bond_line(1, 2, 1)}, {"M  ISO  1   2 117"}));
    EXPECT_EQ(far.error, "Reading from 'std::istream', line 8: Isotopic mass of O out of range (117). Must be 1..116.");
}

// The first "M  CHG" or "M  RAD" line replaces what the atom block said about charges and
// radicals, for atoms it does not name as well. Here a radical line for atom 3 also clears the +1
// of atom 1 and the radical of atom 2.
TEST(MolfileV2000, FirstChargeOrRadicalLineClearsTheAtomBlockCharges)
{
    const std::vector<std::string> atoms = {atom_line("N", " 0", '3'), atom_line("C", " 0", '4'),
                                            atom_line("O", " 0", '5')};
    ReadResult rad;
    read_into(rad, molfile(atoms, {}, {"M  RAD  1   3   1"}));
    ASSERT_EQ(rad.error, "");
    EXPECT_EQ(rad.atom(0).charge, 0);
    EXPECT_EQ(rad.atom(1).radical, 0);
    EXPECT_EQ(rad.atom(2).charge, 0);
    EXPECT_EQ(rad.atom(2).radical, 1);

    ReadResult chg_then_rad;
    // Clearing happens once. If the second or third line cleared again, the charge 2 of atom 1 or
    // the radical 3 of atom 2 would be lost.
    read_into(chg_then_rad, molfile(atoms, {}, {"M  CHG  1   1   2", "M  RAD  1   2   3", "M  CHG  1   3  -2"}));
    ASSERT_EQ(chg_then_rad.error, "");
    EXPECT_EQ(chg_then_rad.atom(0).charge, 2);
    EXPECT_EQ(chg_then_rad.atom(1).radical, 3);
    EXPECT_EQ(chg_then_rad.atom(2).charge, -2);

    // Isotope lines clear only the atom block's mass differences.
    ReadResult iso;
    read_into(iso, molfile({atom_line("C", " 1"), atom_line("C", " 2")}, {}, {"M  ISO  1   2  14"}));
    ASSERT_EQ(iso.error, "");
    // The line names atom 2 only, yet atom 1 loses its difference of 1 too.
    EXPECT_EQ(iso.atom(0).isotopic_mass, 0);
    EXPECT_EQ(iso.atom(1).isotopic_mass, 14);
}

TEST(MolfileV2000, PropertyLineFailures)
{
    struct Case {
        std::string line;
        std::string expected;
    };
    const std::string at7 = "Reading from 'std::istream', line 7";
    const Case cases[] = {
        {"M  CHG  9   1   1", at7 + ": Charge line item count out of range (9). Must be 1..8."},
        {"M  CHG  0", at7 + ": Charge line item count out of range (0). Must be 1..8."},
        {"M  CHG  1   0   1", at7 + ": Charge line; atom number out of range (0). Must be 1..2."},
        {"M  CHG  1   3   1", at7 + ": Charge line; atom number out of range (3). Must be 1..2."},
        {"M  CHG  1   1  16", at7 + ": Charge line: charge value out of range (16). Must be -15..15."},
        {"M  RAD  1   1   4", at7 + ": Radical line: radical value out of range (4). Must be 0..3."},
        {"M  RAD  1   9   1", at7 + ": Radical line; atom number out of range (9). Must be 1..2."},
        {"M  ISO  9", at7 + ": ISOtope line item count out of range (9). Must be 1..8."},
        {"M  ISO  1   0  13", at7 + ": ISOtope line; atom number out of range (0). Must be 1..2."},
        {"M  CHG  2   1   1", at7 + ", std::out_of_range: "},
        {"M  CHG  2   1   1   2 ", at7 + ", tavelo::BadConversion: str2int: \"\" is not a valid integer."},
    };
    for (const Case& c : cases) {
        const std::string error = error_of(molfile({atom_line("C"), atom_line("C")}, {}, {c.line}));
        // The last two cases promise two entries and stop early. Entries take eight columns from
        // column 9, with each number after a blank. In the 17-character line the second atom
        // number would start at 18, past the end, and std::string throws; in the 22-character line
        // the value starts at 22, exactly the end, and is empty. Comparing prefixes leaves out the
        // library's own wording.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << c.line;
    }
}

TEST(MolfileV2000, EarlierEntriesStayWhenALaterOneFails)
{
    ReadResult result;
    read_into(result, molfile({atom_line("C"), atom_line("C")}, {}, {"M  CHG  2   1   1   2  99"}));
    EXPECT_NE(result.error, "");
    // Entries are stored as they are read and not undone: atom 1 keeps its charge after 99 is
    // refused for atom 2. After an error the component may therefore hold part of a molecule.
    EXPECT_EQ(result.atom(0).charge, 1);
}

TEST(MolfileV2000, AliasAndGroupLinesHideTheLineAfterThem)
{
    ReadResult result;
    read_into(result,
              molfile({atom_line("C"), atom_line("C")}, {},
                      {"A    1", "M  END", "G    2  1", "M  CHG  9", "M  CHG  1   1  -1"}) +
                  "after\n");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.atom(0).charge, -1);
    EXPECT_EQ(result.rest, "after\n");
    EXPECT_EQ(result.line_number, 12);
}

TEST(MolfileV2000, EndCheckWithVersionTag)
{
    EXPECT_EQ(error_of(molfile({atom_line("C"), atom_line("C")}, {}, {"M  CHG  1   1   1"}, "")),
              "Reading from 'std::istream', line 8: Missing 'M  END' at end - instead found ''.");
    // Without a final line feed the last line read is quoted.
    EXPECT_EQ(error_of(NAME_LINES + counts_line(2, 0) + "\n" + atom_line("C") + "\n" + atom_line("C") + "\nZZZ"),
              "Reading from 'std::istream', line 7: Missing 'M  END' at end - instead found 'ZZZ'.");
}

TEST(MolfileV2000, RxnOrRdLineEndsAMolfileThatLacksItsEndLine)
{
    // Read on, the next molecule's charge line would charge this one.
    const std::string next = "$MOL\n" + molfile({atom_line("C")}, {}, {"M  CHG  1   1   2"});
    const std::string ethane = molfile({atom_line("C"), atom_line("C")}, {bond_line(1, 2, 1)}, {}, "");
    for (const std::string tag :
         {"$MOL", "$RXN", "$RFMT", "$DTYPE RXN:VARIATION(1):CATALYST(1)", "$DATUM $MFMT", "$$$$"}) {
        EXPECT_EQ(error_of(ethane + tag + "\n" + next),
                  "Reading from 'std::istream', line 8: Missing 'M  END' at end - instead found '" + tag + "'.")
            << tag;
    }
    // The property lines before it are read as always; so is an alias text.
    EXPECT_EQ(error_of(molfile({atom_line("C")}, {}, {"M  CHG  1   1   1", "$MOL"}, "")),
              "Reading from 'std::istream', line 7: Missing 'M  END' at end - instead found '$MOL'.");
    ReadResult alias;
    // The line after an A line is taken as text before it is tested for a tag, so this "$MOL" does
    // not end the molfile.
    read_into(alias, molfile({atom_line("C")}, {}, {"A    1", "$MOL"}));
    EXPECT_EQ(alias.error, "");

    // Without a version tag the counted property lines end there too.
    EXPECT_EQ(error_of(NAME_LINES + "  1  0  0  0  0  0  0  0  0  0999\n" + atom_line("C") + "\n" + next),
              "Reading from 'std::istream', line 6: Missing 'M  END' at end - instead found '$MOL'.");
    // So does a placeholder's block, which is otherwise passed over unread:
    // read on, it would swallow the next molecule.
    EXPECT_EQ(error_of(molfile({atom_line("R#")}, {}, {}, "") + next),
              "Reading from 'std::istream', line 6: Missing 'M  END' at end - instead found '$MOL'.");
}

TEST(MolfileV2000, WithoutVersionTagThePropertyCountEndsTheBlock)
{
    // Ten of the eleven count fields; the tests below append the last one, the property count, to
    // get a 33-character line without a version tag.
    const std::string head = NAME_LINES + "  2  0  0  0  0  0  0  0  0  0";
    const std::string atoms = atom_line("C") + "\n" + atom_line("C") + "\n";

    ReadResult none;
    read_into(none, head + "  0\n" + atoms + "M  END\n");
    ASSERT_EQ(none.error, "");
    EXPECT_EQ(none.rest, "M  END\n");
    EXPECT_EQ(none.line_number, 6);

    // The alias line and its text count as two property lines.
    ReadResult counted;
    read_into(counted, head + "  3\n" + atoms + "A    1\nalias\nM  CHG  1   2   1\nM  END\n");
    ASSERT_EQ(counted.error, "");
    EXPECT_EQ(counted.atom(1).charge, 1);
    EXPECT_EQ(counted.rest, "M  END\n");

    ReadResult ends_at_input_end;
    // With a count of 999 the block ends at whichever comes first, the end of the input or "M
    // END". Here the input ends without a line feed, and the charge on that last line must still
    // be applied.
    read_into(ends_at_input_end, head + "999\n" + atoms + "M  CHG  1   1   1");
    EXPECT_EQ(ends_at_input_end.error, "");
    EXPECT_EQ(ends_at_input_end.atom(0).charge, 1);

    ReadResult stops_at_end;
    read_into(stops_at_end, head + "999\n" + atoms + "M  END\nmore\n");
    EXPECT_EQ(stops_at_end.error, "");
    EXPECT_EQ(stops_at_end.rest, "more\n");
}

TEST(MolfileV2000, TruncatedOrCorruptedInputEndsInAReaderError)
{
    // Any other exception, or a crash under the sanitizers, fails the test.
    const std::string texts[] = {
        molfile({atom_line("C", " 1", '3', "  4"), atom_line("O")}, {bond_line(1, 2, 1, 1)},
                {"M  CHG  1   1   1", "M  ISO  1   2  18", "A    1", "alias"}),
        molfile({atom_line("C", " 0", '0', " 15")}, {}, {"M  RAD  1   1   2"}),
        NAME_LINES + "  2  1  0  0  0  0  0  0  0  0  2\n" + atom_line("C") + "\n" + atom_line("C") + "\n" +
            bond_line(1, 2, 1) + "\nG    1\nCH3\n",
    };
    // The texts between them reach the single-atom look-ahead, valence, charge, isotope and
    // radical handling, alias and group lines, and both forms of counts line. A text of n bytes is
    // read n + 1 times as a prefix and 7n times with one byte changed, so the work grows with the
    // square of its length.
    for (const std::string& text : texts)
        read_truncated_and_corrupted(text);
}
