/*
 * Checks how an RXN reader turns a five-line header and "$MOL"-delimited molfiles into the
 * reactants and products of a Reaction, and what it reports when the text is wrong. The inputs are
 * mostly built in memory from a count line and sample molfiles, so a test can make the two
 * disagree. Good inputs are judged by the component lists, the direction, the reader's line number
 * and what is left in the stream. Bad inputs are judged by the exact exception text, caught and
 * returned as a string.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lib/reaction.h"
#include "parsers/mdl_rxnfile_reader.h"
#include "sample_molfiles.h"
#include "test_support.h"

using tavelo::MdlRxnfileReader;
using tavelo::MdlRxnfileReaderError;
using tavelo::Reaction;

using namespace sample_molfiles;

namespace {

// Water as a V3000 molfile, eleven lines.
const std::string WATER_V3000 =
    "water\n  test\n\n"
    "  0  0  0     0  0            999 V3000\n"
    "M  V30 BEGIN CTAB\n"
    "M  V30 COUNTS 1 0 0 0 0\n"
    "M  V30 BEGIN ATOM\n"
    "M  V30 1 O 0 0 0 0\n"
    "M  V30 END ATOM\n"
    "M  V30 END CTAB\n"
    "M  END\n";

std::string rxn(const std::string& count_line, const std::vector<std::string>& molfiles)
{
    std::string text = "$RXN\nname\n  program\ncomment\n" + count_line + "\n";
    for (const std::string& molfile : molfiles)
        text += "$MOL\n" + molfile;
    return text;
}

// Only the reader's own exception type becomes text; another type escapes and fails the test. The
// reaction is local, so this suits only tests that do not look at it after the failure.
std::string read_error(const std::string& text, int start_line = 0)
{
    Reaction reaction;
    std::istringstream stream(text);
    try {
        MdlRxnfileReader().read_reaction(stream, reaction, false, start_line);
    } catch (const MdlRxnfileReaderError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(RxnfileReader, ReadsReactantsThenProductsAndStopsAfterLastMolfile)
{
    std::istringstream stream(rxn("  2  2", {METHANE, OXYGEN, METHANE, WATER_V3000}) + "$MOL\nnot read\n");
    Reaction reaction;
    MdlRxnfileReader reader;
    reader.read_reaction(stream, reaction, false, 0);

    ASSERT_EQ(reaction.reactants().size(), 2u);
    ASSERT_EQ(reaction.products().size(), 2u);
    EXPECT_TRUE(reaction.agents().empty());
    EXPECT_EQ(reaction.reactants()[0]->inchi_string(), "InChI=1S/CH4/h1H4");
    EXPECT_EQ(reaction.reactants()[1]->inchi_string(), "InChI=1S/O2/c1-2");
    EXPECT_EQ(reaction.products()[0]->inchi_string(), "InChI=1S/CH4/h1H4");
    EXPECT_EQ(reaction.products()[1]->inchi_string(), "InChI=1S/H2O/h1H2");
    EXPECT_EQ(reaction.directionality(), tavelo::DIRECTIONALITY_FORWARD);
    // Five header lines, then each molfile with its "$MOL" line: methane 6 + 1, oxygen 8 + 1,
    // methane 6 + 1 and water 11 + 1, which makes 40.
    EXPECT_EQ(reader.line_number(), 5 + 7 + 9 + 7 + 12);

    std::string rest;
    std::getline(stream, rest);
    EXPECT_EQ(rest, "$MOL");
}

TEST(RxnfileReader, CountLineDecidesHowManyComponentsAreRead)
{
    struct Case {
        std::string count_line;
        int molfiles;
        size_t reactants;
        size_t products;
    };
    // The count line is two fields of three characters, reactants first: "001+01" is "001" and
    // "+01", so 1 and 1. A carriage return at the end does not count towards the six characters.
    const Case cases[] = {
        {"  1  1", 2, 1, 1}, {"  2  0", 2, 2, 0}, {"  0  0", 0, 0, 0}, {"  1  1\r", 2, 1, 1}, {"001+01", 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count_line);
        const std::vector<std::string> molfiles(static_cast<size_t>(c.molfiles), METHANE);
        std::istringstream stream(rxn(c.count_line, molfiles) + "trailing line\n");
        Reaction reaction;
        MdlRxnfileReader reader;
        reader.read_reaction(stream, reaction, false, 0);
        EXPECT_EQ(reaction.reactants().size(), c.reactants);
        EXPECT_EQ(reaction.products().size(), c.products);
        EXPECT_EQ(reader.line_number(), 5 + 7 * c.molfiles);
    }
}

TEST(RxnfileReader, FailuresNameTheLineAndChainTheMolfileMessage)
{
    const std::string prefix = "Reading from 'std::istream', ";
    const std::string not_rxn = "RXN files must begin with a '$RXN' line.";
    const std::string bad_count = "Invalid component count line - must be 6 characters long.";
    const std::string no_mol = "Reaction components must be delimited by a '$MOL' line.";
    const std::string molfile_header =
        "tavelo::MdlMolfileReaderError: Reading from 'std::istream', line 4: "
        "Invalid header line - must be 39 characters long.";
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {"$RXN V3000\n", prefix + "line 1: " + not_rxn},
        {"$rxn\n", prefix + "line 1: " + not_rxn},
        {"$RXN \n", prefix + "line 1: " + not_rxn},
        {"", prefix + "line 1: " + not_rxn},
        {"$RXN\n", prefix + "line 2: Premature end of input."},
        {"$RXN\n\n\n\n", prefix + "line 5: " + bad_count},
        {rxn("  1  1  1", {}), prefix + "line 5: " + bad_count},
        {rxn("  1  ", {}), prefix + "line 5: " + bad_count},
        {rxn("1  1  ", {}), prefix + "line 5, tavelo::BadConversion: str2int: \"1  \" is not a valid integer."},
        {rxn("  1 x1", {}), prefix + "line 5, tavelo::BadConversion: str2int: \" x1\" is not a valid integer."},
        // Counts that cannot be true, with the molfiles present.
        {rxn(" -1  1", {METHANE}), prefix + "line 5: Reactant count out of range (-1). Must be 0..999."},
        {rxn(" -1 -1", {METHANE, METHANE}), prefix + "line 5: Reactant count out of range (-1). Must be 0..999."},
        {rxn("-99-99", {METHANE}), prefix + "line 5: Reactant count out of range (-99). Must be 0..999."},
        {rxn("  1 -1", {METHANE}), prefix + "line 5: Product count out of range (-1). Must be 0..999."},
        {rxn("  1  0", {}) + "$MOL \n" + METHANE, prefix + "line 6: " + no_mol},
        {rxn("  2  0", {METHANE}), prefix + "line 13: " + no_mol},
        {rxn("  1  0", {BAD_COUNTS}), prefix + "line 6, " + molfile_header},
        // Line 13 is the "$MOL" line after a six-line molfile.
        {rxn("  1  1", {METHANE, BAD_COUNTS}), prefix + "line 13, " + molfile_header},
        {rxn("  1  0", {}) + "$MOL\n",
         prefix +
             "line 6, tavelo::MdlMolfileReaderError: Reading from 'std::istream', line 1: "
             "Premature end of input."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(read_error(c.input), c.message);
    }
}

TEST(RxnfileReader, StartLineShiftsOwnLinesButNotMolfileLines)
{
    EXPECT_EQ(read_error("$RXN V3000\n", 10),
              "Reading from 'std::istream', line 11: RXN files must begin with a '$RXN' line.");
    EXPECT_EQ(read_error(rxn("  2  0", {OXYGEN, BAD_COUNTS}), 10),
              "Reading from 'std::istream', line 25, tavelo::MdlMolfileReaderError: Reading from "
              "'std::istream', line 4: Invalid header line - must be 39 characters long.");

    std::istringstream stream(rxn("  1  0", {METHANE}));
    Reaction reaction;
    MdlRxnfileReader reader;
    reader.read_reaction(stream, reaction, false, 10);
    EXPECT_EQ(reader.line_number(), 10 + 12);
}

TEST(RxnfileReader, EntryPointFailuresCarryOnePrefix)
{
    Reaction reaction;
    MdlRxnfileReader reader;
    const std::string missing = "/nonexistent/dir/r.rxn";
    const auto error_of = [&](auto&& read) -> std::string {
        try {
            read();
        } catch (const MdlRxnfileReaderError& e) {
            return e.what();
        }
        return "(no error)";
    };
    // With nothing read and a start line of 0 there is no line to name, so the prefix leaves it
    // out. The next call starts at 3 and names that line.
    EXPECT_EQ(error_of([&] { reader.read_reaction(missing, reaction, false, 0); }),
              "Reading from '" + missing + "': Can't open input RXN file '" + missing + "'.");
    EXPECT_EQ(error_of([&] { reader.read_reaction(missing, reaction, false, 3); }),
              "Reading from '" + missing + "', line 3: Can't open input RXN file '" + missing + "'.");
    std::istringstream failed("$RXN\n");
    // The failbit alone makes the reader refuse the stream, although "$RXN" is there to read. It
    // stays set for the second call on this stream.
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(error_of([&] { reader.read_reaction(failed, reaction, false, 0); }),
              "Reading from 'std::istream': Input RXN file stream is not open.");
    // A stream read in place of a file carries the file's name.
    EXPECT_EQ(error_of([&] { reader.read_reaction(failed, "r.rxn", reaction, false, 0); }),
              "Reading from 'r.rxn': Input RXN file stream is not open.");
    std::istringstream named(rxn("  1", {}));
    EXPECT_EQ(error_of([&] { reader.read_reaction(named, "r.rxn", reaction, false, 0); }),
              "Reading from 'r.rxn', line 5: Invalid component count line - must be 6 characters "
              "long.");

    const std::string path = tavelo_test::write_temp_file("bad_count.rxn", rxn("  1", {}));
    EXPECT_EQ(error_of([&] { reader.read_reaction(path, reaction, false, 0); }),
              "Reading from '" + path + "', line 5: Invalid component count line - must be 6 characters long.");
    EXPECT_TRUE(reaction.empty());
}

TEST(RxnfileReader, ReadsFileWithCarriageReturns)
{
    std::string text = rxn("  1  1", {METHANE, OXYGEN});
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string path = tavelo_test::write_temp_file("crlf.rxn", crlf);
    Reaction reaction;
    MdlRxnfileReader().read_reaction(path, reaction, false, 0);
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/CH4/h1H4<>O2/c1-2/d+");
}

TEST(RxnfileReader, ForceEquilibriumActsOnlyAfterAllComponentsAreRead)
{
    {
        std::istringstream stream(rxn("  0  0", {}));
        Reaction reaction;
        MdlRxnfileReader().read_reaction(stream, reaction, true, 0);
        EXPECT_EQ(reaction.directionality(), tavelo::DIRECTIONALITY_EQUILIBRIUM);
    }
    {
        // The reader never sets a forward direction itself.
        std::istringstream stream(rxn("  0  0", {}));
        Reaction reaction;
        reaction.set_directionality(tavelo::DIRECTIONALITY_EQUILIBRIUM);
        MdlRxnfileReader().read_reaction(stream, reaction, false, 0);
        EXPECT_EQ(reaction.directionality(), tavelo::DIRECTIONALITY_EQUILIBRIUM);
    }
    {
        // A failing second reactant leaves both reactants, no product and the
        // direction untouched.
        std::istringstream stream(rxn("  2  1", {METHANE, BAD_COUNTS, OXYGEN}));
        Reaction reaction;
        // The flag is true here, so a direction that is still forward shows that it is applied
        // only after the last component. The failed reactant is counted because it joins the
        // reaction before its molfile is read.
        EXPECT_THROW(MdlRxnfileReader().read_reaction(stream, reaction, true, 0), MdlRxnfileReaderError);
        EXPECT_EQ(reaction.reactants().size(), 2u);
        EXPECT_TRUE(reaction.products().empty());
        EXPECT_EQ(reaction.directionality(), tavelo::DIRECTIONALITY_FORWARD);
    }
}

TEST(RxnfileReader, AppendsToAReactionThatHoldsComponents)
{
    Reaction reaction;
    std::istringstream first(rxn("  1  0", {METHANE}));
    std::istringstream second(rxn("  1  1", {OXYGEN, METHANE}));
    MdlRxnfileReader reader;
    reader.read_reaction(first, reaction, false, 0);
    reader.read_reaction(second, reaction, false, 0);
    // The second read puts its oxygen after the methane of the first, so a caller who wants one
    // reaction per input must pass an empty Reaction each time.
    ASSERT_EQ(reaction.reactants().size(), 2u);
    EXPECT_EQ(reaction.reactants()[1]->inchi_string(), "InChI=1S/O2/c1-2");
    EXPECT_EQ(reaction.products().size(), 1u);
    // The line number belongs to the last read alone: 5 + 9 + 7 = 21, without the 12 lines of the
    // first stream.
    EXPECT_EQ(reader.line_number(), 5 + 9 + 7);
}
