#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lib/inchi_generator.h"
#include "lib/inchi_input.h"
#include "lib/reaction.h"
#include "parsers/mdl_rxnfile_reader.h"
#include "parsers/tavelo_reader.h"
#include "test_support.h"
#include "writer_test_support.h"
#include "writers/mdl_rxnfile_writer.h"

using namespace tavelo;
using tavelo_test::message_of;
using writer_test::from_identifier;
using writer_test::molfile_of;
using writer_test::rxn_of;

namespace {

// Holds three of the four header lines. The comment line is left to each expected text, which adds
// either a bare "\n" or EQUILIBRIUM, so HEADER + "\n  0  0\n" has an empty comment line followed
// by the counts.
const std::string HEADER = "$RXN\n\n      Tavelo0.03\n";
const std::string EQUILIBRIUM = "NOTE: Reaction is an equilibrium reaction.\n";
const std::string METHANE = "InChI=1S/CH4/h1H4";
const std::string OXYGEN = "InChI=1S/O2/c1-2";

// The molfiles of an RXN text: what follows each "$MOL" line.
std::vector<std::string> molfiles_in(const std::string& rxn)
{
    std::vector<std::string> molfiles;
    const std::string tag = "$MOL\n";
    // Each slice runs from behind one tag to the start of the next, and the last one to the end of
    // the text. A text without the tag gives an empty list.
    for (std::size_t at = rxn.find(tag); at != std::string::npos;) {
        const std::size_t start = at + tag.size();
        at = rxn.find(tag, start);
        molfiles.push_back(rxn.substr(start, at == std::string::npos ? std::string::npos : at - start));
    }
    return molfiles;
}

// The standard InChIs that the InChI project's own program computes for the
// molfiles of structures, in order. Empty structures are left out: the
// program crashes on the record after one.
std::vector<std::string> inchis_from_inchi_main(const std::vector<std::string>& molfiles)
{
    std::string sdf;
    for (const std::string& molfile : molfiles)
        if (molfile.find(NO_STRUCTURE_MOLFILE) == std::string::npos)
            sdf += molfile + "$$$$\n";
    // The name is fixed, so each call replaces the file of the previous one.
    const std::string path = tavelo_test::write_temp_file("writer_roundtrip.sdf", sdf);
    const std::string command = "inchi_main '" + path + "' -STDIO -AuxNone -WarnOnEmptyStructure 2>/dev/null";
    std::vector<std::string> inchis;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return inchis;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        // Other lines of the program's output are passed over; the line end is cut off so that the
        // text compares equal to inchi_string().
        if (text.compare(0, 6, "InChI=") == 0)
            inchis.push_back(text.substr(0, text.find_last_not_of("\r\n") + 1));
    }
    ::pclose(pipe);
    return inchis;
}

bool have_inchi_main()
{
    // The shell's "command -v" exits with 0 only if it finds the program.
    return std::system("command -v inchi_main >/dev/null 2>&1") == 0;
}

// What the RXN writer throws for the reaction of an identifier and its
// auxiliary line.
std::string refusal_of(const std::string& identifier, const std::string& auxinfo)
{
    const auto reaction = from_identifier(identifier, auxinfo);
    std::ostringstream out;
    return message_of<MdlRxnfileWriterError>([&] { MdlRxnfileWriter().write_reaction(*reaction, out); });
}

} // namespace

