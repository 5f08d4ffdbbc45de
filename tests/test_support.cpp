/*
 * Runs the tool or a shell script as a child process with captured output, and supplies scratch
 * files, source paths and corpus paths. run_tool and run_shell both end in run_program, which
 * forks, sends the child's output to numbered files below temp_root() and loads them with
 * read_file after the child has ended. The scratch folder appears on first use and write_temp_file
 * shares it. corpus_files starts from corpus_dir(), whose empty result stands for an absent
 * corpus.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "lib/text_helpers.h"

namespace fs = std::filesystem;

namespace tavelo_test {

namespace {

// One folder per test process, removed when the process ends.
class TempRoot {
public:
    TempRoot() : m_path(fs::temp_directory_path() / ("tavelo_tests_" + std::to_string(::getpid())))
    {
        fs::create_directories(m_path);
    }
    ~TempRoot()
    {
        // The overload with an error code reports file system errors without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path& temp_root()
{
    // Built at the first call and destroyed at normal exit. A forked child leaves through execv or
    // _exit, so it does not run this destructor and the folder stays for the parent.
    static const TempRoot root;
    return root.path();
}

} // namespace

namespace {

// Runs the program with its arguments, standard input from /dev/null.
ToolRun run_program(const std::string& program, const std::vector<std::string>& args)
{
    // stdout and stderr go to files so that large outputs cannot block the child.
    static int counter = 0;
    const fs::path out_path = temp_root() / ("out" + std::to_string(counter));
    // The increment waits for the second name, so both files of a run share a number: out0 with
    // err0, then out1 with err1.
    const fs::path err_path = temp_root() / ("err" + std::to_string(counter++));
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        std::vector<char*> argv;
        std::string path = program;
        argv.push_back(path.data());
        std::vector<std::string> copies(args);
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "r", stdin) || !std::freopen(out_path.c_str(), "w", stdout) ||
            !std::freopen(err_path.c_str(), "w", stderr))
            ::_exit(127);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ToolRun run;
    // A child killed by a signal follows the shell's convention, e.g. signal 11 gives 139. A code
    // of 127 can also mean that a redirection or execv failed.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read_file(out_path.string());
    run.err = read_file(err_path.string());
    return run;
}

} // namespace

ToolRun run_tool(const std::vector<std::string>& args)
{
    return run_program(TAVELO_CMDLINE_PATH, args);
}

ToolRun run_shell(const std::string& script, const std::vector<std::string>& args)
{
    // With -c, the word after the script becomes "$0"; the filler "sh" takes that place so that
    // the tool's path lands in "$1".
    std::vector<std::string> shell_args {"-c", script, "sh", TAVELO_CMDLINE_PATH};
    shell_args.insert(shell_args.end(), args.begin(), args.end());
    return run_program("/bin/sh", shell_args);
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened yields an empty string, not an error.
    text << in.rdbuf();
    return text.str();
}

std::string write_temp_file(const std::string& name, const std::string& text)
{
    const fs::path path = temp_root() / name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path.string();
}

std::string source_path(const std::string& relative)
{
    return (fs::path(TAVELO_SOURCE_DIR) / relative).string();
}

std::string corpus_dir()
{
    return fs::is_directory(TAVELO_CORPUS_DIR) ? std::string(TAVELO_CORPUS_DIR) : std::string();
}

std::string corpus_absent_message()
{
    return std::string("no corpus at ") + TAVELO_CORPUS_DIR + " (the corpus tests look for it there)";
}

std::vector<std::string> corpus_files(const std::vector<std::string>& suffixes)
{
    std::vector<std::string> files;
    const std::string dir = corpus_dir();
    if (dir.empty())
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = tavelo::lowercase(entry.path().filename().string());
        for (const std::string& suffix : suffixes) {
            const std::string s = tavelo::lowercase(suffix);
            if (name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
                files.push_back(entry.path().string());
                // One match is enough: a file that fits two suffixes is listed once.
                break;
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace tavelo_test
