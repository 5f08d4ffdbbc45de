#ifndef TAVELO_LIB_REACTION_H
#define TAVELO_LIB_REACTION_H

#include <string>
#include <vector>

#include "lib/reaction_component.h"

namespace tavelo {

enum ReactionDirectionality : int { DIRECTIONALITY_FORWARD = 0, DIRECTIONALITY_EQUILIBRIUM = 1 };

using ComponentList = std::vector<ReactionComponent*>;

// A reaction: its components in three owned lists (reactants, products,
// agents; group index 0, 1, 2), its direction and the cache from which the
// identifier, its auxiliary information and the keys are built.
class Reaction {
public:
    Reaction();
    ~Reaction();
    Reaction(const Reaction&) = delete;
    Reaction& operator=(const Reaction&) = delete;

    // Append a new empty component; the reaction keeps owning it.
    ReactionComponent* add_reactant();
    ReactionComponent* add_product();
    ReactionComponent* add_agent();
    // Removes and destroys the first agent equal to the pointer; does
    // nothing when it is not an agent of this reaction.
    void delete_agent(ReactionComponent* component);

    ReactionDirectionality directionality() const { return m_directionality; }
    void set_directionality(ReactionDirectionality directionality) { m_directionality = directionality; }

    // No components and no stored no-structure counts.
    bool empty() const;
    // Reads the cache as it stands; meaningful only while it is current.
    int num_output_groups(bool include_nostruct) const;
    int nostructure_count(int group);

    const ComponentList& reactants() const { return m_reactants; }
    const ComponentList& products() const { return m_products; }
    const ComponentList& agents() const { return m_agents; }

    void update_cache();
    std::string tavelo_string();
    std::string tavelo_auxinfo();
    std::string tavelo_long_key();
    std::string tavelo_short_key();
    std::string tavelo_web_key();

private:
    friend class TaveloReader;
    friend class TaveloReaderHelper;

    // The one way a component comes into a list: created here, owned by the
    // reaction from then on. The identifier-string reader appends through it.
    static ReactionComponent* append_new_component(ComponentList& list);

    // Each list owns the components it holds; m_sorted_groups only views them.
    ComponentList m_reactants;
    ComponentList m_products;
    ComponentList m_agents;
    ReactionDirectionality m_directionality;
    bool m_cache_valid;
    bool m_reversed;
    int m_group_order[3];
    ComponentList m_sorted_groups[3];
    std::string m_group_inchis[3];
    std::string m_group_auxinfos[3];
    int m_nostruct_counts[3];
};

} // namespace tavelo

#endif
