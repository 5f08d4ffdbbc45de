// Reads inchi_main output files (lines "InChI=..." each followed by its
// "AuxInfo=..."), runs every pair through the pre-conversion checks and the
// writers' molfile of a component (the structure converter, then the read
// back of what it wrote), with the AuxInfo and without it, reads every
// molfile written back once more through the molfile reader, and prints the
// counts. A molfile must give its InChI back: exactly when it was rebuilt
// from the AuxInfo, stereo aside from the InChI alone (no coordinates, no
// stereo; the stereo layers taken out of the text, or the rebuilt structure
// without stereo where that reorders equal components). Every refusal (by the checks, an AuxInfo that does not rebuild
// its InChI, a structure a molfile cannot hold or a file that does not read
// back), failure of the InChI library (a structure it rebuilds wrongly
// included), read-back failure and other error is printed with its texts on
// standard error. Exits 1 on a refusal, a read-back failure or an error. Driven by
// scripts/population/run.sh, under ASan or valgrind.
// The AuxInfo that the library writes for the structure it rebuilds from an
// InChI alone must pass the AuxInfo check as well: its stereo comes as
// parities without coordinates, a form that inchi_main never writes. The
// converter then refuses it where a molfile without coordinates cannot hold
// the structure (no stereo, no implicit isotopic hydrogen); those refusals
// are counted by cause on a line of their own ("WITHOUT-COORDINATES" on
// standard error), not as failures.
#include <exception>
#include <fstream>
#include <functional>
#include <inchi_api.h>
#include <iostream>
#include <sstream>
#include <string>

#include "lib/inchi_generator.h"
#include "lib/reaction_component.h"
#include "lib/tavelo_logger.h"
#include "lib/text_check/inchi_text_check.h"
#include "lib/text_helpers.h"
#include "parsers/mdl_molfile_reader.h"
#include "writers/component_molfile.h"

