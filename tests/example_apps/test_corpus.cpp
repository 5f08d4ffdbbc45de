/*
 * Runs the built tool on whole reaction and molecule files and judges it from outside, by exit
 * code, output and error text. Two tests read a corpus directory and skip themselves when none is
 * set; the third adds example files from the source tree and feeds the tool's own output back to
 * it. A CPU limit held for the length of a test stops runs that would not end, and two small
 * helpers count and pick lines of the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "test_support.h"

namespace {

// The tool inherits this CPU-time limit, so a run that never ends is killed
// and shows up as an exit code other than 0 or 2.
class CpuLimitForChildren {
public:
    // Both limits are saved but only the soft one is changed: an unprivileged process cannot raise
    // a hard limit again, so the destructor could not restore it. CPU time is counted per process,
    // so each run of the tool gets the full number of seconds.
    explicit CpuLimitForChildren(rlim_t seconds)
    {
        ::getrlimit(RLIMIT_CPU, &m_saved);
        rlimit limit = m_saved;
        // setrlimit refuses a soft limit above the hard one, so under a hard limit of 60 a request
        // for 300 becomes 60.
        limit.rlim_cur = std::min(seconds, m_saved.rlim_max);
        ::setrlimit(RLIMIT_CPU, &limit);
    }
    ~CpuLimitForChildren() { ::setrlimit(RLIMIT_CPU, &m_saved); }
    CpuLimitForChildren(const CpuLimitForChildren&) = delete;
    CpuLimitForChildren& operator=(const CpuLimitForChildren&) = delete;

private:
    rlimit m_saved {};
};

long count_lines(const std::string& text)
{
    return std::count(text.begin(), text.end(), '\n');
}

} // namespace

TEST(Corpus, EveryFileEndsWithFiveLinesOrOneErrorLine)
{
    if (tavelo_test::corpus_dir().empty())
        GTEST_SKIP() << tavelo_test::corpus_absent_message();
    const std::vector<std::string> files = tavelo_test::corpus_files({".rxn", ".rdf", ".rd", ".mol", ".sdf", ".sd"});
    // An empty list would let the loop below pass without running the tool once.
    ASSERT_FALSE(files.empty());

    const CpuLimitForChildren limit(300);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const tavelo_test::ToolRun run = tavelo_test::run_tool({file});
        if (run.exit_code == 0) {
            EXPECT_EQ(count_lines(run.out), 5);
            EXPECT_EQ(run.out.back(), '\n');
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.exit_code, 2) << run.err;
            // An error may come after part of the output has been written, so one to four lines
            // are accepted as well as none.
            EXPECT_LT(count_lines(run.out), 5);
            EXPECT_EQ(run.err.rfind("ERROR: ", 0), 0u) << run.err;
            EXPECT_EQ(count_lines(run.err), 1) << run.err;
            EXPECT_EQ(run.err.back(), '\n');
        }
    }
}

TEST(Corpus, WellFormedReactionsAreRead)
{
    if (tavelo_test::corpus_dir().empty())
        GTEST_SKIP() << tavelo_test::corpus_absent_message();
    // Plain files of several writers, with CR-LF and missing final line feeds
    // among them.
    const struct {
        std::string file;
        std::string arguments;
    } cases[] = {
        {"kekule/simpleReaction.rxn", ""},      {"cdk/reaction-1.rxn", ""},
        {"schrodinger/rxn_no_r_group.rxn", ""}, {"rdkit/single_reaction.rdf", ""},
        {"spresi/spresi_sample_test.rdf", ""},  {"cgrtools/example.rdf", "/force-equilibrium"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args {tavelo_test::corpus_dir() + "/" + c.file};
        if (!c.arguments.empty())
            args.push_back(c.arguments);
        const tavelo_test::ToolRun run = tavelo_test::run_tool(args);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(count_lines(run.out), 5);
        if (!c.arguments.empty()) {
            EXPECT_NE(run.out.find("/d="), std::string::npos);
        }
    }
}

namespace {

// Lines 1 and 3 to 5 (identifier and keys) of the tool's output; the
// auxiliary information carries coordinates, which a reconstruction redraws.
std::vector<std::string> identifier_and_keys(const std::string& out)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Index 1 is the line left out. If the last line has no line feed, end is npos, substr takes
    // the rest and start moves to the end of the text, which stops the loop: "a\nb\nc" gives a and
    // c.
    for (int i = 0; i < 5 && start < out.size(); ++i) {
        const std::size_t end = out.find('\n', start);
        if (i != 1)
            lines.push_back(out.substr(start, end - start));
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return lines;
}

} // namespace

// Identifier and auxiliary information written to a file, turned back into a
// reaction file by the tool, and read again give the same identifier and keys.
TEST(Corpus, ReconstructionGivesBackTheIdentifierAndKeys)
{
    std::vector<std::string> files = tavelo_test::corpus_files({".rxn", ".rdf", ".rd"});
    for (const char* example :
         {"examples/methane_combustion.rxn", "examples/acetic_acid_neutralisation_v3000.rxn",
          "examples/esterification.rxn", "examples/placeholder_reagent.rxn", "examples/ethylene_hydrogenation.rdf"})
        files.push_back(tavelo_test::source_path(example));

    const CpuLimitForChildren limit(300);
    int round_trips = 0;
    for (const std::string& file : files) {
        const tavelo_test::ToolRun forward = tavelo_test::run_tool({file});
        if (forward.exit_code != 0)
            continue;
        SCOPED_TRACE(file);
        // The inner find gives the first line feed and the outer one the second, so the temporary
        // file holds the identifier and the auxiliary information but not the keys.
        const std::size_t second_line_end = forward.out.find('\n', forward.out.find('\n') + 1);
        const std::string identifier_file =
            tavelo_test::write_temp_file("round_trip.tavelo", forward.out.substr(0, second_line_end + 1));
        const tavelo_test::ToolRun reconstructed = tavelo_test::run_tool({identifier_file});
        ASSERT_EQ(reconstructed.exit_code, 0) << reconstructed.err;
        const std::string reaction_file = tavelo_test::write_temp_file("round_trip_reaction.txt", reconstructed.out);
        const tavelo_test::ToolRun back = tavelo_test::run_tool({reaction_file});
        ASSERT_EQ(back.exit_code, 0) << back.err;
        EXPECT_EQ(identifier_and_keys(back.out), identifier_and_keys(forward.out));
        ++round_trips;
    }
    // Files the tool refuses are passed over above, so without this check a tool that refused all
    // of them would pass.
    EXPECT_GT(round_trips, 0);
}
