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
    explicit CpuLimitForChildren(rlim_t seconds)
    {
        ::getrlimit(RLIMIT_CPU, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = std::min(seconds, m_saved.rlim_max);
        ::setrlimit(RLIMIT_CPU, &limit);
    }
    ~CpuLimitForChildren() { ::setrlimit(RLIMIT_CPU, &m_saved); }
    CpuLimitForChildren(const CpuLimitForChildren&) = delete;
    CpuLimitForChildren& operator=(const CpuLimitForChildren&) = delete;

private:
    rlimit m_saved{};
};

long count_lines(const std::string& text)
{
    return std::count(text.begin(), text.end(), '\n');
}

} // namespace

TEST(Corpus, EveryFileEndsWithFiveLinesOrOneErrorLine)
{
    if (tavelo_test::corpus_dir().empty())
        GTEST_SKIP() << "corpus folder absent";
    const std::vector<std::string> files =
        tavelo_test::corpus_files({".rxn", ".rdf", ".rd", ".mol", ".sdf", ".sd"});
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
        GTEST_SKIP() << "corpus folder absent";
    // Plain files of several writers, with CR-LF and missing final line feeds
    // among them.
    const struct {
        std::string file;
        std::string arguments;
    } cases[] = {
        {"kekule/simpleReaction.rxn", ""},
        {"cdk/reaction-1.rxn", ""},
        {"schrodinger/rxn_no_r_group.rxn", ""},
        {"rdkit/single_reaction.rdf", ""},
        {"spresi/spresi_sample_test.rdf", ""},
        {"cgrtools/example.rdf", "/force-equilibrium"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args{tavelo_test::corpus_dir() + "/" + c.file};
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
