// Runs a fuzz target once on every input named on the command line, in one
// process and in the order given, without libFuzzer; a folder stands for its
// regular files in name order. Built without sanitizers by fuzz/run.sh so that
// the collected inputs can be replayed under valgrind (the InChI library is
// not instrumented, and only valgrind sees it read or write outside its own
// memory), and by the ordinary test build to replay the kept inputs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The argument itself, or the regular files of the folder it names, sorted.
std::vector<std::string> inputs_of(const std::string& argument)
{
    namespace fs = std::filesystem;
    if (!fs::is_directory(argument))
        return {argument};
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(argument))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const std::string& input : inputs_of(argv[i])) {
            std::ifstream in(input, std::ios::binary);
            if (!in) {
                std::cerr << "cannot open " << input << "\n";
                return 1;
            }
            // Names the input ahead of whatever valgrind reports for it.
            std::cerr << "replay: " << input << std::endl;
            const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
        }
    }
    return 0;
}
