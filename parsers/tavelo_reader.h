#ifndef TAVELO_PARSERS_TAVELO_READER_H
#define TAVELO_PARSERS_TAVELO_READER_H

#include <string>

#include "lib/reaction.h"
#include "lib/tavelo_error.h"

namespace tavelo {

class TaveloReaderError : public TaveloError {
public:
    explicit TaveloReaderError(const std::string& message) : TaveloError(message) { }
    ~TaveloReaderError() override;
};

// Reads an identifier string and its auxiliary information back into an
// empty Reaction of string-form components.
class TaveloReader {
public:
    void split_into_reaction(const std::string& identifier, const std::string& auxinfo, Reaction& reaction,
                             bool* reversed);

private:
    // Stores the counts of the count layer (empty when there is none) by
    // group and appends one no-structure component per counted item, with
    // an AuxInfo when the auxiliary information is given.
    static void read_count_layer(const std::string& layer, const std::string& auxinfo, Reaction& reaction);
};

class TaveloReaderHelper {
public:
    static void create_components_from_inchigroup(const std::string& group, ComponentList& list);
    static void add_auxinfo_to_components(const std::string& group, ComponentList& list, const std::string& group_name);
};

} // namespace tavelo

#endif