TEST(RxnfileWriter, WritesHeaderCountsAndNoStructureBlocks)
{
    // Starts with the newline that ends the title line, so "$MOL\nReactant1" can stand directly in
    // front of it.
    const std::string no_structure = "\n  InChIV10\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n";
    struct Case {
        std::string identifier, expected;
    };
    const std::vector<Case> cases = {
        {"Tavelo=0.03.1S//d+", HEADER + "\n  0  0\n"},
        {"Tavelo=0.03.1S//d=", HEADER + EQUILIBRIUM + "  0  0\n"},
        // One no-structure reactant, line by line.
        {"Tavelo=0.03.1S//d+/u1-0-0",
         "$RXN\n\n      Tavelo0.03\n\n  1  0\n$MOL\nReactant1\n  InChIV10\n\n"
         "  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n"},
        // Numbering restarts for the products.
        {"Tavelo=0.03.1S//d=/u2-1-0",
         HEADER + EQUILIBRIUM + "  2  1\n" + "$MOL\nReactant1" + no_structure + "$MOL\nReactant2" + no_structure +
             "$MOL\nProduct1" + no_structure},
        // Agents are not written, not even looked at.
        {"Tavelo=0.03.1S/<><>not-an-InChI!O2/c1-2/d+/u0-0-2", HEADER + "\n  0  0\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rxn_of(*from_identifier(c.identifier, "TaveloAux=0.03.1/")), c.expected) << c.identifier;
}

TEST(RxnfileWriter, CountsAreRightAlignedInThreeColumns)
{
    struct Case {
        std::string counts, line;
    };
    // Each count has three columns and no separator, so 1 and 999 give "  1" and "999", run
    // together as "  1999".
    const std::vector<Case> cases = {
        {"12-0-0", " 12  0"},
        {"999-1-0", "999  1"},
        {"1-999-0", "  1999"},
    };
    for (const Case& c : cases) {
        const std::string rxn = rxn_of(*from_identifier("Tavelo=0.03.1S//d+/u" + c.counts));
        std::istringstream lines(rxn);
        std::string line;
        // Four header lines come first; after the fifth read, line holds the counts.
        for (int i = 0; i < 5; ++i)
            std::getline(lines, line);
        EXPECT_EQ(line, c.line) << c.counts;
    }
}

TEST(RxnfileWriter, GroupTooLongForTheCountsLineIsRefusedBeforeWriting)
{
    // 999 pieces of a name the library refuses: the count is checked first.
    std::string pieces = "A";
    for (int i = 1; i < 999; ++i)
        pieces += "!A";
    struct Case {
        std::string identifier, message;
    };
    const std::string reactants = "Too many reactants (1000) for an RXN file: its counts line holds at most 999.";
    const std::vector<Case> cases = {
        {"Tavelo=0.03.1S//d+/u1000-0-0", reactants},
        // No-structure components count with the others (a thousand pieces
        // the identifier reader refuses itself).
        {"Tavelo=0.03.1S/" + pieces + "/d+/u1-0-0", reactants},
        {"Tavelo=0.03.1S//d-/u1000-0-0",
         "Too many products (1000) for an RXN file: its counts line holds at most 999."},
    };
    for (const Case& c : cases) {
        const auto reaction = from_identifier(c.identifier);
        std::ostringstream out;
        EXPECT_EQ(message_of<MdlRxnfileWriterError>([&] { MdlRxnfileWriter().write_reaction(*reaction, out); }),
                  c.message);
        EXPECT_EQ(out.str(), "");
    }
    // Agents are not in the counts line.
    EXPECT_EQ(rxn_of(*from_identifier("Tavelo=0.03.1S//d+/u0-0-1000")), HEADER + "\n  0  0\n");
}

TEST(RxnfileWriter, MolfilesFollowTheirNameInListOrder)
{
    // A reaction's AuxInfo carries its pieces without their own prefix: substr(10) drops the ten
    // characters "AuxInfo=1/". Nothing stands before the "<>", so the two reactants are written
    // from their InChI alone.
    const std::string ethanol = "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3";
    const std::string ethanol_aux = "AuxInfo=1/0/N:1,2,3/rA:3nCCO/rB:s1;s2;/rC:0,0,0;1.3,0.75,0;2.6,0,0;";
    // The identifier's order (not sorted) is the list order the writer keeps.
    const auto reaction = from_identifier("Tavelo=0.03.1S/O2/c1-2!CH4/h1H4<>C2H6O/c1-2-3/h3H,2H2,1H3/d+/u0-1-0",
                                          "TaveloAux=0.03.1/<>" + ethanol_aux.substr(10));
    // O2 stays ahead of CH4 as in the identifier, and the product that /u0-1-0 adds comes after
    // ethanol as Product2.
    const std::string expected = HEADER + "\n  2  2\n" + "$MOL\nReactant1" + molfile_of(OXYGEN) + "$MOL\nReactant2" +
        molfile_of(METHANE) + "$MOL\nProduct1" + molfile_of(ethanol, ethanol_aux) + "$MOL\nProduct2" +
        NO_STRUCTURE_MOLFILE;
    EXPECT_EQ(rxn_of(*reaction), expected);
}

TEST(RxnfileWriter, RecordFormComponentsGetTheirInChIComputed)
{
    // This reaction is not read from an identifier: its component is given as an atom record, one
    // carbon at (1, 2, 0), and its InChI has to come out of that.
    Reaction reaction;
    ReactionComponent* methane = reaction.add_reactant();
    methane->initialize(1, false);
    inchi_set_atom(methane->inchi_input(), 0, "C", 1.0, 2.0, 0.0, 0, 0, 0);
    reaction.set_directionality(DIRECTIONALITY_EQUILIBRIUM);

    const std::string rxn = rxn_of(reaction);
    EXPECT_EQ(methane->inchi_string(), METHANE);
    EXPECT_EQ(rxn, HEADER + EQUILIBRIUM + "  1  0\n$MOL\nReactant1" + molfile_of(METHANE, methane->inchi_auxinfo()));
    // The expected text above goes through the same molfile conversion, so the coordinates are
    // also looked for directly.
    EXPECT_NE(rxn.find("    1.0000    2.0000    0.0000 C "), std::string::npos) << rxn;
}

TEST(RxnfileWriter, FailureBecomesWriterErrorAndKeepsEarlierLines)
{
    const auto reaction = from_identifier("Tavelo=0.03.1S/CH4/h1H4!foo<>O2/c1-2/d+");
    std::ostringstream out;
    try {
        MdlRxnfileWriter().write_reaction(*reaction, out);
        FAIL() << "no exception";
    } catch (const InChIGeneratorError&) {
        FAIL() << "the library's error left the writer unwrapped";
    } catch (const MdlRxnfileWriterError& e) {
        // The converter's refusal, named by the component.
        EXPECT_EQ(message_of<InChIGeneratorError>([] { molfile_of("InChI=1S/foo"); }),
                  "InChI not accepted for structure conversion: unknown or misplaced layer /f.");
        EXPECT_EQ(std::string(e.what()),
                  "InChI of reactant 2 not accepted for structure conversion: unknown or misplaced layer /f.");
    }
    EXPECT_EQ(out.str(), HEADER + "\n  2  1\n$MOL\nReactant1" + molfile_of(METHANE) + "$MOL\n");

    // A record the library refuses fails while its InChI is computed.
    Reaction bad;
    bad.add_product()->initialize(1, false);
    inchi_set_atom(bad.products()[0]->inchi_input(), 0, "Qq", 0, 0, 0, 0, 0, 0);
    std::string library_message;
    try {
        std::string inchi, auxinfo;
        InChIGenerator().calculate_inchi(bad.products()[0]->inchi_input(), inchi, auxinfo);
    } catch (const InChIGeneratorError& e) {
        library_message = e.what();
    }
    ASSERT_FALSE(library_message.empty());
    std::ostringstream bad_out;
    try {
        MdlRxnfileWriter().write_reaction(bad, bad_out);
        FAIL() << "no exception";
    } catch (const MdlRxnfileWriterError& e) {
        EXPECT_EQ(std::string(e.what()), library_message);
    }
    EXPECT_EQ(bad_out.str(), HEADER + "\n  0  1\n$MOL\n");
}

// A piece of AuxInfo that rebuilds another molecule is refused with the
// component's group and position; nothing of that component is written.
TEST(RxnfileWriter, AuxInfoOfAnotherMoleculeIsRefusedNamingTheComponent)
{
    const std::string identifier = "Tavelo=0.03.1S/CH4/h1H4!O2/c1-2<>CH4/h1H4!H2O/h1H2/d+";
    const std::string oxygen = "0/N:1,2/E:(1,2)/rA:2nOO/rB:d1;/rC:;1.2,0,0;";
    const std::string methane = "0/N:1/rA:1nC/rB:/rC:;";
    struct Case {
        std::string auxinfo, message, output_end;
    };
    // In the first case reactant 1 is methane but gets oxygen's AuxInfo, so the output ends right
    // after the counts line and one "$MOL". In the second both reactants and product 1 match their
    // pieces, and product 2, water, gets methane's. The message says product 2, not component 4,
    // because positions count within the group.
    const std::vector<Case> cases = {
        {"TaveloAux=0.03.1/" + oxygen,
         "AuxInfo of reactant 1 does not belong to its InChI: it rebuilds " + OXYGEN + ".", "  2  2\n$MOL\n"},
        {"TaveloAux=0.03.1/" + methane + "!" + oxygen + "<>" + methane + "!" + methane,
         "AuxInfo of product 2 does not belong to its InChI: it rebuilds " + METHANE + ".", "$MOL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auxinfo);
        const auto reaction = from_identifier(identifier, c.auxinfo);
        std::ostringstream out;
        EXPECT_EQ(message_of<MdlRxnfileWriterError>([&] { MdlRxnfileWriter().write_reaction(*reaction, out); }),
                  c.message);
        const std::string text = out.str();
        ASSERT_GE(text.size(), c.output_end.size());
        EXPECT_EQ(text.substr(text.size() - c.output_end.size()), c.output_end);
    }
}

// Each of these was written with exit 0 as a file that reads back as another
// molecule, or that our reader refuses. Every molfile is now read back before
// it goes out; the error names the component and the cause where it is known.
TEST(RxnfileWriter, MolfileThatWouldNotReadBackIsRefusedNamingTheComponent)
{
    const std::string f14hs = "F14HS/c1-15(2,3,4,5,6,7,8,9,10,11,12,13)14/h15H";
    const std::string valence = "The molfile written for product 1 reads back as InChI=1S/F14S/"
                                "c1-15(2,3,4,5,6,7,8,9,10,11,12,13)14 (atom 15, S, is written with valence 15, which "
                                "a V2000 molfile cannot hold).";
    const std::string methane_aux = "0/N:1/rA:1nC/rB:/rC:";
    const std::string tritium = "C8H16N2O/c1-4-10(3)8(9)6-5-7(2)11/h5,9,11H,4,6H2,1-3H3/b7-5-,9-8?/i10+0/hT";
    struct Case {
        std::string identifier, auxinfo, message;
    };
    const std::vector<Case> cases = {
        {"Tavelo=0.03.1S/CH4/h1H4<>" + f14hs + "/d+", "", valence},
        // The library's parser puts this exchangeable tritium on a carbon.
        {"Tavelo=0.03.1S/<>" + tritium + "/d-", "",
         "The InChI library rebuilds another structure from InChI=1S/" + tritium +
             ": InChI=1S/C8H16N2O/c1-4-10(3)8(9)6-5-7(2)11/h5,9,11H,4,6H2,1-3H3/i8+2,10+0 (stereo aside); its AuxInfo "
             "rebuilds it."},
        {"Tavelo=0.03.1S/<>C/q+20/d-", "",
         "The molfile of reactant 1 cannot hold its structure: atom 1 (C) has charge +20, outside the -15..15 of a "
         "V2000 molfile."},
        {"Tavelo=0.03.1S/<>C/q+16/d-", "TaveloAux=0.03.1/<>0/N:1/rA:1nC+16/rB:/rC:;",
         "The molfile of reactant 1 cannot hold its structure: atom 1 (C) has charge +16, outside the -15..15 of a "
         "V2000 molfile."},
        {"Tavelo=0.03.1S/CH4/h1H4<>CH4/h1H4/d+", "TaveloAux=0.03.1/" + methane_aux + ";<>" + methane_aux + "1e10,0,0;",
         "The molfile of product 1 cannot hold its structure: atom 1 (C) has coordinate 10000000000.0000, wider than "
         "the 10 columns of a V2000 molfile."},
        {"Tavelo=0.03.1S/CH4/h1H4<>CH4/h1H4/d+",
         "TaveloAux=0.03.1/" + methane_aux + ";<>" + methane_aux + "0,-10000,0;",
         "The molfile of product 1 cannot hold its structure: atom 1 (C) has coordinate -10000.0000, wider than the "
         "10 columns of a V2000 molfile."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal_of(c.identifier, c.auxinfo), c.message) << c.identifier << " " << c.auxinfo;
    // The widest coordinates the field holds are written and read back.
    const auto widest = from_identifier("Tavelo=0.03.1S/<>CH4/h1H4/d-",
                                        "TaveloAux=0.03.1/<>" + methane_aux + "99999.9999,-9999.9999,0;");
    EXPECT_NE(rxn_of(*widest).find("\n99999.9999-9999.9999    0.0000 C "), std::string::npos);
}

// In a reaction of several components, our checks' refusals of an
// identifier's texts say which component they refuse.
TEST(RxnfileWriter, CheckRefusalsNameTheComponent)
{
    const std::string methane = "0/N:1/rA:1nC/rB:/rC:;";
    struct Case {
        std::string identifier, auxinfo, message;
    };
    const std::vector<Case> cases = {
        {"Tavelo=0.03.1S/CH4/h1H4<>CH4/h1H4!CH4/h1H4/i1+101/d+", "",
         "InChI of product 2 not accepted for structure conversion: isotope shift of more than 100 in layer /i."},
        {"Tavelo=0.03.1S/CH4/h1H4<>CH4/h1H4/i1+101/d+",
         "TaveloAux=0.03.1/" + methane + "<>0/N:1/rA:1nC.i113/rB:/rC:;",
         "Isotopic mass 113 of atom 1 (C) of product 1 lies more than 100 from the element's average mass, which "
         "the InChI library cannot store."},
        {"Tavelo=0.03.1S/CH4/h1H4!CH4/h1H4<>CH4/h1H4/d+", "TaveloAux=0.03.1/" + methane + "!0/N:1/rA:1nC/rB:/rC:;;<>",
         "AuxInfo of reactant 2 not accepted for structure conversion: not one entry per atom in layer /rC."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal_of(c.identifier, c.auxinfo), c.message) << c.identifier << " " << c.auxinfo;
    // Sodium without valence is written with valence field 15, which reads
    // back right; the file fails by the stereo that it cannot hold without
    // coordinates.
    EXPECT_EQ(refusal_of("Tavelo=0.03.1S/<>C4H8.Na/c1-3-4-2;/h3-4H,1-2H3;/b4-3+;/d-",
                         "TaveloAux=0.03.1/<>0/N:1,2,3,4;5/E:(1,2)(3,4);/rA:7CCCCNa0HH/rB:;s1;s2d+3;;s3;s4;/rC:;;;;;;;"),
              "The molfile written for reactant 1 reads back as InChI=1S/C4H8.Na/c1-3-4-2;/h3-4H,1-2H3;.");
}

// Drawn with aromatic bonds, 1-methylpyrrole is written by the library with
// alternating bonds and a valence field on its nitrogen; the forward road
// refuses to guess that valence, the read-back takes it as the library does.
TEST(RxnfileWriter, AromaticDrawingRebuildsWithItsAuxInfo)
{
    std::string rxn = "$RXN\n\n  test\n\n  1  0\n$MOL\n\n  test\n\n  6  6  0  0  0  0  0  0  0  0999 V2000\n";
    for (const char* element : {"N", "C", "C", "C", "C", "C"})
        rxn += "    0.0000    0.0000    0.0000 " + std::string(element) + "   0  0  0  0  0  0  0  0  0  0  0  0\n";
    rxn += "  1  2  4  0\n  2  3  4  0\n  3  4  4  0\n  4  5  4  0\n  5  1  4  0\n  1  6  1  0\nM  END\n";
    Reaction drawn;
    std::istringstream in(rxn);
    ASSERT_NO_THROW(MdlRxnfileReader().read_reaction(in, drawn, false, 0));
    const std::string identifier = drawn.tavelo_string();
    ASSERT_EQ(identifier, "Tavelo=0.03.1S/<>C5H7N/c1-6-4-2-3-5-6/h2-5H,1H3/d-");

    const auto reaction = from_identifier(identifier, drawn.tavelo_auxinfo());
    std::string written;
    ASSERT_NO_THROW(written = rxn_of(*reaction));
    EXPECT_NE(written.find("N   0  0  0     0  3"), std::string::npos) << written;
    EXPECT_NE(written.find("  1  2  4  0"), std::string::npos) << written;
    Reaction read_back;
    std::istringstream back(written);
    EXPECT_NE(message_of<MdlRxnfileReaderError>([&] { MdlRxnfileReader().read_reaction(back, read_back, false, 0); })
                  .find("Refusing to guess valence of alternating bond"),
              std::string::npos);
    if (!have_inchi_main())
        GTEST_SKIP() << "inchi_main is not installed";
    EXPECT_EQ(inchis_from_inchi_main(molfiles_in(written)),
              std::vector<std::string>{"InChI=1S/C5H7N/c1-6-4-2-3-5-6/h2-5H,1H3"});
}

// A crossed double bond, drawn in V3000 (CFG=2) or V2000 (stereo code 3),
// gives the same identifier and auxiliary line, which rebuild.
TEST(RxnfileWriter, CrossedDoubleBondRebuildsFromEitherTable)
{
    const std::string header = "$RXN\n\n  test\n\n  1  0\n$MOL\n\n  test\n\n";
    const std::string v2000 = header +
        "  4  3  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    1.0000    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    2.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    3.0000    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "  1  2  1  0\n  2  3  2  3\n  3  4  1  0\nM  END\n";
    const std::string v3000 = header +
        "  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS 4 3 0 0 0\n"
        "M  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 2 C 1 0.5 0 0\nM  V30 3 C 2 0 0 0\n"
        "M  V30 4 C 3 0.5 0 0\nM  V30 END ATOM\nM  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 2 2 2 3 CFG=2\n"
        "M  V30 3 1 3 4\nM  V30 END BOND\nM  V30 END CTAB\nM  END\n";
    std::vector<std::string> lines;
    for (const std::string& text : {v2000, v3000}) {
        Reaction drawn;
        std::istringstream in(text);
        ASSERT_NO_THROW(MdlRxnfileReader().read_reaction(in, drawn, false, 0)) << text;
        lines.push_back(drawn.tavelo_string() + "\n" + drawn.tavelo_auxinfo());
        EXPECT_EQ(drawn.tavelo_string(), "Tavelo=0.03.1S/<>C4H8/c1-3-4-2/h3-4H,1-2H3/d-");
        EXPECT_NO_THROW(rxn_of(*from_identifier(drawn.tavelo_string(), drawn.tavelo_auxinfo())));
    }
    EXPECT_EQ(lines[0], lines[1]);
}

// Without AuxInfo, stereo aside is decided on the rebuilt structures: taking
// the stereo layers out of the text reorders equal components, and this
// reaction was refused although the library rebuilds the same structure.
TEST(RxnfileWriter, StereoOnlyDifferenceWithoutAuxInfoIsWritten)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Tavelo=0.03.1S/<>2C2H4BrF/c2*1-2(3)4/h2*2H,1H3/t2-;/m0./s1/i;2D/d-",
         "Tavelo=0.03.1S/<>2C2H4BrF/c2*1-2(3)4/h2*2H,1H3/i2D;/d-"},
        {"Tavelo=0.03.1S/<>C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+/d-", "Tavelo=0.03.1S/<>C4H8/c1-3-4-2/h3-4H,1-2H3/d-"},
        // The stereo-free text decides where the library's rebuild differs in
        // stereo alone (one more undefined double bond in the first); the
        // second matches its text only with /m dropped as well as /t and /s.
        {"Tavelo=0.03.1S/<>C18H26ClO2/c1-13-8-9-16(4,11-15(3)19)17(5,12-21-7)18(6,20)10-14(13)2"
         "/h8,10-11H,3,5,9,12H2,1-2,4,6-7H3/q-1/b13-8-,14-10-/d-",
         "Tavelo=0.03.1S/<>C18H26ClO2/c1-13-8-9-16(4,11-15(3)19)17(5,12-21-7)18(6,20)10-14(13)2"
         "/h8,10-11H,3,5,9,12H2,1-2,4,6-7H3/q-1/d-"},
        {"Tavelo=0.03.1S/<>C17H29ClIOP.C7H10OS/c1-6-8-15-13(4)17(18,7-2)16(20)10-9-14(21(15)5)12(3)11-19;"
         "1-6-3-4-9-8-5-7(6)2/h6,8,12-14,20H,7,9-11H2,1-5H3;5H,1,3-4H2,2H3/t12?,13-,14?,17?,21?;/m0./s1/i10T;"
         "/t10?,12?,13-,14?,17?,21?;/d-",
         "Tavelo=0.03.1S/<>C17H29ClIOP.C7H10OS/c1-6-8-15-13(4)17(18,7-2)16(20)10-9-14(21(15)5)12(3)11-19;"
         "1-6-3-4-9-8-5-7(6)2/h6,8,12-14,20H,7,9-11H2,1-5H3;5H,1,3-4H2,2H3/i10T;/d-"},
    };
    for (const auto& [identifier, stereo_aside] : cases) {
        std::string rxn;
        ASSERT_NO_THROW(rxn = rxn_of(*from_identifier(identifier))) << identifier;
        Reaction read_back;
        std::istringstream in(rxn);
        ASSERT_NO_THROW(MdlRxnfileReader().read_reaction(in, read_back, false, 0));
        EXPECT_EQ(read_back.tavelo_string(), stereo_aside);
    }
}

TEST(RxnfileWriter, WrittenFileReadsBackIntoTheSameIdentifier)
{
    const std::vector<std::string> identifiers = {
        "Tavelo=0.03.1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)!C2H6O/c1-2-3/h3H,2H2,1H3"
        "<>C4H8O2/c1-3-6-4(2)5/h3H2,1-2H3!H2O/h1H2/d+",
        "Tavelo=0.03.1S/C6H6/c1-2-4-6-5-3-1/h1-6H!CH3/h1H3<>CH4/h1H4/i1+1!ClH.Na/h1H;/q;+1/p-1/d=/u1-2-0",
        "Tavelo=0.03.1S/H2O/h1H2<>H3N/h1H3/p+1/d-/u0-1-0",
    };
    for (const std::string& identifier : identifiers) {
        SCOPED_TRACE(identifier);
        const auto reaction = from_identifier(identifier);
        const std::string rxn = rxn_of(*reaction);

        Reaction read_back;
        std::istringstream in(rxn);
        ASSERT_NO_THROW(MdlRxnfileReader().read_reaction(in, read_back, false, 0));
        // The direction is copied over, so what the comparison tests is the components, their
        // groups and the counts of those without structure.
        read_back.set_directionality(reaction->directionality());
        EXPECT_EQ(read_back.tavelo_string(), identifier);

        // Without the program only the comparison with inchi_main is left out; the remaining
        // identifiers are still written and read back.
        if (!have_inchi_main())
            continue;
        std::vector<std::string> expected;
        // Reactants before products is the order of the "$MOL" blocks, and components without
        // structure are left out here just as inchis_from_inchi_main drops their molfiles, so the
        // two lists match entry by entry.
        for (const ComponentList* list : {&reaction->reactants(), &reaction->products()})
            for (ReactionComponent* component : *list)
                if (!component->is_no_structure())
                    expected.push_back(component->inchi_string());
        EXPECT_EQ(inchis_from_inchi_main(molfiles_in(rxn)), expected);
    }
    // Comes after the loop so that the read-back checks have run before the test is marked as
    // skipped.
    if (!have_inchi_main())
        GTEST_SKIP() << "inchi_main is not installed";
}
