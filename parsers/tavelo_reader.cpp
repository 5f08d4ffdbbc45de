#include "parsers/tavelo_reader.h"

#include <string>
#include <utility>

#include "lib/string_conversion.h"
#include "lib/tavelo_constants.h"
#include "lib/text_helpers.h"
#include "parsers/mdl_tags.h"

namespace tavelo {

TaveloReaderError::~TaveloReaderError() = default;

namespace {

// A count layer comes from outside: without a bound, "/u2000000000-0-0"
// would make the reader build two billion components. An RXN count line
// holds at most 999 reactants or products, and a real RD record lists a
// few dozen agents at most, so no reaction of ours comes near this bound;
// the worst case it allows costs a few megabytes.
constexpr int MAX_NOSTRUCT_COUNT = 10000;

void check_header(const std::string& identifier)
{
    check<TaveloReaderError>(starts_with(identifier, TAVELO_STD_HEADER), "Invalid or incompatible Tavelo header.");
}

// Splits the text after the header into the three groups at the first two
// group delimiters; later delimiters stay inside the third group. Returns
// the index of the last group present.
int split_groups(const std::string& body, std::string (&groups)[3])
{
    const std::size_t delim_length = DELIM_GROUP.size();
    const std::size_t first = body.find(DELIM_GROUP);
    if (first == std::string::npos) {
        groups[0] = body;
        return 0;
    }
    groups[0].assign(body, 0, first);
    const std::size_t second = body.find(DELIM_GROUP, first + delim_length);
    if (second == std::string::npos) {
        groups[1].assign(body, first + delim_length, std::string::npos);
        return 1;
    }
    groups[1].assign(body, first + delim_length, second - first - delim_length);
    groups[2].assign(body, second + delim_length, std::string::npos);
    return 2;
}

// Moves the last layer of the tail group into layer when it starts with tag.
bool take_trailing_layer(std::string& tail, std::size_t slash, const std::string& tag, std::string& layer,
                         const char* duplicate_message)
{
    if (tail.compare(slash, tag.size(), tag) != 0)
        return false;
    check<TaveloReaderError>(layer.empty(), duplicate_message);
    layer.assign(tail, slash, std::string::npos);
    tail.erase(slash);
    return true;
}

// The direction and count layers close the tail group, in either order.
void take_trailing_layers(std::string& tail, std::string& direction, std::string& counts)
{
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t slash = tail.rfind(DELIM_LAYER);
        if (slash == std::string::npos || slash + 1 == tail.size())
            return;
        if (!take_trailing_layer(tail, slash, NOSTRUCT_TAG, counts,
                                 "Duplicate No-Structure tag in Tavelo input string.") &&
            !take_trailing_layer(tail, slash, DIRECTION_TAG, direction,
                                 "Duplicate direction tag in Tavelo input string."))
            return;
    }
}

// Without a known direction the first two groups cannot be told apart,
// and every identifier we write carries one. A bare "/d" has
// no direction character: at() reports it.
char read_direction(const std::string& direction)
{
    check<TaveloReaderError>(!direction.empty(), "Missing direction layer in Tavelo input string.");
    const char way = direction.at(DIRECTION_TAG.size());
    check<TaveloReaderError>(way == DIRECTION_FORWARD || way == DIRECTION_EQUILIBRIUM || way == DIRECTION_REVERSE,
                             "Unknown direction character in Tavelo input string.");
    return way;
}

// Calls f with each piece of the group cut at every component delimiter;
// empty pieces count. An empty group has no pieces.
template <typename F>
void for_each_piece(const std::string& group, F f)
{
    if (group.empty())
        return;
    std::size_t start = 0;
    std::size_t index = 0;
    for (;;) {
        const std::size_t end = group.find(DELIM_COMP, start);
        const std::size_t length = end == std::string::npos ? std::string::npos : end - start;
        f(index++, group.substr(start, length));
        if (end == std::string::npos)
            return;
        start = end + DELIM_COMP.size();
    }
}

// The components a group names, counted without building them.
std::size_t piece_count(const std::string& group)
{
    if (group.empty())
        return 0;
    std::size_t count = 1;
    for (std::size_t at = group.find(DELIM_COMP); at != std::string::npos;
         at = group.find(DELIM_COMP, at + DELIM_COMP.size()))
        ++count;
    return count;
}

// A line may name millions of components: "Tavelo=0.03.1S/", ten million
// "!" and "<>/d+" took 1.5 GB before the writer refused it. So the counts
// are checked before any component is made: reactants and products against
// the count line of the reaction file that the reaction is written as,
// agents against the bound of the count layer, which no real RD record
// comes near.
void check_component_counts(const std::string (&groups)[3], bool backward)
{
    const std::size_t reactants = piece_count(groups[backward ? 1 : 0]);
    const std::size_t products = piece_count(groups[backward ? 0 : 1]);
    const std::size_t max_count = static_cast<std::size_t>(MDL_RXN_MAX_COUNT);
    if (reactants > max_count)
        throw TaveloReaderError(too_many_for_rxn_count_line(reactants, "reactants"));
    if (products > max_count)
        throw TaveloReaderError(too_many_for_rxn_count_line(products, "products"));
    const std::size_t agents = piece_count(groups[2]);
    if (agents > static_cast<std::size_t>(MAX_NOSTRUCT_COUNT))
        throw TaveloReaderError("Too many agents (" + std::to_string(agents) + ") in Tavelo input string: at most " +
                                int2str(MAX_NOSTRUCT_COUNT) + ".");
}

// lists holds the reaction's lists in output order.
void create_group_components(const std::string (&groups)[3], ComponentList* const (&lists)[3])
{
    for (int position = 0; position < 3; ++position)
        TaveloReaderHelper::create_components_from_inchigroup(groups[position], *lists[position]);
}

// The header is skipped unread; its whole length is opaque, so a group
// delimiter inside it is not seen.
void add_auxinfo(const std::string& auxinfo, ComponentList* const (&lists)[3], bool backward)
{
    static const char* const forward_names[3] = {"first group (reactants)", "second group (products)",
                                                 "third group (agents)"};
    static const char* const backward_names[3] = {"first group (products)", "second group (reactants)",
                                                  "third group (agents)"};
    const char* const* const names = backward ? backward_names : forward_names;
    std::string groups[3];
    split_groups(auxinfo.substr(TAVELO_AUXINFO_HEADER.size()), groups);
    for (int position = 0; position < 3; ++position)
        TaveloReaderHelper::add_auxinfo_to_components(groups[position], *lists[position], names[position]);
}

// Converts one no-structure count and refuses one beyond any real reaction
// before a component is made for it.
int read_nostruct_count(const std::string& text)
{
    const int count = str2int(text, true);
    if (count > MAX_NOSTRUCT_COUNT)
        throw TaveloReaderError("No-Structure count " + int2str(count) +
                                " in Tavelo input string is above the limit of " + int2str(MAX_NOSTRUCT_COUNT) + ".");
    return count;
}

// Stores the three counts of the layer in output order, each as soon as it
// is read.
void read_nostruct_counts(const std::string& layer, int (&stored)[3])
{
    const std::string counts = layer.substr(NOSTRUCT_TAG.size());
    const std::size_t p = counts.find(NOSTRUCT_DELIM);
    const std::size_t q = counts.rfind(NOSTRUCT_DELIM);
    if (p == std::string::npos || p == q)
        throw TaveloReaderError("Invalid No-Structure count format in '" + counts + "'.");
    stored[0] = read_nostruct_count(counts.substr(0, p));
    stored[1] = read_nostruct_count(counts.substr(p + 1, q - p - 1));
    stored[2] = read_nostruct_count(counts.substr(q + 1));
}

} // namespace

