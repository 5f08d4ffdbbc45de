#ifndef TAVELO_TESTS_TEST_SUPPORT_H
#define TAVELO_TESTS_TEST_SUPPORT_H

#include <string>
#include <vector>

namespace tavelo_test {

// The message of the E that f throws, or "<no exception>".
template <typename E, typename F>
std::string message_of(F f)
{
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "<no exception>";
}

struct ToolRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the built tavelo_cmdline with the arguments (no shell involved).
ToolRun run_tool(const std::vector<std::string>& args);

// Runs the script with /bin/sh; the tool's path is "$1" and the arguments
// follow as "$2" and on.
ToolRun run_shell(const std::string& script, const std::vector<std::string>& args);

std::string read_file(const std::string& path);

// Writes the text to a fresh file in a per-process temporary folder and
// returns its path.
std::string write_temp_file(const std::string& name, const std::string& text);

// Path of a file under the repository, e.g. "examples/methane_combustion.rxn".
std::string source_path(const std::string& relative);

// The real-world corpus folder, or "" when it is absent.
std::string corpus_dir();
// The reason a corpus test skips, naming the folder it looked in.
std::string corpus_absent_message();

// Every regular file below the corpus folder whose name ends with one of the
// suffixes (case-insensitive), sorted; empty when the corpus is absent.
std::vector<std::string> corpus_files(const std::vector<std::string>& suffixes);

} // namespace tavelo_test

#endif
