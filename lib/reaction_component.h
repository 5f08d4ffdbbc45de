#ifndef TAVELO_LIB_REACTION_COMPONENT_H
#define TAVELO_LIB_REACTION_COMPONENT_H

#include <string>

#include <inchi_api.h>

namespace tavelo {

class TaveloReader;
class TaveloReaderHelper;

// One molecule of a reaction. Either a molfile reader fills its InChI input
// record (record form), or the identifier-string reader gives it an InChI
// string and an AuxInfo (string form). Its InChI, AuxInfo and InChIKey are
// computed on first request and cached.
class ReactionComponent {
public:
    ReactionComponent();
    ~ReactionComponent();
    ReactionComponent(const ReactionComponent&) = delete;
    ReactionComponent& operator=(const ReactionComponent&) = delete;

    // Replaces the atom array by one of atom_count records and picks the
    // chiral-flag option text. Throws std::runtime_error, changing nothing,
    // for a count that is negative or does not fit the record's 16-bit count.
    void initialize(int atom_count, bool chiral_flag);

    tagINCHI_Input& inchi_input() { return m_inchi_input; }
    const tagINCHI_Input& inchi_input() const { return m_inchi_input; }

    // Computes InChI and AuxInfo together, by one library call, while the
    // stored InChI string is empty.
    const std::string& inchi_string();
    const std::string& inchi_auxinfo();
    const std::string& inchi_key();

    bool is_no_structure() const;

    // Zeroes the record without releasing the atom array.
    void clear_inchi_input();
    // Empties the three caches so the next request recomputes them.
    void reset_inchi_string();

private:
    friend class TaveloReader;
    friend class TaveloReaderHelper;

    void release_atoms();

    tagINCHI_Input m_inchi_input;
    std::string m_inchi_string;
    std::string m_inchi_auxinfo;
    std::string m_inchi_key;
};

} // namespace tavelo

#endif