void TaveloReaderHelper::create_components_from_inchigroup(const std::string& group, ComponentList& list)
{
    for_each_piece(group, [&list](std::size_t, const std::string& piece) {
        Reaction::append_new_component(list)->m_inchi_string = INCHI_STD_HEADER + piece;
    });
}

void TaveloReaderHelper::add_auxinfo_to_components(const std::string& group, ComponentList& list,
                                                   const std::string& group_name)
{
    for_each_piece(group, [&](std::size_t index, const std::string& piece) {
        if (index >= list.size())
            throw TaveloReaderError("TaveloAux contains too many elements in the " + group_name + ".");
        // "/" is the writer's mark of a component that had no AuxInfo. Kept as
        // "AuxInfo=1//" it would make the converter rebuild an empty
        // structure instead of the InChI's, so the component stays without.
        if (piece == DELIM_LAYER)
            return;
        list[index]->m_inchi_auxinfo = INCHI_AUXINFO_HEADER + piece;
    });
}

void TaveloReader::read_count_layer(const std::string& layer, const std::string& auxinfo, Reaction& reaction)
{
    int(&stored)[3] = reaction.m_nostruct_counts;
    if (layer.empty()) {
        for (int& count : stored)
            count = 0;
        return;
    }
    read_nostruct_counts(layer, stored);
    // Stored by group, read by output position.
    if (reaction.m_reversed)
        std::swap(stored[0], stored[1]);

    ComponentList* const lists[3] = {&reaction.m_reactants, &reaction.m_products, &reaction.m_agents};
    const std::string& nostruct_auxinfo = auxinfo.empty() ? auxinfo : NOSTRUCT_AUXINFO;
    for (int group = 0; group < 3; ++group) {
        for (int i = 0; i < stored[group]; ++i) {
            ReactionComponent* const component = Reaction::append_new_component(*lists[group]);
            component->m_inchi_string = NOSTRUCT_INCHI;
            component->m_inchi_auxinfo = nostruct_auxinfo;
        }
    }
}

void TaveloReader::split_into_reaction(const std::string& identifier, const std::string& auxinfo, Reaction& reaction,
                                       bool* reversed)
{
    check<TaveloReaderError>(reaction.empty(), "Cannot put components of an Tavelo string into a non-empty Reaction.");
    check_header(identifier);

    std::string groups[3];
    const int tail_index = split_groups(identifier.substr(TAVELO_STD_HEADER.size()), groups);
    std::string direction;
    std::string counts;
    take_trailing_layers(groups[tail_index], direction, counts);
    const char way = read_direction(direction);
    const bool backward = way == DIRECTION_REVERSE;

    ComponentList& first = backward ? reaction.m_products : reaction.m_reactants;
    ComponentList& second = backward ? reaction.m_reactants : reaction.m_products;
    ComponentList* const lists[3] = {&first, &second, &reaction.m_agents};
    check_component_counts(groups, backward);
    create_group_components(groups, lists);

    reaction.m_directionality = way == DIRECTION_EQUILIBRIUM ? DIRECTIONALITY_EQUILIBRIUM : DIRECTIONALITY_FORWARD;
    if (reversed != nullptr)
        *reversed = backward;
    reaction.m_reversed = backward;

    if (!auxinfo.empty())
        add_auxinfo(auxinfo, lists, backward);
    read_count_layer(counts, auxinfo, reaction);

    reaction.m_cache_valid = false;
}

} // namespace tavelo
