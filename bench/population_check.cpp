// Reads inchi_main output files (lines "InChI=..." each followed by its
// "AuxInfo=..."), runs every pair through the pre-conversion checks and the
// structure converter, with the AuxInfo and without it, and prints the counts.
// Every refusal (by the checks, or an AuxInfo that does not rebuild its
// InChI), failure of the InChI library and other error is printed with its
// texts on standard error. Exits 1 on a refusal or an error. Driven by
// scripts/population/run.sh, under ASan or valgrind.
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "lib/inchi_generator.h"
#include "lib/inchi_text_check.h"
#include "lib/text_helpers.h"

namespace {

struct Counts {
    long inchis = 0;
    long auxinfos = 0;
    long refusals = 0;         // by our checks, the AuxInfo's InChI included
    long library_failures = 0; // the InChI library's own errors
    long errors = 0;           // anything else
};

bool is_refusal(const tavelo::InChIGeneratorError& error)
{
    const std::string message = error.what();
    return dynamic_cast<const tavelo::InChIAuxInfoMismatchError*>(&error) != nullptr ||
        message.find(" not accepted for structure conversion: ") != std::string::npos;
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

void check_pair(tavelo::InChIToStructureConverter& converter, Counts& counts, const std::string& inchi,
                const std::string& auxinfo)
{
    ++counts.inchis;
    try {
        tavelo::check_inchi_for_conversion(inchi);
        converter.to_molfile(inchi, "");
    } catch (const tavelo::InChIGeneratorError& error) {
        report(counts, "InChI", inchi, auxinfo, error);
    } catch (const std::exception& error) {
        report(counts.errors, "ERROR", "InChI", inchi, auxinfo, error);
    }
    if (auxinfo.empty())
        return;
    ++counts.auxinfos;
    try {
        tavelo::check_auxinfo_for_conversion(auxinfo);
        converter.to_molfile(inchi, auxinfo);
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
              << ", library failures " << counts.library_failures << ", errors " << counts.errors << '\n';
    // The library cannot rebuild some of its own InChIs: reported, not fatal.
    return counts.refusals == 0 && counts.errors == 0 ? 0 : 1;
}
