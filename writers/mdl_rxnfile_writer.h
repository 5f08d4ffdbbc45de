#ifndef TAVELO_WRITERS_MDL_RXNFILE_WRITER_H
#define TAVELO_WRITERS_MDL_RXNFILE_WRITER_H

#include <ostream>
#include <stdexcept>
#include <string>

#include "lib/reaction.h"

namespace tavelo {

class MdlRxnfileWriterError : public std::runtime_error {
public:
    explicit MdlRxnfileWriterError(const std::string& message) : std::runtime_error(message) { }
    ~MdlRxnfileWriterError() override;
};

// Writes the reactants and products of a reaction as an MDL RXN file.
class MdlRxnfileWriter {
public:
    void write_reaction(const Reaction& reaction, std::ostream& stream);

    // Throws MdlRxnfileWriterError when the reactants or the products do not
    // fit the three columns of their count in the counts line.
    static void check_counts_fit(const Reaction& reaction);
};

} // namespace tavelo

#endif
