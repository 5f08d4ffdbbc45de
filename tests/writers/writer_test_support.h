#ifndef TAVELO_TESTS_WRITERS_WRITER_TEST_SUPPORT_H
#define TAVELO_TESTS_WRITERS_WRITER_TEST_SUPPORT_H

// Helpers shared by the writer tests: a reaction read back from an
// identifier, its RXN text, and the converter's molfile of one InChI.

#include <memory>
#include <sstream>
#include <string>

#include "lib/inchi_generator.h"
#include "lib/reaction.h"
#include "parsers/tavelo_reader.h"
#include "writers/mdl_rxnfile_writer.h"

namespace writer_test {

inline std::unique_ptr<tavelo::Reaction> from_identifier(const std::string& identifier, const std::string& auxinfo = "")
{
    auto reaction = std::make_unique<tavelo::Reaction>();
    tavelo::TaveloReader().split_into_reaction(identifier, auxinfo, *reaction, nullptr);
    return reaction;
}

inline std::string rxn_of(const tavelo::Reaction& reaction)
{
    std::ostringstream out;
    tavelo::MdlRxnfileWriter().write_reaction(reaction, out);
    return out.str();
}

inline std::string molfile_of(const std::string& inchi, const std::string& auxinfo = "")
{
    return tavelo::InChIToStructureConverter().to_molfile(inchi, auxinfo);
}

} // namespace writer_test

#endif
