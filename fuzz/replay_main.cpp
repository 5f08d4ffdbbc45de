// Runs a fuzz target once on every file named on the command line, in one
// process and in the order given, without libFuzzer. Built without
// sanitizers by fuzz/run.sh so that the collected inputs can be replayed
// under valgrind: the InChI library is not instrumented, and only valgrind
// sees it read or write outside its own memory.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "cannot open " << argv[i] << "\n";
            return 1;
        }
        // Names the input ahead of whatever valgrind reports for it.
        std::cerr << "replay: " << argv[i] << std::endl;
        const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
    return 0;
}
