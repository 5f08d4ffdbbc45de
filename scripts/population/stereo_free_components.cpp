// Reads reaction files (RXN, or the first record of an RD file, chosen by the
// first line as the tool chooses) with the project's readers and prints, per
// component in list order (reactants, products, agents), its standard InChI,
// its AuxInfo and the InChI of the same structure without stereo (-SNon):
//
//   FILE <name>
//   R|P|A <TAB> InChI <TAB> AuxInfo <TAB> stereo-free InChI
//   ...
//   END
//
// A file that cannot be read gives "ERROR <TAB> message" before its END.
// Lets scripts/population/reverse_road.sh compare structures without stereo
// as the forward road reads them, rather than by editing InChI text.
// Exits 0 unless a file could not be opened.
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/inchi_generator.h"
#include "lib/reaction.h"
#include "lib/reaction_component.h"
#include "parsers/input_kind.h"
#include "parsers/mdl_rdfile_reader.h"
#include "parsers/mdl_rxnfile_reader.h"

namespace {

char STEREO_FREE_OPTIONS[] = "-WarnOnEmptyStructure -SNon";

std::string stereo_free_inchi(tavelo::ReactionComponent& component)
{
    if (component.is_no_structure())
        return "InChI=1S//";
    // A shallow copy: only the options differ, the atoms are shared.
    tagINCHI_Input input = component.inchi_input();
    input.szOptions = STEREO_FREE_OPTIONS;
    std::string inchi;
    std::string auxinfo;
    tavelo::InChIGenerator().calculate_inchi(input, inchi, auxinfo);
    return inchi;
}

void print_components(std::ostream& out, char role, const tavelo::ComponentList& components)
{
    for (tavelo::ReactionComponent* component : components) {
        // The no-structure InChI is never computed by the forward road either.
        const bool empty = component->is_no_structure();
        const std::string inchi = empty ? "InChI=1S//" : component->inchi_string();
        const std::string auxinfo = empty ? "" : component->inchi_auxinfo();
        out << role << '\t' << inchi << '\t' << auxinfo << '\t' << stereo_free_inchi(*component) << '\n';
    }
}

bool first_line_is_rxn(const std::string& filename, bool& opened)
{
    std::ifstream in(filename);
    opened = static_cast<bool>(in);
    return tavelo::input_kind_of_first_line(in, filename) == tavelo::InputKind::Rxn;
}

} // namespace

int main(int argc, char** argv)
{
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string filename = argv[i];
        std::cout << "FILE " << filename << '\n';
        bool opened = false;
        bool rxn = false;
        try {
            rxn = first_line_is_rxn(filename, opened);
        } catch (const std::exception& error) {
            std::cout << "ERROR\t" << error.what() << "\nEND\n";
            status = 2;
            continue;
        }
        if (!opened) {
            std::cout << "ERROR\tcannot open " << filename << "\nEND\n";
            status = 2;
            continue;
        }
        // Buffered, so a failure halfway leaves no half list behind.
        std::ostringstream lines;
        try {
            tavelo::Reaction reaction;
            if (rxn)
                tavelo::MdlRxnfileReader().read_reaction(filename, reaction, false, 0);
            else
                tavelo::MdlRDfileReader().read_reaction(filename, reaction, false, 0);
            print_components(lines, 'R', reaction.reactants());
            print_components(lines, 'P', reaction.products());
            print_components(lines, 'A', reaction.agents());
            std::cout << lines.str();
        } catch (const std::exception& error) {
            std::cout << "ERROR\t" << error.what() << '\n';
        }
        // Flushed per file, so a crash in the InChI library loses no earlier file.
        std::cout << "END" << std::endl;
    }
    return status;
}
