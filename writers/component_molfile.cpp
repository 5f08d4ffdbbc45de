#include "writers/component_molfile.h"

#include <exception>
#include <sstream>

#include "lib/string_conversion.h"
#include "lib/tavelo_constants.h"
#include "lib/tavelo_logger.h"
#include "lib/text_check/inchi_text_check.h"
#include "parsers/mdl_molfile_reader.h"

namespace tavelo {

namespace {

// The standard InChI that our molfile reader makes of a written molfile.
std::string inchi_read_back(const std::string& molfile)
{
    ReactionComponent component;
    TaveloLogger logger; // the written file's warnings are not the user's
    std::istringstream stream(molfile);
    MdlMolfileReader(logger).read_molecule(stream, component, 0);
    return component.inchi_string();
}

// Columns of a V2000 atom line: the symbol and the valence field.
constexpr std::size_t SYMBOL_COLUMN = 31;
constexpr std::size_t SYMBOL_WIDTH = 3;
constexpr std::size_t VALENCE_COLUMN = 48;
constexpr std::size_t VALENCE_WIDTH = 3;
// A V2000 valence field holds 1 to 14; its readers take 15 for no valence.
constexpr int MOLFILE_VALENCE_ZERO = 15;

// Why a written molfile reads back as another structure, where the file
// shows it: an atom that the library wrote with a valence of 15 or more.
std::string known_cause(const std::string& molfile)
{
    std::istringstream lines(molfile);
    std::string line;
    for (int skip = 0; skip < 4 && std::getline(lines, line); ++skip) {
    }
    for (int atom = 1; std::getline(lines, line) && line.size() >= VALENCE_COLUMN + VALENCE_WIDTH; ++atom) {
        int valence = 0;
        try {
            valence = str2int(line.substr(VALENCE_COLUMN, VALENCE_WIDTH), false);
        } catch (const BadConversion&) {
            break; // past the atom block
        }
        if (valence >= MOLFILE_VALENCE_ZERO) {
            std::string symbol = line.substr(SYMBOL_COLUMN, SYMBOL_WIDTH);
            symbol.erase(symbol.find_last_not_of(' ') + 1);
            return " (atom " + int2str(atom) + ", " + symbol + ", is written with valence " + int2str(valence) +
                ", which a V2000 molfile cannot hold)";
        }
    }
    return std::string();
}

[[noreturn]] void refuse_read_back(const std::string& name, const std::string& read_back, const std::string& molfile)
{
    throw InChIGeneratorError("The molfile written for " + name + " reads back as " + read_back + known_cause(molfile) +
                              ".");
}

// Rebuilt from an AuxInfo, the molfile must give the InChI back exactly.
// Otherwise the rebuilt structure tells whether the AuxInfo belongs to
// another molecule or the file cannot say what the structure is.
void check_reads_back_with_auxinfo(const InChIToStructureConverter& converter, const std::string& molfile,
                                   const std::string& inchi, const std::string& name, const std::string& read_back)
{
    if (read_back == inchi)
        return;
    const std::string rebuilt = converter.rebuilt_inchi();
    if (rebuilt != inchi)
        throw InChIGeneratorError(InChIAuxInfoMismatchError(rebuilt).message_for(name));
    refuse_read_back(name, read_back, molfile);
}

// Rebuilt from the InChI alone, the molfile has no coordinates and so no
// stereo: it must give the InChI back stereo aside. The InChI without its
// stereo layers is proof enough when it matches; when it does not (taking
// stereo out of the text can change the order of equal components), the
// structures decide: the file must read back as the rebuilt structure
// without stereo, and the library's parser must have rebuilt the InChI's
// own structure (it puts some exchangeable isotopic hydrogen on the wrong
// atom).
void check_reads_back_without_auxinfo(const InChIToStructureConverter& converter, const std::string& molfile,
                                      const std::string& inchi, const std::string& name, const std::string& read_back)
{
    if (read_back == inchi || read_back == without_stereo_layers(inchi))
        return;
    const std::string rebuilt_without_stereo = converter.rebuilt_inchi_without_stereo();
    if (read_back != rebuilt_without_stereo)
        refuse_read_back(name, read_back, molfile);
    if (converter.rebuilt_inchi() != inchi)
        throw InChIGeneratorError("The InChI library rebuilds another structure from " + inchi + ": " +
                                  rebuilt_without_stereo + " (stereo aside); its AuxInfo rebuilds it.");
}

} // namespace

std::string component_molfile(InChIToStructureConverter& converter, const std::string& inchi,
                              const std::string& auxinfo, const std::string& name)
{
    std::string molfile;
    try {
        molfile = converter.to_molfile(inchi, auxinfo);
    } catch (const InChIMolfileFitError& error) {
        throw InChIGeneratorError(error.message_for(name));
    }
    // The empty structure's molfile is a fixed text, not the library's.
    if (inchi == NOSTRUCT_INCHI)
        return molfile;
    std::string read_back;
    try {
        read_back = inchi_read_back(molfile);
    } catch (const std::exception& error) {
        throw InChIGeneratorError("The molfile written for " + name + " does not read back: " + error.what());
    }
    if (auxinfo.empty())
        check_reads_back_without_auxinfo(converter, molfile, inchi, name, read_back);
    else
        check_reads_back_with_auxinfo(converter, molfile, inchi, name, read_back);
    return molfile;
}

std::string component_molfile(InChIToStructureConverter& converter, ReactionComponent& component, const char* role,
                              std::size_t number)
{
    return component_molfile(converter, component.inchi_string(), component.inchi_auxinfo(),
                             role + (' ' + std::to_string(number)));
}

} // namespace tavelo
