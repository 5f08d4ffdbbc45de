#include "writers/component_molfile.h"

#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "lib/string_conversion.h"
#include "lib/tavelo_constants.h"
#include "lib/tavelo_logger.h"
#include "lib/text_check/inchi_text_check.h"
#include "lib/v2000_layout.h"
#include "parsers/mdl_molfile_reader.h"

namespace tavelo {

namespace {

// The standard InChI that our molfile reader makes of a written molfile,
// taking a valence beside alternating bonds as the InChI library that wrote
// it does.
std::string inchi_read_back(const std::string& molfile)
{
    ReactionComponent component;
    TaveloLogger logger; // the written file's warnings are not the user's
    std::istringstream stream(molfile);
    MdlMolfileReader(logger, MdlMolfileReader::AlternatingBondValence::as_inchi_library)
        .read_molecule(stream, component, 0);
    return component.inchi_string();
}

// The atoms (from 1) that the bond block of a written molfile bonds; empty
// when the file is not as the library writes it.
std::vector<bool> bonded_atoms(const std::vector<std::string>& lines)
{
    constexpr std::size_t COUNTS_LINE = 3;
    try {
        const int atoms = str2int(lines.at(COUNTS_LINE), 0, V2000_NUMBER_WIDTH, false);
        const int bonds = str2int(lines.at(COUNTS_LINE), V2000_NUMBER_WIDTH, V2000_NUMBER_WIDTH, false);
        std::vector<bool> bonded(static_cast<std::size_t>(atoms) + 1, false);
        for (int b = 0; b < bonds; ++b) {
            const std::string& line = lines.at(COUNTS_LINE + 1 + static_cast<std::size_t>(atoms + b));
            for (const int first_column : {0, V2000_NUMBER_WIDTH})
                bonded.at(static_cast<std::size_t>(str2int(line, first_column, V2000_NUMBER_WIDTH, false))) = true;
        }
        return bonded;
    } catch (const std::exception&) {
        return std::vector<bool>();
    }
}

// Why a written molfile reads back as another structure, where the file
// shows it: an atom that the library wrote with a valence of 15 or more. It
// writes 15 for a valence of 0 too, which reads back right; such an atom has
// no bonds (and at most 14 implicit hydrogens reach the library).
std::string known_cause(const std::string& molfile)
{
    std::istringstream stream(molfile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    const std::vector<bool> bonded = bonded_atoms(lines);
    for (std::size_t atom = 1; atom < bonded.size() && 3 + atom < lines.size(); ++atom) {
        const std::string& line = lines[3 + atom];
        if (line.size() < V2000_VALENCE_COLUMN + V2000_VALENCE_WIDTH)
            break;
        int valence = 0;
        try {
            valence = str2int(line.substr(V2000_VALENCE_COLUMN, V2000_VALENCE_WIDTH), false);
        } catch (const BadConversion&) {
            break; // past the atom block
        }
        if (valence >= V2000_VALENCE_NONE && bonded[atom]) {
            std::string symbol = line.substr(V2000_SYMBOL_COLUMN, V2000_SYMBOL_WIDTH);
            symbol.erase(symbol.find_last_not_of(' ') + 1);
            return " (atom " + std::to_string(atom) + ", " + symbol + ", is written with valence " +
                int2str(valence) + ", which a V2000 molfile cannot hold)";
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
        throw InChIGeneratorError("AuxInfo of " + name + " does not belong to its InChI: it rebuilds " + rebuilt + ".");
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
    } catch (const InChIConversionRefusal& error) {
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