namespace {

// The causes of a refusal of an AuxInfo without coordinates: a V2000 molfile
// without coordinates holds no stereo and no implicit isotopic hydrogen; the
// library's parser rebuilds some InChIs as another structure.
enum Cause { CAUSE_STEREO, CAUSE_ISOTOPIC_HYDROGEN, CAUSE_ANOTHER_STRUCTURE, CAUSE_OTHER, CAUSE_COUNT };
const char* const CAUSE_NAMES[] = {"stereo", "isotopic hydrogen", "another structure rebuilt by the library", "other"};

struct Counts {
    long inchis = 0;
    long auxinfos = 0;
    long auxinfos_without_coordinates = 0;
    long refusals = 0;         // by our checks, the AuxInfo's InChI included
    long library_failures = 0; // the InChI library's own errors
    long read_back = 0;        // molfiles that our reader refuses or reads as another InChI
    long errors = 0;           // anything else
    // AuxInfos without coordinates that the converter refuses, by cause.
    long refused_without_coordinates[CAUSE_COUNT] = {};
};

bool is_refusal(const tavelo::InChIGeneratorError& error)
{
    const std::string message = error.what();
    for (const char* refusal : {" not accepted for structure conversion: ", " does not belong to its InChI: ",
                                " cannot hold its structure: ", " reads back as ", " does not read back: "})
        if (message.find(refusal) != std::string::npos)
            return true;
    return false;
}

void report(long& count, const char* kind, const char* road, const std::string& inchi, const std::string& auxinfo,
            const std::exception& error)
{
    ++count;
    std::cerr << kind << ' ' << road << ": " << error.what() << '\n' << inchi << '\n' << auxinfo << '\n';
}

void report(Counts& counts, const char* road, const std::string& inchi, const std::string& auxinfo,
            const tavelo::InChIGeneratorError& error)
{
    if (is_refusal(error))
        report(counts.refusals, "REFUSED", road, inchi, auxinfo, error);
    else
        report(counts.library_failures, "LIBRARY", road, inchi, auxinfo, error);
}

// Frees what the library allocated for a structure rebuilt from an InChI.
struct StructureGuard {
    inchi_OutputStruct& structure;
    ~StructureGuard() { FreeStructFromINCHI(&structure); }
};

// Frees the texts of a GetINCHI call.
struct OutputGuard {
    inchi_Output& output;
    ~OutputGuard() { FreeINCHI(&output); }
};

// The AuxInfo that the library writes for the structure it rebuilds from the
// InChI alone; empty when it rebuilds none.
std::string auxinfo_without_coordinates(const std::string& inchi)
{
    std::string text = inchi;
    inchi_InputINCHI input {text.data(), nullptr};
    inchi_OutputStruct structure {};
    const StructureGuard structure_guard {structure};
    if (GetStructFromINCHI(&input, &structure) > inchi_Ret_WARNING || structure.num_atoms == 0)
        return "";
    inchi_Input rebuilt {structure.atom, structure.stereo0D, nullptr, structure.num_atoms, structure.num_stereo0D};
    inchi_Output output {};
    const OutputGuard output_guard {output};
    if (GetINCHI(&rebuilt, &output) > inchi_Ret_WARNING || output.szAuxInfo == nullptr)
        return "";
    return output.szAuxInfo;
}

// The InChI that the molfile reader makes of a written molfile.
std::string inchi_read_back(const std::string& molfile)
{
    tavelo::ReactionComponent component;
    std::istringstream in("read back" + molfile);
    // As the writers read back what the library wrote: a valence beside
    // alternating bonds taken as the library takes it.
    tavelo::MdlMolfileReader(tavelo::default_warning_logger(),
                             tavelo::MdlMolfileReader::AlternatingBondValence::as_inchi_library)
        .read_molecule(in, component, 0);
    return component.inchi_string();
}

// Whether the InChI holds isotopic hydrogen: a hydrogen isotope in its
// isotopic layers ("/i1D", "/i2*1+1,2T", "/i/hH2"), on a heavy atom.
bool has_isotopic_hydrogen(const std::string& inchi)
{
    const std::size_t isotopic = inchi.find("/i");
    return isotopic != std::string::npos && inchi.find_first_of("HDT", isotopic) != std::string::npos;
}

// Why the converter refuses the AuxInfo of a structure without coordinates:
// its molfile holds no stereo when it reads back as the InChI without it,
// else no implicit isotopic hydrogen where the InChI has some.
Cause cause_without_coordinates(tavelo::InChIToStructureConverter& converter, const std::string& inchi,
                                const std::string& auxinfo, const tavelo::InChIGeneratorError& error)
{
    if (std::string(error.what()).find(" does not belong to its InChI: ") != std::string::npos)
        return CAUSE_ANOTHER_STRUCTURE;
    try {
        const std::string got = inchi_read_back(converter.to_molfile(inchi, auxinfo));
        if (got == tavelo::without_stereo_layers(inchi) || got == converter.rebuilt_inchi_without_stereo())
            return CAUSE_STEREO;
    } catch (const std::exception&) {
    }
    return has_isotopic_hydrogen(inchi) ? CAUSE_ISOTOPIC_HYDROGEN : CAUSE_OTHER;
}

void check_auxinfo_without_coordinates(tavelo::InChIToStructureConverter& converter, Counts& counts,
                                       const std::string& inchi)
{
    const std::string auxinfo = auxinfo_without_coordinates(inchi);
    if (auxinfo.empty())
        return;
    ++counts.auxinfos_without_coordinates;
    try {
        tavelo::check_auxinfo_for_conversion(auxinfo);
    } catch (const tavelo::InChIGeneratorError& error) {
        report(counts.refusals, "REFUSED", "AuxInfo without coordinates", inchi, auxinfo, error);
        return;
    }
    try {
        tavelo::component_molfile(converter, inchi, auxinfo, "molecule");
    } catch (const tavelo::InChIGeneratorError& error) {
        const Cause cause = cause_without_coordinates(converter, inchi, auxinfo, error);
        ++counts.refused_without_coordinates[cause];
        std::cerr << "WITHOUT-COORDINATES " << CAUSE_NAMES[cause] << ": " << error.what() << '\n' << inchi << '\n'
                  << auxinfo << '\n';
    } catch (const std::exception& error) {
        report(counts.errors, "ERROR", "AuxInfo without coordinates", inchi, auxinfo, error);
    }
}

// Without the AuxInfo: the stereo layers taken out of the text, or, where
// that reorders equal components, the rebuilt structure without stereo once
// the library's parser has rebuilt the InChI's own structure.
bool reads_back_stereo_aside(const tavelo::InChIToStructureConverter& converter, const std::string& got,
                             const std::string& inchi)
{
    return got == tavelo::without_stereo_layers(inchi) ||
        (got == converter.rebuilt_inchi_without_stereo() && converter.rebuilt_inchi() == inchi);
}

void check_read_back(Counts& counts, const char* road, const std::string& molfile, const std::string& inchi,
                     const std::function<bool(const std::string&)>& matches)
{
    std::string got;
    try {
        got = inchi_read_back(molfile);
    } catch (const std::exception& error) {
        report(counts.read_back, "READ-BACK", road, inchi, molfile, error);
        return;
    }
    if (!matches(got)) {
        ++counts.read_back;
        std::cerr << "READ-BACK " << road << ": reads as " << got << '\n' << inchi << '\n' << molfile << '\n';
    }
}

void check_pair(tavelo::InChIToStructureConverter& converter, Counts& counts, const std::string& inchi,
                const std::string& auxinfo)
{
    ++counts.inchis;
    try {
        tavelo::check_inchi_for_conversion(inchi);
        const std::string molfile = tavelo::component_molfile(converter, inchi, "", "molecule");
        check_read_back(counts, "InChI", molfile, inchi,
                        [&](const std::string& got) { return reads_back_stereo_aside(converter, got, inchi); });
    } catch (const tavelo::InChIGeneratorError& error) {
        report(counts, "InChI", inchi, auxinfo, error);
    } catch (const std::exception& error) {
        report(counts.errors, "ERROR", "InChI", inchi, auxinfo, error);
    }
    check_auxinfo_without_coordinates(converter, counts, inchi);
    if (auxinfo.empty())
        return;
    ++counts.auxinfos;
    try {
        tavelo::check_auxinfo_for_conversion(auxinfo);
        check_read_back(counts, "AuxInfo", tavelo::component_molfile(converter, inchi, auxinfo, "molecule"), inchi,
                        [&](const std::string& got) { return got == inchi; });
    } catch (const tavelo::InChIGeneratorError& error) {
        report(counts, "AuxInfo", inchi, auxinfo, error);
    } catch (const std::exception& error) {
        report(counts.errors, "ERROR", "AuxInfo", inchi, auxinfo, error);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Counts counts;
    tavelo::InChIToStructureConverter converter;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        if (!in) {
            std::cerr << "cannot read " << argv[i] << '\n';
            return 2;
        }
        std::string line;
        std::string inchi;
        while (std::getline(in, line)) {
            if (tavelo::starts_with(line, "InChI=")) {
                if (!inchi.empty())
                    check_pair(converter, counts, inchi, "");
                inchi = line;
            } else if (tavelo::starts_with(line, "AuxInfo=") && !inchi.empty()) {
                check_pair(converter, counts, inchi, line);
                inchi.clear();
            }
        }
        if (!inchi.empty())
            check_pair(converter, counts, inchi, "");
    }
    std::cout << "InChIs " << counts.inchis << ", AuxInfos " << counts.auxinfos << ", refusals " << counts.refusals
              << ", library failures " << counts.library_failures << ", read-back failures " << counts.read_back
              << ", errors " << counts.errors << ", AuxInfos without coordinates "
              << counts.auxinfos_without_coordinates << '\n';
    long refused = 0;
    for (const long count : counts.refused_without_coordinates)
        refused += count;
    std::cout << "Without coordinates: refused " << refused;
    for (int cause = 0; cause < CAUSE_COUNT; ++cause)
        std::cout << (cause == 0 ? " (" : ", ") << CAUSE_NAMES[cause] << ' '
                  << counts.refused_without_coordinates[cause];
    std::cout << ")\n";
    // The library cannot rebuild some of its own InChIs: reported, not fatal.
    return counts.refusals == 0 && counts.read_back == 0 && counts.errors == 0 ? 0 : 1;
}
