/*
 * Writes reactions with MdlRDfileWriter into string streams and checks the text, the errors and
 * the way back. Expected text is put together from parts: after_rd_header() checks and removes the
 * header, whose date changes from run to run, rxn_of() gives the RXN block, and agent_block()
 * gives the data fields of one agent. The failure tests look at both the message and the output
 * left in the stream. The last two tests read the written file again and compare identifiers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lib/inchi_generator.h"
#include "lib/reaction.h"
#include "lib/text_helpers.h"
#include "parsers/mdl_rdfile_reader.h"
#include "parsers/mdl_rxnfile_reader.h"
#include "parsers/tavelo_reader.h"
#include "test_support.h"
#include "writer_test_support.h"
#include "writers/mdl_rdfile_writer.h"
#include "writers/mdl_rxnfile_writer.h"

using namespace tavelo;
using tavelo_test::message_of;
using writer_test::from_identifier;
using writer_test::molfile_of;
using writer_test::rxn_of;

namespace {

// Splits off the first three lines, checking the date line's form.
std::string after_rd_header(const std::string& rd)
{
    std::istringstream lines(rd);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "$RDFILE 1");
    std::getline(lines, line);
    // Only the form can be checked, as the time is that of the run. The checks are EXPECT because
    // the fatal ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(\$DATM \d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"))) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "$RFMT");
    // If the text ends within the header, tellg() gives -1, which as a size would make substr()
    // throw; an empty string lets the caller's comparison fail instead.
    return lines.good() ? rd.substr(static_cast<std::size_t>(lines.tellg())) : std::string();
}

// Numbers start at 1 and appear twice: for 2 the field is MOLECULES(2) and the name line Agent2.
// The molfile has to begin with the line break that ends that name line.
std::string agent_block(int number, const std::string& molfile)
{
    return "$DTYPE RXN:AGENTS(1):MOLECULES(" + std::to_string(number) + "):MOLSTRUCTURE\n$DATUM $MFMT\nAgent" +
        std::to_string(number) + molfile;
}

} // namespace

TEST(RDfileWriter, WithoutAgentsWritesTheHeaderAndTheRxnBlock)
{
    for (const std::string identifier : {"Tavelo=0.03.1S//d+", "Tavelo=0.03.1S/CH4/h1H4<>O2/c1-2/d=/u1-0-0"}) {
        const auto reaction = from_identifier(identifier);
        std::ostringstream out;
        MdlRDfileWriter().write_reaction(*reaction, out);
        EXPECT_EQ(after_rd_header(out.str()), rxn_of(*reaction)) << identifier;
    }
}

TEST(RDfileWriter, AgentsFollowAsMoleculeDataFields)
{
    const auto reaction = from_identifier("Tavelo=0.03.1S/CH4/h1H4<>O2/c1-2<>H2O/h1H2!CH4/h1H4/d+/u0-0-1");
    std::ostringstream out;
    MdlRDfileWriter().write_reaction(*reaction, out);
    // The no-structure agent from /u0-0-1 comes after the two written in the identifier, so it is
    // number 3.
    EXPECT_EQ(after_rd_header(out.str()),
              rxn_of(*reaction) + agent_block(1, molfile_of("InChI=1S/H2O/h1H2")) +
                  agent_block(2, molfile_of("InChI=1S/CH4/h1H4")) + agent_block(3, NO_STRUCTURE_MOLFILE));
    // Looked for literally, because the comparison above takes its RXN block from rxn_of() and
    // would not notice a wrong name there.
    EXPECT_NE(out.str().find("$MOL\nReactant1\n"), std::string::npos);
    EXPECT_NE(out.str().find("$MOL\nProduct1\n"), std::string::npos);
}

TEST(RDfileWriter, FailuresBecomeWriterErrorsWithTheConvertersMessage)
{
    // The converter's refusal, named by the component.
    const std::string refusal = " not accepted for structure conversion: unknown or misplaced layer /f.";
    struct Case {
        std::string identifier, output_end, component;
    };
    // The reader accepts "foo" as a piece; it is refused only when its molfile is made. The
    // opening lines are out by then, so the first case ends after the "$MOL" of product 1 and
    // never reaches the agent. In the second, agent 1 is complete and agent 2 has only its two
    // field lines.
    const std::vector<Case> cases = {
        // In the RXN block: the RXN writer's error is rethrown as the RD writer's.
        {"Tavelo=0.03.1S/CH4/h1H4<>foo<>O2/c1-2/d+",
         "  1  1\n$MOL\nReactant1" + molfile_of("InChI=1S/CH4/h1H4") + "$MOL\n", "product 1"},
        {"Tavelo=0.03.1S/CH4/h1H4<><>O2/c1-2!foo/d+",
         agent_block(1, molfile_of("InChI=1S/O2/c1-2")) +
             "$DTYPE RXN:AGENTS(1):MOLECULES(2):MOLSTRUCTURE\n$DATUM $MFMT\n",
         "agent 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const auto reaction = from_identifier(c.identifier);
        std::ostringstream out;
        try {
            MdlRDfileWriter().write_reaction(*reaction, out);
            ADD_FAILURE() << "no exception";
        } catch (const MdlRxnfileWriterError&) {
            ADD_FAILURE() << "the RXN writer's error left the RD writer unwrapped";
        } catch (const MdlRDfileWriterError& e) {
            EXPECT_EQ(std::string(e.what()), "InChI of " + c.component + refusal);
        }
        const std::string text = out.str();
        // Has to be fatal: with a shorter text the unsigned subtraction below would wrap around.
        ASSERT_GE(text.size(), c.output_end.size());
        EXPECT_EQ(text.substr(text.size() - c.output_end.size()), c.output_end);
        EXPECT_EQ(text.compare(0, 10, "$RDFILE 1\n"), 0);
    }
}

TEST(RDfileWriter, AuxInfoOfAnotherMoleculeIsRefusedNamingTheAgent)
{
    // The third group describes a single carbon, while the agent is water. The reactant and the
    // product carry no AuxInfo, so the RXN block is written and the agent is the first to fail.
    const auto reaction =
        from_identifier("Tavelo=0.03.1S/CH4/h1H4<>O2/c1-2<>H2O/h1H2/d+", "TaveloAux=0.03.1/<>/<>0/N:1/rA:1nC/rB:/rC:;");
    std::ostringstream out;
    EXPECT_EQ(message_of<MdlRDfileWriterError>([&] { MdlRDfileWriter().write_reaction(*reaction, out); }),
              "AuxInfo of agent 1 does not belong to its InChI: it rebuilds InChI=1S/CH4/h1H4.");
    const std::string end = "$DTYPE RXN:AGENTS(1):MOLECULES(1):MOLSTRUCTURE\n$DATUM $MFMT\n";
    EXPECT_EQ(out.str().substr(out.str().size() - end.size()), end);
}

TEST(RDfileWriter, GroupTooLongForTheCountsLineIsRefusedBeforeWriting)
{
    // O2 and 999 no-structure components make 1000 products. The reader lets this pass, since one
    // piece and a count of 999 are each within its limits, and the writer has to refuse the sum.
    const auto too_many = from_identifier("Tavelo=0.03.1S/CH4/h1H4<>O2/c1-2<>H2O/h1H2/d+/u0-999-0");
    std::ostringstream out;
    EXPECT_EQ(message_of<MdlRDfileWriterError>([&] { MdlRDfileWriter().write_reaction(*too_many, out); }),
              "Too many products (1000) for an RXN file: its counts line holds at most 999.");
    EXPECT_EQ(out.str(), "");

    // Agents are numbered in their own lines, without a counts field.
    const auto many_agents = from_identifier("Tavelo=0.03.1S//d+/u0-0-1000");
    std::ostringstream agents_out;
    MdlRDfileWriter().write_reaction(*many_agents, agents_out);
    EXPECT_NE(agents_out.str().find(agent_block(1000, NO_STRUCTURE_MOLFILE)), std::string::npos);
}

TEST(RDfileWriter, WrittenFileReadsBackIntoTheSameIdentifier)
{
    const std::vector<std::string> identifiers = {
        "Tavelo=0.03.1S/CH4/h1H4<>O2/c1-2<>H2O/h1H2!H3N/h1H3/p+1/d+/u0-0-1",
        "Tavelo=0.03.1S/<><>C6H6/c1-2-4-6-5-3-1/h1-6H/d=",
        // Isotopic hydrogen without coordinates, once written as carbon with an alias.
        "Tavelo=0.03.1S/<><>H2/h1H/i1+1D!H2O/h1H2/i/hD/d+",
        "Tavelo=0.03.1S/<><>CH4O/c1-2/h2H,1H3/i1D3/d+",
        "Tavelo=0.03.1S/<><>CH4/h1H4/i1T/d+",
    };
    for (const std::string& identifier : identifiers) {
        SCOPED_TRACE(identifier);
        const auto reaction = from_identifier(identifier);
        std::ostringstream out;
        MdlRDfileWriter().write_reaction(*reaction, out);
        Reaction read_back;
        std::istringstream in(out.str());
        ASSERT_NO_THROW(MdlRDfileReader().read_reaction(in, read_back, false, 0));
        // The direction is copied, not read from the file, so this test says nothing about how the
        // file keeps it.
        read_back.set_directionality(reaction->directionality());
        EXPECT_EQ(read_back.tavelo_string(), identifier);
    }
}

// Real reactions go the whole way round: file, identifier with AuxInfo,
// reconstructed RD file, and read back into the same identifier.
TEST(RDfileWriter, CorpusReactionsSurviveReconstruction)
{
    const std::vector<std::string> files = tavelo_test::corpus_files({".rxn", ".rdf", ".rd"});
    if (files.empty())
        GTEST_SKIP() << tavelo_test::corpus_absent_message();
    int round_trips = 0;
    for (const std::string& file : files) {
        std::string first_line;
        {
            std::ifstream in(file);
            tavelo_getline(in, first_line);
        }
        Reaction original;
        std::string identifier, auxinfo;
        // Making the identifier belongs inside the try, as the library may refuse a structure only
        // then. Once an identifier exists, any later failure counts against the writer or the
        // reader.
        try {
            if (first_line == "$RXN")
                MdlRxnfileReader().read_reaction(file, original, false, 0);
            else
                MdlRDfileReader().read_reaction(file, original, false, 0);
            identifier = original.tavelo_string();
            auxinfo = original.tavelo_auxinfo();
        } catch (const std::exception&) {
            continue; // input the readers or the library refuse is not this test's matter
        }
        SCOPED_TRACE(file + "\n" + identifier + "\n" + auxinfo);
        // Rebuilt from the two texts alone, so the writer has nothing of the original file's
        // records to fall back on.
        const auto reaction = from_identifier(identifier, auxinfo);
        std::ostringstream out;
        ASSERT_NO_THROW(MdlRDfileWriter().write_reaction(*reaction, out));
        Reaction read_back;
        std::istringstream in(out.str());
        ASSERT_NO_THROW(MdlRDfileReader().read_reaction(in, read_back, false, 0)) << out.str();
        read_back.set_directionality(reaction->directionality());
        EXPECT_EQ(read_back.tavelo_string(), identifier);
        ++round_trips;
    }
    // Without this the test would pass even if every file had been skipped by the continue above.
    EXPECT_GT(round_trips, 0);
}
