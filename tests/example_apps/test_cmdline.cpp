/*
 * Drives the command-line tool through run_tool, or through run_shell where a redirection or
 * another user is needed, and compares its exit code, standard output and standard error with
 * expected text. The tests expect exit code 0 for success, 1 for the usage text and 2 for a
 * refused input or a failed write. Reaction files go in and identifier lines come out, or the
 * other way round; identifier_file joins both directions by turning the output of one run into the
 * input of the next. Inputs come from the examples and test data in the source tree or are written
 * as temporary files, and the methane combustion lines serve several tests as the known good
 * output.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "test_support.h"

using tavelo_test::read_file;
using tavelo_test::run_shell;
using tavelo_test::run_tool;
using tavelo_test::source_path;
using tavelo_test::ToolRun;
using tavelo_test::write_temp_file;

namespace {

// Adjacent literals without a comma between them are joined, so these seven literals make five
// lines: identifier, auxiliary data, and the long, short and web keys. A comma added inside the
// second or third entry would split that line in two.
const std::string METHANE_COMBUSTION_LINES[] = {
    "Tavelo=0.03.1S/CH4/h1H4!O2/c1-2<>CO2/c2-1-3!H2O/h1H2/d+",
    "TaveloAux=0.03.1/0/N:1/rA:1nC/rB:/rC:;!0/N:1,2/E:(1,2)/rA:2nOO/rB:d1;/rC:;1.2,0,0;<>0/N:2,1,3/"
    "E:(2,3)/rA:3nOCO/rB:d1;d2;/rC:-1.16,0,0;;1.16,0,0;!0/N:1/rA:1nO/rB:/rC:;",
    "Long-TaveloKey=SA-FUHFF-VNWKTOKETHGBQD-UHFFFAOYSA-N-MYMOFIZGZYHOMD-UHFFFAOYSA-N--"
    "CURLTUGMZLYLDI-UHFFFAOYSA-N-XLYOFNOQVPJJNP-UHFFFAOYSA-N",
    "Short-TaveloKey=SA-FUHFF-VUKHJZZKOG-GIBBPEXQFD-UHFFFADPSC-NUHFF-NUHFF-NUHFF-ZZZ",
    "Web-TaveloKey=SJRPXXNVOXMRSQWML-NUHFFFADPSCTJSA",
};

// Puts a newline after the last line as well, so a comparison with the whole output also checks
// that the output ends in exactly one newline.
std::string methane_combustion_output()
{
    std::string out;
    for (const std::string& line : METHANE_COMBUSTION_LINES)
        out += line + "\n";
    return out;
}

std::string example(const std::string& name)
{
    return source_path("examples/" + name);
}

// The newline at the end of the text opens no further line: "a\nb\n" gives two entries and an
// empty text gives none. That is why complete output counts as five lines and not six.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Without a newline, find gives npos and substr returns the whole text.
std::string first_line(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// Turns a reaction file into its identifier file (the first two lines).
std::string identifier_file(const std::string& name, const std::string& reaction_file,
                            const std::vector<std::string>& options = {})
{
    std::vector<std::string> args {reaction_file};
    args.insert(args.end(), options.begin(), options.end());
    const ToolRun run = run_tool(args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    // ASSERT macros return without a value and so cannot be used in a function that returns a
    // string. If the run gave fewer than two lines, at() below throws, which ends the calling test
    // as failed instead of reading past the vector.
    EXPECT_EQ(lines.size(), 5u);
    return write_temp_file(name, lines.at(0) + "\n" + lines.at(1) + "\n");
}

} // namespace

TEST(Cmdline, WithoutArgumentsPrintsUsageAndExitsWithOne)
{
    const ToolRun run = run_tool({});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    // The text is compared in full, so a change to an option or to the wording of the usage has to
    // be made here too.
    EXPECT_EQ(run.err,
              "Usage: tavelo_cmdline <filename> <options>\n"
              "       <filename> may be an RXN or RD file, or a file containing an Tavelo\n"
              "                  string optionally followed by a linefeed and TaveloAux data.\n"
              "       <options>\n"
              "            /force-equilibrium\n"
              "                Forces the reaction to be interpreted as an equilibrium reaction.\n"
              "                Only relevant for RD or RXN file input.\n"
              "            /rd or /rxn\n"
              "                Force output file format of reconstructed reaction file to be RD\n"
              "                or RXN.\n"
              "                Only relevant for Tavelo string input.\n"
              "                If the output file format is not forced, this utility will choose\n"
              "                to write RD files if the reaction has agents, and RXN files if not.\n"
              "\n");
}

TEST(Cmdline, MethaneCombustionGivesTheFiveLines)
{
    const ToolRun run = run_tool({example("methane_combustion.rxn")});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, methane_combustion_output());

    // The examples' README quotes the same lines.
    const std::string readme = read_file(example("README.md"));
    // The fences are part of the searched text, so the README must quote the five lines as one
    // complete code block, with nothing before or after them inside it.
    EXPECT_NE(readme.find("```\n" + methane_combustion_output() + "```"), std::string::npos);
}

TEST(Cmdline, OptionsAreMatchedWithoutCaseAndOthersIgnored)
{
    const std::string rxn = example("methane_combustion.rxn");
    // The first argument is taken as the file name even when it looks like an option, as "/rd"
    // shows. Conflicting options are reported before the file is looked for: the missing file with
    // "/RD" and "/Rxn" gives the conflict message. An option must match as a whole, so "/rdx" and
    // "-rd" count as nothing and leave "/rxn" without a conflict.
    const struct {
        std::vector<std::string> args;
        int exit_code;
        std::string err;
    } cases[] = {
        {{"/rd"}, 2, "ERROR: File '/rd' does not exist.\n"},
        {{"/nonexistent/r.rxn"}, 2, "ERROR: File '/nonexistent/r.rxn' does not exist.\n"},
        {{"/nonexistent/r.rxn", "/RD", "/Rxn"}, 2, "ERROR: Only one of /rd and /rxn may be used at a time.\n"},
        {{rxn, "/rd", "/rxn", "/rd"}, 2, "ERROR: Only one of /rd and /rxn may be used at a time.\n"},
        {{rxn, "/rdx", "-rd", "/rxn", "extra"}, 0, ""},
        {{rxn, "/RD"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ToolRun run = run_tool(c.args);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, c.exit_code == 0 ? methane_combustion_output() : "");
    }

    // Forcing changes only the direction layer at the end of the identifier, from "/d+" to "/d=".
    const ToolRun forced = run_tool({rxn, "/Force-Equilibrium"});
    EXPECT_EQ(forced.exit_code, 0);
    EXPECT_EQ(first_line(forced.out), "Tavelo=0.03.1S/CH4/h1H4!O2/c1-2<>CO2/c2-1-3!H2O/h1H2/d=");
}

// Only a name that is not there "does not exist" (as the usage test shows);
// a file that is there but cannot be opened is refused with the system's
// reason, on the regular road and on the pipe road alike.
TEST(Cmdline, AFileThatCannotBeOpenedSaysWhy)
{
    const std::string loop = write_temp_file("loop.rxn", "");
    // The temporary file was needed only for its path. It has to go before the link is made,
    // because symlink fails when the name is already taken.
    std::remove(loop.c_str());
    // A link that points to itself can never be resolved, so opening it fails with ELOOP whoever
    // runs the test.
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    const std::string dangling = write_temp_file("dangling.rxn", "");
    std::remove(dangling.c_str());
    // The link itself exists but its target does not. The tool must therefore answer with the
    // system's reason for the failed open and not with its own "does not exist" message.
    ASSERT_EQ(::symlink((dangling + ".gone").c_str(), dangling.c_str()), 0);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {loop, "Too many levels of symbolic links"},
        {dangling, "No such file or directory"},
    };
    for (const auto& c : cases) {
        const ToolRun run = run_tool({c.path});
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "ERROR: Cannot open '" + c.path + "': " + c.reason + ".\n");
    }
}

// Permissions do not bind root, so root runs the tool as nobody.
TEST(Cmdline, AnUnreadableFileIsRefusedWithPermissionDenied)
{
    const bool root = ::geteuid() == 0;
    if (root && ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "running as root, and without setpriv to run the tool as another user";
    // In these scripts "$1" is the tool and the listed arguments start at "$2". With exec the tool
    // takes the place of the shell, so the exit code is the tool's own.
    const std::string as_user =
        root ? "exec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups \"$1\" \"$2\"" : "exec \"$1\" \"$2\"";
    const std::string path = write_temp_file("unreadable.rxn", "$RXN\n");
    const std::string fifo = path + ".fifo";
    // A FIFO left by an earlier run would make mkfifo fail, since it does not replace an existing
    // name.
    std::remove(fifo.c_str());
    // Mode 0 makes the open fail at once. A FIFO that could be opened for reading would block
    // here, as nothing ever writes to it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0), 0);
    ::chmod(path.c_str(), 0);
    for (const std::string& name : {path, fifo}) {
        const ToolRun run = run_shell(as_user, {name});
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.err, "ERROR: Cannot open '" + name + "': Permission denied.\n");
    }
}

TEST(Cmdline, DirectoryIsNoInputFile)
{
    const std::string folder = source_path("examples");
    // The message must repeat the name as it was given, with or without the trailing slash.
    for (const std::string& name : {folder, folder + "/"}) {
        const ToolRun run = run_tool({name});
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "ERROR: '" + name + "' is a directory, not a file.\n");
    }
}

TEST(Cmdline, FirstLineDecidesTheInputKind)
{
    const std::string methane = read_file(example("methane_combustion.rxn"));
    // The body begins with the newline that ends the first line, so a case changes the first line
    // alone. "$RXN\r" plus the body gives a first line ending in CR LF, which is still accepted.
    const std::string body = methane.substr(methane.find('\n'));
    // The RD reader finds no "$RFMT" line and fails after the last line.
    const std::string past_end = "line 40: Premature end of input.";
    // An empty err means that the case must succeed with the methane output; otherwise err is the
    // part of the message after the file name. The line reported is one past the last line of the
    // text: 1 for the empty file, 2 for a text of one line. The two identifier cases show that
    // another version number, or a prefix with nothing after it, is not taken as an identifier.
    const struct {
        std::string name;
        std::string text;
        std::string err;
    } cases[] = {
        {"cr.rxn", "$RXN\r" + body, ""},
        // Anything else that is not an identifier goes to the RD reader.
        {"lower.rxn", "$rxn" + body, past_end},
        {"blank.rxn", "$RXN " + body, past_end},
        {"indented.rxn", " $RXN" + body, past_end},
        {"empty.rdf", "", "line 1: Premature end of input."},
        {"old.tavelo", "Tavelo=0.02.1S/CH4/h1H4/d+\n", "line 2: Premature end of input."},
        {"short.tavelo", "Tavelo=0.03.1S\n", "line 2: Premature end of input."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_temp_file(c.name, c.text);
        const ToolRun run = run_tool({path});
        if (c.err.empty()) {
            EXPECT_EQ(run.exit_code, 0);
            EXPECT_EQ(run.out, methane_combustion_output());
        } else {
            EXPECT_EQ(run.exit_code, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "ERROR: Reading from '" + path + "', " + c.err + "\n");
        }
    }
}

TEST(Cmdline, ReaderFailuresArriveWithTheirChainedPrefixes)
{
    std::string text = read_file(example("methane_combustion.rxn"));
    // Break the counts line of the second molfile (oxygen, "$MOL" on line 13).
    text.replace(text.find("  2  1  0  0  0  0  0  0  0  0999 V2000"), 39, "  2  1  0  0  0  0  0  0  0  0999 V2000 ");
    const std::string path = write_temp_file("broken.rxn", text);
    const ToolRun run = run_tool({path});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "ERROR: Reading from '" + path +
                  "', line 13, tavelo::MdlMolfileReaderError: Reading from "
                  "'std::istream', line 4: Invalid header line - must be 39 characters "
                  "long.\n");
}

// One atom with more implicit hydrogens than the InChI library takes, on
// each road that reached it: each crashed the tool before. The bound itself
// goes through and back.
TEST(Cmdline, ImplicitHydrogensBeyondTheInChILibrarysBoundEndInOneErrorLine)
{
    // Builds a reaction of one reactant and no products, a lone sodium atom in V3000 form. The
    // atom has no bonds, so its whole VAL count becomes implicit hydrogens.
    const auto sodium = [](const std::string& valence) {
        return "$RXN\n\n      test\n\n  1  0\n$MOL\n\n  test\n\n  0  0  0     0  0            999 V3000\n"
               "M  V30 BEGIN CTAB\nM  V30 COUNTS 1 0 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 Na 0 0 0 0 VAL=" +
            valence + "\nM  V30 END ATOM\nM  V30 END CTAB\nM  END\n";
    };
    const std::string v3000 = write_temp_file("sodium_44.rxn", sodium("44"));
    const std::string crashes = "fuzz/crashes/fuzz_reconstruction/";
    // The refusals come from different stages. The molfile reader stops the first case and can
    // name the line, while the two identifier files are read and then refused by component and
    // atom, so their messages carry no line number.
    const struct {
        std::string file;
        std::string err;
    } cases[] = {
        {v3000,
         "Reading from '" + v3000 +
             "', line 6, tavelo::MdlMolfileReaderError: Reading from 'std::istream', line 8: Invalid atom (Implicit "
             "hydrogen count for VAL=44 out of range (44). Must be 0..14.)."},
        {source_path(crashes + "metal_with_45_implicit_hydrogens_in_auxinfo.tavelo"),
         "Atom 1 (Na) of reactant 1 carries 45 implicit hydrogens; the InChI library takes at most 14."},
        {source_path(crashes + "metal_with_40_hydrogens_in_layer_h.tavelo"),
         "InChI of reactant 1 not accepted for structure conversion: more than 14 hydrogen atoms on atom 1 in layer "
         "/h."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ToolRun run = run_tool({c.file});
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.err, "ERROR: " + c.err + "\n");
    }

    // Fourteen is the largest count accepted, so this run must succeed where 44 failed.
    const std::string most = write_temp_file("sodium_14.rxn", sodium("14"));
    const ToolRun forward = run_tool({most});
    EXPECT_EQ(forward.exit_code, 0) << forward.err;
    // The empty side is written first, although sodium was entered as the reactant, and "/d-"
    // instead of "/d+" records that swap.
    EXPECT_EQ(first_line(forward.out), "Tavelo=0.03.1S/<>Na.14H/d-");
    const ToolRun back = run_tool({identifier_file("sodium_14.tavelo", most)});
    EXPECT_EQ(back.exit_code, 0) << back.err;
    // The hydrogens must come back as 14 in the valence field of the rebuilt V2000 atom line.
    EXPECT_NE(back.out.find(" Na  0  0  0     0 14  0"), std::string::npos) << back.out;
}

TEST(Cmdline, ExamplesGiveTheirIdentifiers)
{
    // The files cover different parts of the identifier: proton layers from V3000 input, a forced
    // "/d=", the no-structure counts in "/u1-0-0", and an agent after a second "<>". An empty
    // option is not passed to the tool at all.
    const struct {
        std::string file;
        std::string option;
        std::string identifier;
    } cases[] = {
        {"acetic_acid_neutralisation_v3000.rxn", "",
         "Tavelo=0.03.1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)!H2O/h1H2/p-1<>"
         "C2H4O2/c1-2(3)4/h1H3,(H,3,4)/p-1!H2O/h1H2/d+"},
        {"esterification.rxn", "/force-equilibrium",
         "Tavelo=0.03.1S/C2H4O2/c1-2(3)4/h1H3,(H,3,4)!C2H6O/c1-2-3/h3H,2H2,1H3<>"
         "C4H8O2/c1-3-6-4(2)5/h3H2,1-2H3!H2O/h1H2/d="},
        {"placeholder_reagent.rxn", "", "Tavelo=0.03.1S/C2H4/c1-2/h1-2H2<>C2H6O/c1-2-3/h3H,2H2,1H3/d+/u1-0-0"},
        {"ethylene_hydrogenation.rdf", "", "Tavelo=0.03.1S/C2H4/c1-2/h1-2H2!H2/h1H<>C2H6/c1-2/h1-2H3<>Pd/d+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args {example(c.file)};
        if (!c.option.empty())
            args.push_back(c.option);
        const ToolRun run = run_tool(args);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.err, "");
        const std::vector<std::string> lines = lines_of(run.out);
        // This must stop the test on a wrong count, because the checks below index the lines
        // without a bounds check.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], c.identifier);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // "starts with", and a missing prefix gives npos.
        EXPECT_EQ(lines[1].rfind("TaveloAux=0.03.1/", 0), 0u);
        EXPECT_EQ(lines[2].rfind("Long-TaveloKey=SA-", 0), 0u);
        // The short and web keys have a fixed length whatever the reaction: 16 characters of label
        // and 63 of key make 79, and 14 and 33 make 47. The long key grows with the components, so
        // only its start is checked.
        EXPECT_EQ(lines[3].size(), 79u);
        EXPECT_EQ(lines[4].size(), 47u);
    }
}

TEST(Cmdline, IdentifierFileIsWrittenBackAsReactionFile)
{
    const ToolRun run = run_tool({example("esterification.tavelo")});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("$RXN\n\n      Tavelo0.03\nNOTE: Reaction is an equilibrium "
                            "reaction.\n  2  2\n$MOL\nReactant1\n",
                            0),
              0u);

    // Read back, the reconstructed file gives the identifier it came from.
    const std::string rebuilt = write_temp_file("rebuilt.rxn", run.out);
    // Passing the option keeps the comparison independent of whether the reader takes the
    // equilibrium from the NOTE line.
    const ToolRun again = run_tool({rebuilt, "/force-equilibrium"});
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_EQ(first_line(again.out), first_line(read_file(example("esterification.tavelo"))));

    // Options that do not apply to identifier input change nothing.
    EXPECT_EQ(run_tool({example("esterification.tavelo"), "/force-equilibrium"}).out, run.out);
}

// Equal components share the parts of their AuxInfo layers behind a repeat
// count, also those of the inverted stereo ("/it:2*2-,3+,4+,5+"); each file is
// rebuilt as the tool wrote it before its AuxInfo check (the second is a real
// molecule of two equal, inverted halves).
TEST(Cmdline, EqualComponentsWithStereoAreRebuilt)
{
    // The list holds plain character pointers. Copying each into a std::string is what lets the
    // paths below be put together with +.
    for (const std::string name : {"equal_components_with_stereo", "equal_components_inverted"}) {
        SCOPED_TRACE(name);
        const ToolRun run = run_tool({source_path("tests/data/example_apps/" + name + ".tavelo")});
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, read_file(source_path("tests/data/example_apps/" + name + ".rxn")));
    }
}

TEST(Cmdline, WriterFollowsAgentsUnlessAnOptionChoosesIt)
{
    const std::string with_agents = identifier_file("agents.tavelo", example("ethylene_hydrogenation.rdf"));
    const std::string without_agents = identifier_file("no_agents.tavelo", example("methane_combustion.rxn"));
    // Stops right after the "$DATM" tag because the time of the run follows, which differs from
    // run to run.
    const std::string rd_start = "$RDFILE 1\n$DATM ";
    const std::string rxn_start = "$RXN\n\n      Tavelo0.03\n\n";
    // The two rows without an option show the automatic choice, the other two override it. Forced
    // to RXN, the reaction with an agent has the counts "  2  1": two reactants and one product,
    // with the palladium agent not counted.
    const struct {
        std::string file;
        std::string option;
        std::string start;
    } cases[] = {
        {without_agents, "", rxn_start + "  2  2\n"},
        {with_agents, "", rd_start},
        {without_agents, "/rd", rd_start},
        {with_agents, "/RXN", rxn_start + "  2  1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + c.option);
        std::vector<std::string> args {c.file};
        if (!c.option.empty())
            args.push_back(c.option);
        const ToolRun run = run_tool(args);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind(c.start, 0), 0u) << run.out.substr(0, 80);
        // The agent's record must be there in exactly one row, the reaction with agents written as
        // RD. Forcing RD on a reaction without agents must not invent one, and forcing RXN leaves
        // the agent out.
        EXPECT_EQ(run.out.find("$DATUM $MFMT\nAgent1\n") != std::string::npos,
                  c.start == rd_start && c.file == with_agents);
    }

    // The RD file read back keeps its agent.
    const std::string rd = write_temp_file("rebuilt.rdf", run_tool({with_agents}).out);
    const ToolRun again = run_tool({rd});
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_EQ(first_line(again.out), "Tavelo=0.03.1S/C2H4/c1-2/h1-2H2!H2/h1H<>C2H6/c1-2/h1-2H3<>Pd/d+");
}

TEST(Cmdline, OutputThatCannotBeWrittenIsAFailure)
{
    // A pipe whose reading end is closed before the tool starts, with SIGPIPE
    // ignored as some batch runners do: every write fails at once.
    const std::string into_closed_pipe =
        "rm -f \"$3\" && mkfifo \"$3\" || exit 99\n"
        "exec 3<>\"$3\" 4>\"$3\" 3<&-\n"
        "rm -f \"$3\"\n"
        "trap '' PIPE\n"
        "\"$1\" \"$2\" >&4";
    // The first script writes to a device that is always full, the second starts the tool with
    // standard output closed. In the third, descriptor 3 is opened for both reading and writing so
    // that opening descriptor 4 for writing does not block; closing 3 then leaves the pipe without
    // a reader. Exit code 99 marks a failed setup, which cannot pass for the expected 2.
    const struct {
        std::string script;
        std::string reason;
    } outputs[] = {
        {"\"$1\" \"$2\" >/dev/full", "No space left on device"},
        {"\"$1\" \"$2\" >&-", "Bad file descriptor"},
        {into_closed_pipe, "Broken pipe"},
    };
    // The five lines, and a reconstructed file.
    const std::string inputs[] = {example("methane_combustion.rxn"), example("esterification.tavelo")};
    // Only the name is wanted: the closed-pipe script removes this file and makes a FIFO in its
    // place, and the other two scripts ignore the argument.
    const std::string fifo = write_temp_file("closed_pipe.fifo", "");
    for (const auto& output : outputs) {
        for (const std::string& input : inputs) {
            SCOPED_TRACE(output.reason + " " + input);
            const ToolRun run = run_shell(output.script, {input, fifo});
            EXPECT_EQ(run.exit_code, 2);
            EXPECT_EQ(run.err, "ERROR: Cannot write to standard output: " + output.reason + ".\n");
        }
    }
}

TEST(Cmdline, IdentifierFileLinesBeyondTheSecondAreIgnored)
{
    // There is no auxiliary line in this test, so the structures must be rebuilt from the
    // identifier alone.
    const std::string identifier = "Tavelo=0.03.1S/CH4/h1H4<>CO2/c2-1-3/d+";
    const std::string one_line = write_temp_file("one_line.tavelo", identifier + "\n");
    // The second line, where auxiliary data would stand, is left blank and has to count as none.
    // The third begins like an RXN file to show that it has no say in the input kind.
    const std::string three_lines = write_temp_file("three_lines.tavelo", identifier + "\n\n$RXN and anything else\n");
    const ToolRun first = run_tool({one_line});
    EXPECT_EQ(first.exit_code, 0);
    EXPECT_EQ(first.out.rfind("$RXN\n", 0), 0u);
    EXPECT_EQ(run_tool({three_lines}).out, first.out);

    // The layer needs counts for all three groups, as in "/u1-0-0". A single "1" is refused, and
    // the message quotes just the text after "/u".
    const std::string bad = write_temp_file("bad_counts.tavelo", identifier + "/u1\n");
    const ToolRun failed = run_tool({bad});
    EXPECT_EQ(failed.exit_code, 2);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "ERROR: Invalid No-Structure count format in '1'.\n");
}
