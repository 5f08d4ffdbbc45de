/*
 * Runs the RD file reader on records put together from small molfiles and checks which agents end
 * up in the reaction and how failures are worded. RECORD supplies one reactant and one product,
 * datum() appends a data field with a further molfile, and agent_inchis() or read_error() reads
 * the text and returns the agents' InChIs or the message. Methane is the usual agent because it
 * repeats the reactant: whether it survives shows whether its "$DTYPE" line marked it for
 * comparison. Expected line numbers are sums of the line counts of these pieces, so changing a
 * piece changes the messages.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lib/reaction.h"
#include "parsers/mdl_rdfile_reader.h"
#include "sample_molfiles.h"
#include "test_support.h"

using tavelo::MdlRDfileReader;
using tavelo::MdlRDfileReaderError;
using tavelo::Reaction;

using namespace sample_molfiles;

namespace {

// An element the InChI library refuses.
const std::string UNKNOWN_ELEMENT =
    "unknown\n  test\n\n"
    "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 Zz  0  0  0  0  0  0  0  0  0  0  0  0\n"
    "M  END\n";

const std::string HEADER = "$RDFILE 1\n$DATM    01/02/2024 10:00:00\n";

// Methane -> water: the "$RFMT" line plus 5 + 7 + 7 lines.
const std::string RECORD = "$RFMT\n$RXN\nname\n  program\n\n  1  1\n$MOL\n" + METHANE + "$MOL\n" + WATER;

// The type line belongs to the molfile that follows it: it decides the variation and whether the
// agent is compared with the reactants and products.
std::string datum(const std::string& type_line, const std::string& molfile)
{
    return type_line + "\n$DATUM $MFMT\n" + molfile;
}

std::string agent_path(const std::string& role, int variation = 1)
{
    return "$DTYPE RXN:VARIATION(" + std::to_string(variation) + "):" + role + "(1):MOL(1):MOLSTRUCTURE";
}

std::vector<std::string> agent_inchis(const std::string& text, const MdlRDfileReader& reader = MdlRDfileReader())
{
    // The reader is copied because the parameter is const; the caller's object stays as it was.
    // The last two arguments leave equilibrium unforced and give no starting line number.
    Reaction reaction;
    std::istringstream stream(text);
    MdlRDfileReader(reader).read_reaction(stream, reaction, false, 0);
    std::vector<std::string> inchis;
    for (tavelo::ReactionComponent* agent : reaction.agents())
        inchis.push_back(agent->inchi_string());
    return inchis;
}

std::string read_error(const std::string& text)
{
    // Only the reader's own exception type is turned into text. Anything else escapes and fails
    // the test, so errors from the inner readers must arrive wrapped.
    Reaction reaction;
    std::istringstream stream(text);
    try {
        MdlRDfileReader().read_reaction(stream, reaction, false, 0);
    } catch (const MdlRDfileReaderError& e) {
        return e.what();
    }
    return "(no error)";
}

const std::string CH4 = "InChI=1S/CH4/h1H4";
const std::string O2 = "InChI=1S/O2/c1-2";
using Inchis = std::vector<std::string>;

} // namespace

TEST(RDfileReader, ReadsRecordAndDropsMarkedAgentsThatRepeatAReactantOrProduct)
{
    // Five molecules are offered and three remain. Methane as REACTANT and water as PRODUCT are
    // marked and repeat a component, so they go. Methane as CATALYST and oxygen as SOLVENT are
    // unmarked, and the oxygen marked PRODUCT matches nothing. The NAME field holds no molecule
    // and is passed over.
    const std::string text = HEADER + RECORD + "$DTYPE RXN:VARIATION(1):NAME\n$DATUM test\n" +
        datum(agent_path("REACTANT"), METHANE) + datum(agent_path("CATALYST"), METHANE) +
        datum(agent_path("PRODUCT"), OXYGEN) + datum(agent_path("PRODUCT"), WATER) +
        datum("$DTYPE RXN:VARIATION(1):SOLVENT(1)", OXYGEN);
    Reaction reaction;
    std::istringstream stream(text);
    MdlRDfileReader().read_reaction(stream, reaction, false, 0);

    ASSERT_EQ(reaction.reactants().size(), 1u);
    EXPECT_EQ(reaction.reactants()[0]->inchi_string(), CH4);
    ASSERT_EQ(reaction.products().size(), 1u);
    ASSERT_EQ(reaction.agents().size(), 3u);
    // The unmarked repeat of the reactant stays; so does the marked oxygen,
    // which equals no reactant or product.
    EXPECT_EQ(reaction.agents()[0]->inchi_string(), CH4);
    EXPECT_EQ(reaction.agents()[1]->inchi_string(), O2);
    EXPECT_EQ(reaction.agents()[2]->inchi_string(), O2);
    EXPECT_EQ(reaction.directionality(), tavelo::DIRECTIONALITY_FORWARD);
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/CH4/h1H4<>H2O/h1H2<>CH4/h1H4!O2/c1-2!O2/c1-2/d+");
}

// The first type line with a readable variation number fixes the variation, and the first later
// line with a different number ends reading for good. In the first row the third field is
// variation 1 again but is no longer reached, so one agent remains.
TEST(RDfileReader, OnlyTheFirstVariationIsRead)
{
    const struct {
        std::string first;
        std::string second;
        size_t agents;
    } cases[] = {
        {"$DTYPE RXN:VARIATION(1):X", "$DTYPE RXN:VARIATION(2):X", 1},
        {"$DTYPE RXN:VARIATION(1):X", "$DTYPE RXN:VARIATION(1):Y", 3},
        {"$DTYPE RXN:VARIATION( 1):X", "$DTYPE RXN:VARIATION(2):X", 1},
        // No variation fixed by the first line: the second fixes 2, and the
        // third, in variation 1, ends reading.
        {"$DTYPE RXN:VARIATION(-1):X", "$DTYPE RXN:VARIATION(2):X", 2},
        {"$DTYPE RXN:VARIATION(one):X", "$DTYPE RXN:VARIATION(2):X", 2},
        {"$DTYPE RXN:VARIATION(1 ):X", "$DTYPE RXN:VARIATION(2):X", 2},
        {"$DTYPE RXN:AGENT", "$DTYPE RXN:VARIATION(2):X", 2},
        {"$DTYPE RXN:VARIATION(1:X", "$DTYPE RXN:VARIATION(2):X", 2},
        {"$DTYPE RXN:VARIATION(1):X", "$DTYPE RXN:VARIATION(2", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " / " + c.second);
        const std::string text =
            RECORD + datum(c.first, METHANE) + datum(c.second, METHANE) + datum("$DTYPE RXN:VARIATION(1):X", METHANE);
        EXPECT_EQ(agent_inchis(text).size(), c.agents);
    }
}

// Methane equals the reactant in every row, so the keyword alone decides whether it is removed.
// The keyword must follow the colon directly, as the row with a blank between them shows, but more
// letters may come after it, as in REACTANTS.
TEST(RDfileReader, KeywordMarksOnlyAfterAColonInTheUpperCasedLine)
{
    const struct {
        std::string type_line;
        bool removed;
    } cases[] = {
        {agent_path("REACTANT"), true},     {"$DTYPE rxn:variation(1):reactant(1):mol(1)", true},
        {"$DTYPE RXN:REACTANTS", true},     {"$DTYPE RXN:EDUCT(1)", true},
        {"$DTYPE RXN:REAKTANT(1)", true},   {"$DTYPE RXN:PRODUKT(1)", true},
        {"$DTYPE RXN:PRODUCT(1)", true},    {"$DTYPE REACTANT(1)", false},
        {"$DTYPE RXN: REACTANT(1)", false}, {agent_path("CATALYST"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type_line);
        EXPECT_EQ(agent_inchis(RECORD + datum(c.type_line, METHANE)).size(), c.removed ? 0u : 1u);
    }
}

TEST(RDfileReader, CallerKeywordsGetAColonButNoCaseFolding)
{
    const std::string solvent = RECORD + datum("$DTYPE RXN:SOLVENT(1)", METHANE);
    EXPECT_EQ(agent_inchis(solvent, MdlRDfileReader({"SOLVENT"})), Inchis {});
    EXPECT_EQ(agent_inchis(solvent, MdlRDfileReader({":SOLVENT"})), Inchis {});
    // The type line is upper-cased before the search but the keyword is not, so a lower-case
    // keyword can never match.
    EXPECT_EQ(agent_inchis(solvent, MdlRDfileReader({"solvent"})), Inchis {CH4});
    // The default keywords are replaced, not extended.
    EXPECT_EQ(agent_inchis(RECORD + datum(agent_path("REACTANT"), METHANE), MdlRDfileReader({"SOLVENT"})),
              Inchis {CH4});
    // An empty keyword is found in every line.
    EXPECT_EQ(agent_inchis(RECORD + datum("no colon here", METHANE), MdlRDfileReader({""})), Inchis {});
}

TEST(RDfileReader, RecordStartIsSearchedInTheFirst1001Lines)
{
    std::string filler;
    for (int i = 0; i < 1000; ++i)
        filler += "filler\n";
    EXPECT_EQ(agent_inchis(filler + RECORD + datum(agent_path("CATALYST"), OXYGEN)), Inchis {O2});
    EXPECT_EQ(read_error(filler + "not a record\n" + RECORD),
              "Reading from 'std::istream', line 1001: RD file section must contain an '$RFMT' "
              "line.");
    // A tag with text after it starts a record; an indented or lower-case one
    // does not, or its next line would fail the "$RXN" check.
    EXPECT_EQ(agent_inchis(" $RFMT\n$rfmt\n$RFMT $RIREG 17\n" + RECORD.substr(6)), Inchis {});
}

TEST(RDfileReader, ReadingEndsAtTheNextRecordOrAtTheEndOfInput)
{
    // The methane of the second record is marked as a catalyst and would be kept if it were read,
    // so its absence shows where reading stopped.
    EXPECT_EQ(agent_inchis(RECORD + datum(agent_path("CATALYST"), OXYGEN) + RECORD +
                           datum(agent_path("CATALYST"), METHANE)),
              Inchis {O2});
    EXPECT_EQ(agent_inchis(RECORD), Inchis {});
    std::string no_final_line_feed = RECORD + datum(agent_path("CATALYST"), OXYGEN);
    no_final_line_feed.pop_back();
    EXPECT_EQ(agent_inchis(no_final_line_feed), Inchis {O2});
    // With a trailing blank the line announces no molecule; its molfile lines
    // are then ordinary record lines.
    EXPECT_EQ(agent_inchis(RECORD + agent_path("CATALYST") + "\n$DATUM $MFMT \n" + OXYGEN), Inchis {});

    // The "$RFMT" line of the next record is consumed to detect the end. A caller who goes on with
    // the same stream starts behind that tag, not on it.
    std::istringstream stream(RECORD + "$RFMT\nleft unread\n");
    Reaction reaction;
    MdlRDfileReader().read_reaction(stream, reaction, false, 0);
    std::string rest;
    std::getline(stream, rest);
    EXPECT_EQ(rest, "left unread");
}

TEST(RDfileReader, ProductWithoutItsEndLineStopsAtTheNextDataField)
{
    // Read on, the product would take the agent's charge and the agent would
    // be lost.
    const std::string cut_product = RECORD.substr(0, RECORD.rfind("M  END\n"));
    std::string charged_agent = METHANE;
    charged_agent.insert(charged_agent.rfind("M  END"), "M  CHG  1   1   1\n");
    EXPECT_EQ(read_error(HEADER + cut_product + datum(agent_path("CATALYST"), charged_agent)),
              "Reading from 'std::istream', line 3, tavelo::MdlRxnfileReaderError: Reading from 'std::istream', "
              "line 16, tavelo::MdlMolfileReaderError: Reading from 'std::istream', line 6: Missing 'M  END' at end "
              "- instead found '$DTYPE RXN:VARIATION(1):CATALYST(1):MOL(1):MOLSTRUCTURE'.");
}

TEST(RDfileReader, ForceEquilibriumHoldsWithoutAgents)
{
    Reaction reaction;
    std::istringstream stream(RECORD);
    MdlRDfileReader().read_reaction(stream, reaction, true, 0);
    EXPECT_EQ(reaction.directionality(), tavelo::DIRECTIONALITY_EQUILIBRIUM);
}

// Each wrapping level adds its own position. For a failure in the RXN block the outer number is
// the "$RFMT" line; for an agent it is the "$DATUM $MFMT" line.
TEST(RDfileReader, FailuresNameAbsoluteLinesAtEveryLevel)
{
    const std::string prefix = "Reading from 'std::istream', ";
    const std::string header_fault = "Invalid header line - must be 39 characters long.";
    // 14 lines of other data fields put the "$DATUM $MFMT" line on line 40.
    std::string fields;
    for (int i = 0; i < 7; ++i)
        fields += "$DTYPE RXN:VARIATION(1):FIELD\n$DATUM value\n";
    const std::string long_record = HEADER + "$RFMT\n$RXN\nname\n  program\n\n  1  1\n$MOL\n" + METHANE + "$MOL\n" +
        OXYGEN + fields + datum(agent_path("CATALYST"), BAD_COUNTS);
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {"", prefix + "line 1: Premature end of input."},
        {HEADER, prefix + "line 3: Premature end of input."},
        {"$RFMT\n$RXN V3000\n",
         prefix + "line 1, tavelo::MdlRxnfileReaderError: " + prefix +
             "line 2: RXN files must begin with a '$RXN' line."},
        {HEADER + "$RFMT\n$RXN\n\n\n\n  1  0\n$MOL\n" + BAD_COUNTS,
         prefix + "line 3, tavelo::MdlRxnfileReaderError: " + prefix +
             "line 9, tavelo::MdlMolfileReaderError: " + prefix + "line 4: " + header_fault},
        {long_record, prefix + "line 40, tavelo::MdlMolfileReaderError: " + prefix + "line 44: " + header_fault},
        {RECORD + "$DATUM $MFMT\n",
         prefix + "line 21, tavelo::MdlMolfileReaderError: " + prefix + "line 22: Premature end of input."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 40));
        EXPECT_EQ(read_error(c.input), c.message);
    }
}

// Covers failures before any record is found, through the path, the stream and the named-stream
// overloads. The source must be named exactly once, and a line number appears only if the caller
// passed one other than 0 or reading had begun.
TEST(RDfileReader, EntryPointFailuresCarryOnePrefix)
{
    Reaction reaction;
    MdlRDfileReader reader;
    const auto error_of = [&](auto&& read) -> std::string {
        try {
            read();
        } catch (const MdlRDfileReaderError& e) {
            return e.what();
        }
        return "(no error)";
    };
    const std::string missing = "/nonexistent/dir/r.rdf";
    EXPECT_EQ(error_of([&] { reader.read_reaction(missing, reaction, false, 0); }),
              "Reading from '" + missing + "': Can't open input RD file '" + missing + "'.");
    EXPECT_EQ(error_of([&] { reader.read_reaction(missing, reaction, false, 8); }),
              "Reading from '" + missing + "', line 8: Can't open input RD file '" + missing + "'.");
    std::istringstream failed(RECORD);
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(error_of([&] { reader.read_reaction(failed, reaction, false, 0); }),
              "Reading from 'std::istream': Input RD file stream is not open.");
    // clear() drops the state left from the call before, so that only the failbit is set for this
    // one.
    failed.clear();
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(error_of([&] { reader.read_reaction(failed, reaction, false, 5); }),
              "Reading from 'std::istream', line 5: Input RD file stream is not open.");
    // A stream read in place of a file carries the file's name.
    EXPECT_EQ(error_of([&] { reader.read_reaction(failed, "r.rdf", reaction, false, 0); }),
              "Reading from 'r.rdf': Input RD file stream is not open.");
    std::istringstream named(HEADER);
    EXPECT_EQ(error_of([&] { reader.read_reaction(named, "r.rdf", reaction, false, 0); }),
              "Reading from 'r.rdf', line 3: Premature end of input.");

    const std::string path = tavelo_test::write_temp_file("no_record.rdf", HEADER);
    EXPECT_EQ(error_of([&] { reader.read_reaction(path, reaction, false, 0); }),
              "Reading from '" + path + "', line 3: Premature end of input.");
    // All the calls above shared this reaction, and none got far enough to add a component.
    EXPECT_TRUE(reaction.empty());
}

// An agent is added to the reaction before its molfile is read. After the exception the second,
// unfinished agent is still there beside the oxygen, so a caller who catches the error must not
// take the reaction as complete.
TEST(RDfileReader, FailedAgentStaysInTheReaction)
{
    Reaction reaction;
    std::istringstream stream(RECORD + datum(agent_path("CATALYST"), OXYGEN) +
                              datum(agent_path("CATALYST"), BAD_COUNTS));
    EXPECT_THROW(MdlRDfileReader().read_reaction(stream, reaction, true, 0), MdlRDfileReaderError);
    EXPECT_EQ(reaction.agents().size(), 2u);
    // The RXN block was complete, so the RXN reader had already forced the
    // equilibrium.
    EXPECT_EQ(reaction.directionality(), tavelo::DIRECTIONALITY_EQUILIBRIUM);
}

TEST(RDfileReader, OnlyMarkedAgentsAreComparedByInChIKey)
{
    // An unmarked agent needs no InChI while reading, so even one the InChI
    // library refuses is read.
    Reaction reaction;
    std::istringstream unmarked(RECORD + datum(agent_path("CATALYST"), UNKNOWN_ELEMENT));
    MdlRDfileReader().read_reaction(unmarked, reaction, false, 0);
    EXPECT_EQ(reaction.agents().size(), 1u);

    // A marked one is compared; the failure names its last molfile line.
    EXPECT_EQ(read_error(RECORD + datum(agent_path("REACTANT"), UNKNOWN_ELEMENT)),
              "Reading from 'std::istream', line 28, tavelo::InChIGeneratorError: "
              "Error: no InChI has been created.");
}
