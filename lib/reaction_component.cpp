/*
 * Keeps one molecule as an InChI input record, cached InChI texts, or both, and computes the texts
 * from the record on demand. An empty m_inchi_string is the sign that a calculation is due, so
 * after changing a record whose texts exist, reset_inchi_string must be called. The atom array
 * belongs to the component and is freed by release_atoms.
 */
#include "lib/reaction_component.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "lib/inchi_generator.h"
#include "lib/inchi_input.h"
#include "lib/tavelo_constants.h"
#include "lib/tavelo_error.h"

namespace tavelo {

ReactionComponent::ReactionComponent()
{
    std::memset(&m_inchi_input, 0, sizeof m_inchi_input);
}

ReactionComponent::~ReactionComponent()
{
    release_atoms();
}

void ReactionComponent::release_atoms()
{
    delete[] m_inchi_input.atom;
    // Nulled so that a later release, or one after a failed allocation in initialize, does not
    // free it twice.
    m_inchi_input.atom = nullptr;
}

void ReactionComponent::initialize(int atom_count, bool chiral_flag)
{
    // Readers hand counts straight from files: refuse what the record's
    // 16-bit count cannot hold before anything is released or allocated.
    check_range<std::runtime_error>(atom_count, 0, std::numeric_limits<AT_NUM>::max(), "Atom count");
    release_atoms();
    m_inchi_input.stereo0D = nullptr;
    m_inchi_input.szOptions = nullptr;
    m_inchi_input.num_stereo0D = 0;
    m_inchi_input.num_atoms = static_cast<AT_NUM>(atom_count);
    // Zeroed, so a record left half-filled by a failed read holds no stray values.
    m_inchi_input.atom = new inchi_Atom[static_cast<std::size_t>(atom_count)]();
    m_inchi_input.szOptions =
        const_cast<char*>(chiral_flag ? INCHI_OPTION_CHIRAL_FLAG_ON : INCHI_OPTION_CHIRAL_FLAG_OFF);
}

const std::string& ReactionComponent::inchi_string()
{
    if (m_inchi_string.empty())
        InChIGenerator().calculate_inchi(m_inchi_input, m_inchi_string, m_inchi_auxinfo);
    return m_inchi_string;
}

const std::string& ReactionComponent::inchi_auxinfo()
{
    if (m_inchi_string.empty())
        InChIGenerator().calculate_inchi(m_inchi_input, m_inchi_string, m_inchi_auxinfo);
    return m_inchi_auxinfo;
}

const std::string& ReactionComponent::inchi_key()
{
    if (m_inchi_key.empty())
        m_inchi_key = InChIGenerator().inchi_string2key(inchi_string());
    return m_inchi_key;
}

// The record decides whenever it has an atom array; otherwise the stored string is compared,
// without starting a calculation. A component with neither is not a no-structure.
bool ReactionComponent::is_no_structure() const
{
    if (m_inchi_input.atom != nullptr)
        return m_inchi_input.num_atoms == 0;
    return m_inchi_string == NOSTRUCT_INCHI;
}

void ReactionComponent::clear_inchi_input()
{
    std::memset(&m_inchi_input, 0, sizeof m_inchi_input);
}

void ReactionComponent::reset_inchi_string()
{
    m_inchi_string.clear();
    m_inchi_auxinfo.clear();
    m_inchi_key.clear();
}

} // namespace tavelo
