/*
 * Turns a reaction's three component lists into the identifier, its auxiliary information and the
 * long, short and web keys. The work centres on update_cache, which splits off components without
 * structure, sorts the rest by InChI, joins their texts per group and decides whether products are
 * written before reactants. The output methods call it first and then read its results through
 * m_group_order, which maps an output position to a group index. Adding or deleting a component
 * through the public methods marks the cache stale, so the next output method rebuilds it. The web
 * key is the exception in that it reads the component lists directly and ignores groups and
 * direction.
 */
#include "lib/reaction.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>

#include "lib/hashing.h"
#include "lib/inchi_layers.h"
#include "lib/string_conversion.h"
#include "lib/tavelo_constants.h"
#include "lib/tavelo_error.h"

namespace tavelo {

namespace {

// Takes back the ownership a list held and destroys the component.
void destroy_component(ReactionComponent* component)
{
    const std::unique_ptr<ReactionComponent> owned(component);
}

void clear_component_list(ComponentList& list)
{
    for (ReactionComponent* component : list)
        destroy_component(component);
    list.clear();
}

ReactionComponent* add_new_component_to_list(ComponentList& list)
{
    // Owned here until the list holds it, so a failed append leaks nothing.
    auto component = std::make_unique<ReactionComponent>();
    list.push_back(component.get());
    return component.release();
}

// The group sort's order: InChI texts byte by byte, as unsigned values
// (std::string's comparison does exactly that).
bool ReactionComponent_inchi_string_less_than(ReactionComponent* a, ReactionComponent* b)
{
    return a->inchi_string() < b->inchi_string();
}

// Being [[noreturn]] lets callers use it where no value can be produced, such as the default case
// that leaves flag unassigned.
[[noreturn]] void throw_bad_direction(ReactionDirectionality directionality)
{
    throw TaveloError("Internal bug: Unexpected reaction direction value (" +
                      int2str(static_cast<int>(directionality)) + ".");
}

// reversed says that products are written first, so a forward reaction then needs the reverse flag
// to keep its meaning. An equilibrium has one flag for both orders. A bad value throws before out
// is touched.
void output_direction_flag(ReactionDirectionality directionality, bool reversed, std::string& out)
{
    char flag;
    switch (directionality) {
    case DIRECTIONALITY_EQUILIBRIUM:
        flag = DIRECTION_EQUILIBRIUM;
        break;
    case DIRECTIONALITY_FORWARD:
        flag = reversed ? DIRECTION_REVERSE : DIRECTION_FORWARD;
        break;
    default:
        throw_bad_direction(directionality);
    }
    out += DIRECTION_TAG;
    out += flag;
}

// Packs a count into one letter: 0 gives Z, 1 gives A, 24 gives X, and 25 or more all give Y.
// Large counts therefore cannot be told apart in the short key.
char nostruct_count2char(int count)
{
    if (count <= 0)
        return 'Z';
    if (count <= 24)
        return static_cast<char>('@' + count);
    return 'Y';
}

void output_direction_code(ReactionDirectionality directionality, bool reversed, std::string& out)
{
    switch (directionality) {
    case DIRECTIONALITY_EQUILIBRIUM:
        out += 'E';
        return;
    case DIRECTIONALITY_FORWARD:
        out += reversed ? 'B' : 'F';
        return;
    }
    // Reached only for a value that matches no case, since both cases return.
    throw_bad_direction(directionality);
}

// Counts are stored by group but written by output position. With counts {2, 0, 1} and order {1,
// 0, 2} the result is ZBA.
void output_nostruct_count_chars(const int counts[3], const int order[3], std::string& out)
{
    for (int p = 0; p < 3; ++p)
        out += nostruct_count2char(counts[order[p]]);
}

// Writes the keys of the structures in sorted order, then one fixed key for each component without
// structure. The flag first carries over from one loop to the other, so a delimiter also separates
// the last real key from the first fixed one. An empty group writes nothing.
void output_inchikey_group(const ComponentList& sorted, int nostruct_count, std::string& out)
{
    bool first = true;
    for (ReactionComponent* component : sorted) {
        if (!first)
            out += KEY_DELIM_COMP;
        out += component->inchi_key();
        first = false;
    }
    for (int i = 0; i < nostruct_count; ++i) {
        if (!first)
            out += KEY_DELIM_COMP;
        out += NOSTRUCT_TAVELO_LONGKEY;
        first = false;
    }
}

// Number of output positions up to the last one that shows something.
int count_output_groups(const std::string group_inchis[3], const int nostruct_counts[3], const int group_order[3],
                        bool include_nostruct)
{
    // Searches from the back, so only trailing empty positions are dropped. An empty position
    // before a filled one still counts: with agents but no products the result is 3. The result is
    // at least 1, even when all groups are empty.
    for (int p = 2; p >= 0; --p) {
        const int g = group_order[p];
        if (!group_inchis[g].empty() || (include_nostruct && nostruct_counts[g] != 0))
            return p + 1;
    }
    return 1;
}

// The header, then the texts of output positions 0 to n - 1 joined by the
// group delimiter.
std::string joined_output_groups(const std::string& header, const std::string texts[3], const int group_order[3], int n)
{
    std::size_t length = header.size() + 16; // room for the trailing layers
    for (int p = 0; p < n; ++p)
        length += texts[group_order[p]].size() + DELIM_GROUP.size();
    std::string out;
    out.reserve(length);
    out += header;
    // Empty positions still get their delimiter, which keeps later groups at their place in the
    // output.
    for (int p = 0; p < n; ++p) {
        if (p > 0)
            out += DELIM_GROUP;
        out += texts[group_order[p]];
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Reaction

Reaction::Reaction()
    : m_directionality(DIRECTIONALITY_FORWARD), m_cache_valid(false),
      m_reversed(false), m_group_order {-1, -1, -1}, m_nostruct_counts {0, 0, 0}
{
}

Reaction::~Reaction()
{
    // m_sorted_groups points at the same components, so destroying through it as well would free
    // them twice.
    clear_component_list(m_reactants);
    clear_component_list(m_products);
    clear_component_list(m_agents);
}

// Static, so it cannot touch m_cache_valid. Code that appends this way after the cache was built
// has to clear the flag itself.
ReactionComponent* Reaction::append_new_component(ComponentList& list)
{
    return add_new_component_to_list(list);
}

ReactionComponent* Reaction::add_reactant()
{
    m_cache_valid = false;
    return add_new_component_to_list(m_reactants);
}

ReactionComponent* Reaction::add_product()
{
    m_cache_valid = false;
    return add_new_component_to_list(m_products);
}

ReactionComponent* Reaction::add_agent()
{
    m_cache_valid = false;
    return add_new_component_to_list(m_agents);
}

void Reaction::delete_agent(ReactionComponent* component)
{
    const auto found = std::find(m_agents.begin(), m_agents.end(), component);
    if (found == m_agents.end())
        return;
    // m_sorted_groups may still hold this pointer after the component is destroyed. The cleared
    // flag makes update_cache empty those views before anything is read through them.
    m_cache_valid = false;
    m_agents.erase(found);
    destroy_component(component);
}

bool Reaction::empty() const
{
    return m_reactants.empty() && m_products.empty() && m_agents.empty() && m_nostruct_counts[0] == 0 &&
        m_nostruct_counts[1] == 0 && m_nostruct_counts[2] == 0;
}

int Reaction::num_output_groups(bool include_nostruct) const
{
    if (m_group_order[0] < 0)
        return 1; // the cache was never built
    return count_output_groups(m_group_inchis, m_nostruct_counts, m_group_order, include_nostruct);
}

// The group is an index into the input groups, not an output position, so the answer does not
// depend on m_reversed.
int Reaction::nostructure_count(int group)
{
    check_range<std::out_of_range>(group, 0, 2, "Group index");
    update_cache();
    return m_nostruct_counts[group];
}

// Rebuilds everything from the three lists. The flag is set only at the very end, so an exception
// from a component leaves the cache stale and the next call starts over from cleared groups.
void Reaction::update_cache()
{
    if (m_cache_valid)
        return;
    m_reversed = false;
    const ComponentList* const lists[3] = {&m_reactants, &m_products, &m_agents};
    for (int g = 0; g < 3; ++g) {
        m_group_order[g] = g;
        m_sorted_groups[g].clear();
        m_group_inchis[g].clear();
        m_group_auxinfos[g].clear();
        m_nostruct_counts[g] = 0;
        for (ReactionComponent* component : *lists[g]) {
            if (component->is_no_structure())
                ++m_nostruct_counts[g];
            else
                m_sorted_groups[g].push_back(component);
        }
    }

    const std::size_t inchi_header_length = INCHI_STD_HEADER.size();
    const std::size_t auxinfo_header_length = INCHI_AUXINFO_HEADER.size();
    for (int g = 0; g < 3; ++g) {
        ComponentList& sorted = m_sorted_groups[g];
        // Compute every InChI before sorting, so a failing one leaves the
        // sort untouched and the comparison only reads cached texts.
        for (ReactionComponent* component : sorted)
            component->inchi_string();
        // Stable, so equal InChIs keep list order, which fixes the order of
        // their AuxInfo pieces however large the group.
        std::stable_sort(sorted.begin(), sorted.end(), ReactionComponent_inchi_string_less_than);

        std::string& inchis = m_group_inchis[g];
        std::string& auxinfos = m_group_auxinfos[g];
        // Both texts are built in the same loop, so the AuxInfo pieces stay aligned with the InChI
        // pieces. Methane and water give CH4/h1H4!H2O/h1H2, with the InChI header cut from each.
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i > 0) {
                inchis += DELIM_COMP;
                auxinfos += DELIM_COMP;
            }
            const std::string& inchi = sorted[i]->inchi_string();
            if (inchi.size() > inchi_header_length)
                inchis.append(inchi, inchi_header_length, std::string::npos);
            const std::string& auxinfo = sorted[i]->inchi_auxinfo();
            // A missing AuxInfo still leaves a layer delimiter as its piece, so the position of
            // the component stays visible.
            if (auxinfo.empty())
                auxinfos += DELIM_LAYER;
            else if (auxinfo.size() > auxinfo_header_length)
                auxinfos.append(auxinfo, auxinfo_header_length, std::string::npos);
        }
    }

    // The smaller text goes first, so A to B and B to A yield the same groups and differ only in
    // the direction flag. Equal texts keep reactants first. An empty product group sorts before
    // any non-empty reactant group and so also reverses the order. Agents stay last.
    if (m_group_inchis[1] < m_group_inchis[0]) {
        m_reversed = true;
        std::swap(m_group_order[0], m_group_order[1]);
    }
    m_cache_valid = true;
}

std::string Reaction::tavelo_string()
{
    update_cache();
    // Components without structure do not extend the groups here, because their counts follow in a
    // layer of their own.
    const int n = count_output_groups(m_group_inchis, m_nostruct_counts, m_group_order, false);
    std::string out = joined_output_groups(TAVELO_STD_HEADER, m_group_inchis, m_group_order, n);
    output_direction_flag(m_directionality, m_reversed, out);
    if (m_nostruct_counts[0] > 0 || m_nostruct_counts[1] > 0 || m_nostruct_counts[2] > 0) {
        out += NOSTRUCT_TAG;
        for (int p = 0; p < 3; ++p) {
            if (p > 0)
                out += NOSTRUCT_DELIM;
            out += int2str(m_nostruct_counts[m_group_order[p]]);
        }
    }
    return out;
}

std::string Reaction::tavelo_auxinfo()
{
    update_cache();
    // The group count comes from the InChI texts, not the AuxInfo texts, so both outputs have the
    // same number of groups.
    const int n = count_output_groups(m_group_inchis, m_nostruct_counts, m_group_order, false);
    return joined_output_groups(TAVELO_AUXINFO_HEADER, m_group_auxinfos, m_group_order, n);
}

std::string Reaction::tavelo_long_key()
{
    update_cache();
    std::string out;
    out += TAVELO_LONG_KEY_HEADER;
    out += TAVELO_KEY_VERSION_ID_HEADER;
    out += KEY_DELIM_BLOCK;
    output_direction_code(m_directionality, m_reversed, out);
    out.append(HASH_12_EMPTY_STRING, 0, 4);
    out += KEY_DELIM_BLOCK;
    const std::size_t prefix_length = out.size();

    // Components without structure count here, since each contributes a key. The long key can
    // therefore have more groups than the identifier.
    const int n = count_output_groups(m_group_inchis, m_nostruct_counts, m_group_order, true);
    for (int p = 0; p < n; ++p) {
        const int g = m_group_order[p];
        output_inchikey_group(m_sorted_groups[g], m_nostruct_counts[g], out);
        if (p < n - 1)
            out += KEY_DELIM_GROUP;
    }
    // With no component at all, the block delimiter that was to precede the first key is taken off
    // again.
    if (out.size() == prefix_length)
        out.resize(prefix_length - KEY_DELIM_BLOCK.size());
    return out;
}

std::string Reaction::tavelo_short_key()
{
    update_cache();
    std::string out;
    out.reserve(79);
    out += TAVELO_SHORT_KEY_HEADER;
    out += TAVELO_KEY_VERSION_ID_HEADER;
    out += KEY_DELIM_BLOCK;
    output_direction_code(m_directionality, m_reversed, out);
    out += HASH_04_EMPTY_STRING;

    const InChILayers layers[3] = {InChILayers(m_sorted_groups[m_group_order[0]]),
                                   InChILayers(m_sorted_groups[m_group_order[1]]),
                                   InChILayers(m_sorted_groups[m_group_order[2]])};
    // All major hashes come before all minor ones, in output order. Each of the three positions is
    // written even when its group is empty, so the number of blocks does not vary.
    for (const InChILayers& group : layers) {
        out += KEY_DELIM_BLOCK;
        out += hash10char(group.major());
    }
    for (const InChILayers& group : layers) {
        out += KEY_DELIM_BLOCK;
        out += group.minor_hash();
    }
    out += KEY_DELIM_BLOCK;
    output_nostruct_count_chars(m_nostruct_counts, m_group_order, out);
    return out;
}

std::string Reaction::tavelo_web_key()
{
    update_cache();
    // Holds pointers into the components' cached texts to avoid copies, so no component may be
    // changed or reset until the layers are filled.
    std::vector<const std::string*> inchis;
    inchis.reserve(m_reactants.size() + m_products.size() + m_agents.size());
    for (const ComponentList* list : {&m_reactants, &m_products, &m_agents}) {
        for (ReactionComponent* component : *list)
            inchis.push_back(&component->inchi_string());
    }
    const auto less = [](const std::string* a, const std::string* b) { return *a < *b; };
    const auto equal = [](const std::string* a, const std::string* b) { return *a == *b; };
    std::sort(inchis.begin(), inchis.end(), less);
    // std::unique drops only neighbouring equals, hence the sort before it. A molecule that is
    // both reactant and agent counts once: B, A, B becomes A, B.
    inchis.erase(std::unique(inchis.begin(), inchis.end(), equal), inchis.end());

    InChILayers layers;
    for (const std::string* inchi : inchis)
        layers.append(*inchi);

    std::string out;
    out.reserve(47);
    out += "Web-TaveloKey=";
    out += hash17char(layers.major());
    out += KEY_DELIM_BLOCK;
    out += layers.minor_hash_ext();
    out += "SA";
    return out;
}

} // namespace tavelo
