// Reads every reaction file named on the command line in one process and
// builds its identifier, auxiliary information and three keys, as the tool
// does once per file. Run under callgrind to compare its instruction count
// with that of inchi_main on the same molecules.
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "lib/reaction.h"
#include "parsers/input_kind.h"
#include "parsers/mdl_rdfile_reader.h"
#include "parsers/mdl_rxnfile_reader.h"

int main(int argc, char** argv)
{
    int read = 0;
    int failed = 0;
    std::size_t output_bytes = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string filename = argv[i];
        tavelo::Reaction reaction;
        try {
            tavelo::InputKind kind;
            {
                std::ifstream probe(filename);
                kind = tavelo::input_kind_of_first_line(probe, filename);
            }
            if (kind == tavelo::InputKind::Identifier)
                continue;
            if (kind == tavelo::InputKind::Rxn)
                tavelo::MdlRxnfileReader().read_reaction(filename, reaction, false, 0);
            else
                tavelo::MdlRDfileReader().read_reaction(filename, reaction, false, 0);
            output_bytes += reaction.tavelo_string().size();
            output_bytes += reaction.tavelo_auxinfo().size();
            output_bytes += reaction.tavelo_long_key().size();
            output_bytes += reaction.tavelo_short_key().size();
            output_bytes += reaction.tavelo_web_key().size();
            ++read;
        } catch (const std::exception&) {
            ++failed;
        }
    }
    std::cout << read << " reactions read, " << failed << " failed, " << output_bytes << " bytes of output\n";
    return 0;
}
