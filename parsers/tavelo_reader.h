#ifndef TAVELO_PARSERS_TAVELO_READER_H
#define TAVELO_PARSERS_TAVELO_READER_H

#include <string>

#include "lib/reaction.h"
#include "lib/tavelo_error.h"

namespace tavelo {

class TaveloReaderError : public TaveloError {
public:
    explicit TaveloReaderError(const std::string& message) : TaveloError(message) {}
    ~TaveloReaderError() override;
};

// Reads an identifier string and its auxiliary information back into an
// empty Reaction of string-form components.
class TaveloReader {
public:
    void split_into_reaction(const std::string& identifier, const std::string& auxinfo,
                             Reaction& reaction, bool* reversed);
};

class TaveloReaderHelper {
public:
    static void create_components_from_inchigroup(const std::string& group, ComponentList& list);
    static void add_auxinfo_to_components(const std::string& group, ComponentList& list,
                                          const std::string& group_name);
};

} // namespace tavelo

#endif
