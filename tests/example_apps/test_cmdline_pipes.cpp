#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "test_support.h"

using tavelo_test::read_file;
using tavelo_test::run_shell;
using tavelo_test::run_tool;
using tavelo_test::source_path;
using tavelo_test::ToolRun;
using tavelo_test::write_temp_file;

namespace {

// Every command runs under a timeout, so a tool waiting for input that will
// never come fails the test instead of hanging it.
const std::string FROM_REGULAR_STDIN = "timeout 20 \"$1\" /dev/stdin \"$3\" <\"$2\"";
const std::string FROM_PIPE = "cat \"$2\" | timeout 20 \"$1\" /dev/stdin \"$3\"";
// One writer, which ends when it has written the whole file.
const std::string FROM_FIFO =
    "rm -f \"$4\" && mkfifo \"$4\" || exit 99\n"
    "timeout 20 sh -c 'cat \"$1\" >\"$2\"' sh \"$2\" \"$4\" &\n"
    "timeout 20 \"$1\" \"$4\" \"$3\"\n"
    "rc=$?\n"
    "wait\n"
    "exit $rc";

std::string example_text(const std::string& name)
{
    return read_file(source_path("examples/" + name));
}

// The Pd agent of the example RD file, a single atom that the molfile reader
// looks ahead at, put so that its atom line begins a few bytes before the
// end of the first 64 KiB read.
std::string rd_with_agent_at_chunk_end()
{
    const std::string rd = example_text("ethylene_hydrogenation.rdf");
    const std::string::size_type record = rd.find("$RFMT");
    const std::string head = "$RDFILE 1\n$DATM ";
    const std::string::size_type atom = head.size() + 1 + rd.find("    0.0000    0.0000    0.0000 Pd") - record;
    return head + std::string(65536 - 5 - atom, 'x') + "\n" + rd.substr(record);
}

// The time on an RD file's "$DATM" line, which two runs may take in different
// seconds, taken out.
std::string without_timestamp(std::string out)
{
    const std::string tag = "\n$DATM ";
    const std::string::size_type at = out.find(tag);
    if (at != std::string::npos)
        out.erase(at + tag.size(), out.find('\n', at + tag.size()) - (at + tag.size()));
    return out;
}

void expect_same_run(const ToolRun& run, const ToolRun& expected)
{
    EXPECT_EQ(run.exit_code, expected.exit_code);
    EXPECT_EQ(without_timestamp(run.out), without_timestamp(expected.out));
    EXPECT_EQ(run.err, expected.err);
}

} // namespace

TEST(CmdlinePipes, PipesAndFifosGiveTheOutputOfARegularFile)
{
    std::string broken = example_text("methane_combustion.rxn");
    broken.replace(broken.find("  2  1  0  0  0  0  0  0  0  0999 V2000"), 39,
                   "  2  1  0  0  0  0  0  0  0  0999 V2000 ");
    const std::string methane = example_text("methane_combustion.rxn");
    const struct {
        std::string name;
        std::string text;
        std::string option;
        int exit_code;
    } cases[] = {
        // The one-atom methane is looked ahead at and read again.
        {"methane.rxn", methane, "", 0},
        {"placeholder.rxn", example_text("placeholder_reagent.rxn"), "", 0},
        {"v3000.rxn", example_text("acetic_acid_neutralisation_v3000.rxn"), "/force-equilibrium", 0},
        {"agents.rdf", example_text("ethylene_hydrogenation.rdf"), "", 0},
        {"chunk_end.rdf", rd_with_agent_at_chunk_end(), "", 0},
        {"identifier.tavelo", example_text("esterification.tavelo"), "", 0},
        {"identifier_rd.tavelo", example_text("esterification.tavelo"), "/rd", 0},
        {"broken.rxn", broken, "", 2},
        {"cut.rxn", methane.substr(0, methane.find("M  END")), "", 2},
        {"empty.rdf", "", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_temp_file(c.name, c.text);
        const std::string fifo = path + ".fifo";
        const ToolRun regular_stdin = run_shell(FROM_REGULAR_STDIN, {path, c.option});
        EXPECT_EQ(regular_stdin.exit_code, c.exit_code) << regular_stdin.err;
        if (c.exit_code == 2) {
            EXPECT_EQ(regular_stdin.err.rfind("ERROR: Reading from '/dev/stdin', line ", 0), 0u) << regular_stdin.err;
        }
        expect_same_run(run_shell(FROM_PIPE, {path, c.option}), regular_stdin);

        // The FIFO has the file's name, so the messages match the file's run.
        const std::string regular_copy = write_temp_file(c.name + ".fifo", c.text);
        const ToolRun regular = run_tool({regular_copy, c.option});
        std::remove(regular_copy.c_str());
        expect_same_run(run_shell(FROM_FIFO, {path, c.option, fifo}), regular);
    }
}
