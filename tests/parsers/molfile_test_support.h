#ifndef TAVELO_TESTS_PARSERS_MOLFILE_TEST_SUPPORT_H
#define TAVELO_TESTS_PARSERS_MOLFILE_TEST_SUPPORT_H

// Helpers shared by the molfile reader tests: read a molfile text into a
// component and catch what the reader throws.

#include <sstream>
#include <string>

#include "lib/reaction_component.h"
#include "lib/tavelo_logger.h"
#include "parsers/mdl_molfile_reader.h"

namespace molfile_test {

// A molfile read from a text stream, with the warnings it logged.
struct ReadResult {
    tavelo::TaveloLogger logger;
    tavelo::ReactionComponent component;
    std::string error; // empty on success
    int line_number = 0;
    std::string rest; // what the reader left in the stream

    const inchi_Atom& atom(int i) const { return component.inchi_input().atom[i]; }
    int num_atoms() const { return component.inchi_input().num_atoms; }
};

inline void read_into(ReadResult& result, const std::string& text, int start_line = 0)
{
    std::istringstream stream(text);
    tavelo::MdlMolfileReader reader(result.logger);
    try {
        reader.read_molecule(stream, result.component, start_line);
    } catch (const tavelo::MdlMolfileReaderError& e) {
        result.error = e.what();
    }
    result.line_number = reader.line_number();
    stream.clear();
    std::ostringstream rest;
    rest << stream.rdbuf();
    result.rest = rest.str();
}

// The reader's error message, or "" when the text reads cleanly.
inline std::string error_of(const std::string& text)
{
    ReadResult result;
    read_into(result, text);
    return result.error;
}

// Reads every prefix of the text and every copy of it with one byte
// replaced; read_into lets only the reader's own error through, so any other
// exception, or a crash under the sanitizers, fails the calling test.
inline void read_truncated_and_corrupted(const std::string& text)
{
    for (std::size_t n = 0; n <= text.size(); ++n) {
        ReadResult result;
        read_into(result, text.substr(0, n));
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (const char c : {'\0', '9', '-', ' ', '\n', '\r', '\xff'}) {
            std::string corrupted = text;
            corrupted[i] = c;
            ReadResult result;
            read_into(result, corrupted);
        }
    }
}

} // namespace molfile_test

#endif
