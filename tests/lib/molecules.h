#ifndef TAVELO_TESTS_LIB_MOLECULES_H
#define TAVELO_TESTS_LIB_MOLECULES_H

// Small molecules entered atom by atom, as a molfile reader would.

#include <string>
#include <vector>

#include "lib/inchi_input.h"
#include "lib/reaction.h"

namespace tavelo_test {

inline const std::string METHANE = "InChI=1S/CH4/h1H4";
inline const std::string OXYGEN = "InChI=1S/O2/c1-2";
inline const std::string CARBON_DIOXIDE = "InChI=1S/CO2/c2-1-3";
inline const std::string WATER = "InChI=1S/H2O/h1H2";

inline void single_atom(tavelo::ReactionComponent* c, const char* element)
{
    c->initialize(1, false);
    tavelo::inchi_set_atom(c->inchi_input(), 0, element, 0, 0, 0, 0, 0, 0);
}

inline void make_methane(tavelo::ReactionComponent* c)
{
    single_atom(c, "C");
}
inline void make_water(tavelo::ReactionComponent* c)
{
    single_atom(c, "O");
}

inline void make_oxygen(tavelo::ReactionComponent* c)
{
    c->initialize(2, false);
    tavelo::inchi_set_atom(c->inchi_input(), 0, "O", 0, 0, 0, 0, 0, 0);
    tavelo::inchi_set_atom(c->inchi_input(), 1, "O", 1.2, 0, 0, 0, 0, 0);
    tavelo::inchi_add_bond(c->inchi_input(), 0, 1, INCHI_BOND_TYPE_DOUBLE, tavelo::BOND_STEREO_NONE);
}

inline void make_carbon_dioxide(tavelo::ReactionComponent* c)
{
    c->initialize(3, false);
    tavelo::inchi_set_atom(c->inchi_input(), 0, "O", -1.2, 0, 0, 0, 0, 0);
    tavelo::inchi_set_atom(c->inchi_input(), 1, "C", 0, 0, 0, 0, 0, 0);
    tavelo::inchi_set_atom(c->inchi_input(), 2, "O", 1.2, 0, 0, 0, 0, 0);
    tavelo::inchi_add_bond(c->inchi_input(), 0, 1, INCHI_BOND_TYPE_DOUBLE, tavelo::BOND_STEREO_NONE);
    tavelo::inchi_add_bond(c->inchi_input(), 1, 2, INCHI_BOND_TYPE_DOUBLE, tavelo::BOND_STEREO_NONE);
}

inline void make_no_structure(tavelo::ReactionComponent* c)
{
    c->initialize(0, false);
}

// Fills the component by the builder, computes its InChI and AuxInfo, then
// drops the atom array: what is left is a component in string form.
template <typename Builder>
void make_string_form(tavelo::ReactionComponent* c, Builder build)
{
    build(c);
    c->inchi_string();
    inchi_Atom* const atoms = c->inchi_input().atom;
    c->clear_inchi_input();
    delete[] atoms;
}

using Builder = void (*)(tavelo::ReactionComponent*);

// Short names for the builders, for tables of reactions.
inline constexpr Builder CH4 = make_methane;
inline constexpr Builder O2 = make_oxygen;
inline constexpr Builder CO2 = make_carbon_dioxide;
inline constexpr Builder H2O = make_water;
inline constexpr Builder NONE = make_no_structure;

// A reaction's lists given by builders, in record form or in string form.
struct ReactionLayout {
    std::vector<Builder> reactants;
    std::vector<Builder> products;
    std::vector<Builder> agents;
};

inline void fill_reaction(tavelo::Reaction& reaction, const ReactionLayout& layout, bool string_form)
{
    const auto add = [&](const std::vector<Builder>& builders,
                         tavelo::ReactionComponent* (tavelo::Reaction::*add_to)()) {
        for (const Builder build : builders) {
            tavelo::ReactionComponent* c = (reaction.*add_to)();
            if (string_form)
                make_string_form(c, build);
            else
                build(c);
        }
    };
    add(layout.reactants, &tavelo::Reaction::add_reactant);
    add(layout.products, &tavelo::Reaction::add_product);
    add(layout.agents, &tavelo::Reaction::add_agent);
}

// The component's AuxInfo without its "AuxInfo=1/" prefix.
inline std::string auxinfo_body(tavelo::ReactionComponent* c)
{
    return c->inchi_auxinfo().substr(10);
}

} // namespace tavelo_test

#endif
