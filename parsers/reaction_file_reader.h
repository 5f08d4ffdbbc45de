#ifndef TAVELO_PARSERS_REACTION_FILE_READER_H
#define TAVELO_PARSERS_REACTION_FILE_READER_H

#include <fstream>
#include <istream>
#include <string>

#include "lib/reaction.h"
#include "parsers/generic_line_reader.h"

namespace tavelo {

// The entry points that the RXN and RD readers share: a file by name, a
// stream, and a stream under a name of the caller's. Each reads from the
// stream's current position.
template <typename E>
class ReactionFileReader : public GenericLineReader<E> {
public:
    // start_line is the number of the line before the reaction's first line.
    void read_reaction(const std::string& filename, Reaction& reaction, bool force_equilibrium, int start_line)
    {
        this->m_input_name = filename;
        this->m_line_number = start_line;
        std::ifstream stream(filename);
        if (stream.fail())
            this->throw_error("Can't open input " + std::string(m_format) + " file '" + filename + "'");
        read_reaction(stream, filename, reaction, force_equilibrium, start_line);
    }

    // Messages name the stream "std::istream".
    void read_reaction(std::istream& stream, Reaction& reaction, bool force_equilibrium, int start_line)
    {
        read_reaction(stream, "std::istream", reaction, force_equilibrium, start_line);
    }

    // Reads from the stream's current position; messages name input_name.
    void read_reaction(std::istream& stream, const std::string& input_name, Reaction& reaction, bool force_equilibrium,
                       int start_line)
    {
        this->m_input_name = input_name;
        this->m_line_number = start_line;
        if (stream.fail())
            this->throw_error("Input " + std::string(m_format) + " file stream is not open");
        read_reaction_from_stream(stream, reaction, force_equilibrium);
    }

protected:
    // The format ("RXN", "RD") names the input that cannot be opened.
    explicit ReactionFileReader(const char* format) : m_format(format) { }
    ReactionFileReader(const ReactionFileReader&) = default;
    ReactionFileReader& operator=(const ReactionFileReader&) = default;
    ~ReactionFileReader() = default;

private:
    virtual void read_reaction_from_stream(std::istream& stream, Reaction& reaction, bool force_equilibrium) = 0;

    const char* m_format;
};

} // namespace tavelo

#endif
