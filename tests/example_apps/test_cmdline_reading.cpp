#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "test_support.h"

using tavelo_test::read_file;
using tavelo_test::run_shell;
using tavelo_test::source_path;
using tavelo_test::ToolRun;
using tavelo_test::write_temp_file;

namespace {

// The tool runs with read() failing from the offset "$3" of its input "$4"
// ("$2" is the library that makes it fail). Under the address sanitizer the
// preloaded library comes before the sanitizer's runtime, which the runtime
// would refuse; only the tool's own process gets either setting.
const std::string FAILING =
    "env LD_PRELOAD=\"$2\" TAVELO_FAIL_READ_AT=\"$3\" "
    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" ";
const std::string FILE_ROAD = "timeout 20 " + FAILING + "\"$1\" \"$4\"";
const std::string PIPE_ROAD = "cat \"$4\" | timeout 20 " + FAILING + "\"$1\" /dev/stdin";
const std::string FIFO_ROAD =
    "rm -f \"$5\" && mkfifo \"$5\" || exit 99\n"
    "timeout 20 sh -c 'cat \"$1\" >\"$2\"' sh \"$4\" \"$5\" 2>/dev/null &\n"
    "timeout 20 " +
    FAILING +
    "\"$1\" \"$5\"\n"
    "rc=$?\n"
    "wait\n"
    "exit $rc";

std::string example_text(const std::string& name)
{
    return read_file(source_path("examples/" + name));
}

} // namespace

// A read that fails part-way is not the end of the input: before, the
// identifier came back without its auxiliary line, the RD file without its
// Pd catalyst (both with exit 0), and an early failure read as "Premature
// end of input".
TEST(CmdlineReading, AReadErrorEndsTheRunOnEveryRoad)
{
    const std::string identifier = example_text("esterification.tavelo");
    const std::string rd = example_text("ethylene_hydrogenation.rdf");
    const struct {
        const char* name;
        std::string text;
        std::string::size_type fail_at;
    } cases[] = {
        {"second_line.tavelo", identifier, identifier.find('\n') + 1},
        {"first_line.tavelo", identifier, 20},
        {"catalyst.rdf", rd, rd.find("$DTYPE RXN:VARIATION(1):CATALYST(1):MOL(1)") + 40},
        {"early.rdf", rd, 300},
        {"first_line.rdf", rd, 3},
        {"molecule.rxn", example_text("methane_combustion.rxn"), 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_temp_file(c.name, c.text);
        const std::string fifo = path + ".fifo";
        const std::string at = std::to_string(c.fail_at);
        const struct {
            const char* road;
            const std::string& script;
            std::string input_name;
        } roads[] = {{"file", FILE_ROAD, path}, {"pipe", PIPE_ROAD, "/dev/stdin"}, {"FIFO", FIFO_ROAD, fifo}};
        for (const auto& road : roads) {
            SCOPED_TRACE(road.road);
            const ToolRun run = run_shell(road.script, {TAVELO_FAILING_READ_PATH, at, path, fifo});
            EXPECT_EQ(run.exit_code, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "ERROR: Cannot read from '" + road.input_name + "': Input/output error.\n");
        }
        // Without the failure the same file reads.
        EXPECT_EQ(run_shell(FILE_ROAD, {TAVELO_FAILING_READ_PATH, "-1", path, fifo}).exit_code, 0);
    }
}

// Endless input once grew without bound; a line is now refused at its
// number when it passes the line bound. The inputs are a little longer
// than the bound, fed through a pipe so that no file of that size is made.
TEST(CmdlineReading, ALineBeyondTheBoundIsRefusedAtItsNumber)
{
    const std::string identifier = example_text("esterification.tavelo");
    const std::string first_line = identifier.substr(0, identifier.find('\n') + 1);
    const std::string path = write_temp_file("first_line.tavelo", first_line);
    const struct {
        const char* name;
        std::string script;
        int line;
    } cases[] = {
        {"NUL bytes", "head -c 268435460 /dev/zero | timeout 60 \"$1\" /dev/stdin", 1},
        {"an auxiliary line",
         "{ cat \"$2\"; head -c 268435460 /dev/zero | tr '\\0' 'A'; } | timeout 60 \"$1\" /dev/stdin", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = run_shell(c.script, {path});
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "ERROR: Reading from '/dev/stdin', line " + std::to_string(c.line) +
                      ": Line longer than 268435456 characters.\n");
    }
}
