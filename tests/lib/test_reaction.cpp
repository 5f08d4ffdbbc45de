/*
 * Checks when a Reaction recomputes its cached data and when it reuses them. An output request
 * makes each component compute and store its InChI, and the reaction keeps the sorted groups built
 * from these. Adding a component or deleting an agent makes the groups stale. Refilling a
 * component does not, and its stored InChI lasts until reset_inchi_string. Several tests tell
 * reuse from a rebuild by planting an element the InChI library rejects, so that a new library
 * call throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lib/inchi_generator.h"
#include "lib/reaction.h"
#include "molecules.h"

using namespace tavelo;
using namespace tavelo_test;

namespace {

// Refills the component with an element the InChI library rejects, and
// forgets its InChI: any later InChI request for it fails.
void poison(ReactionComponent* c)
{
    single_atom(c, "Qq");
    c->reset_inchi_string();
}

} // namespace

TEST(Reaction, NewReactionIsEmpty)
{
    Reaction reaction;
    EXPECT_TRUE(reaction.empty());
    EXPECT_EQ(reaction.directionality(), DIRECTIONALITY_FORWARD);
    EXPECT_EQ(reaction.num_output_groups(false), 1);
    EXPECT_EQ(reaction.num_output_groups(true), 1);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(reaction.nostructure_count(g), 0) << g;
    EXPECT_EQ(reaction.num_output_groups(true), 1);
}

TEST(Reaction, NostructureCountRejectsGroupOutsideRange)
{
    Reaction reaction;
    for (const int g : {-1, 3}) {
        try {
            reaction.nostructure_count(g);
            ADD_FAILURE() << "no exception for " << g;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "Group index out of range (" + std::to_string(g) + "). Must be 0..2.");
        }
    }
}

TEST(Reaction, StructureAndNoStructureComponents)
{
    Reaction reaction;
    ReactionComponent* none = reaction.add_reactant();
    make_no_structure(none);
    EXPECT_TRUE(none->is_no_structure());

    ReactionComponent* unset = reaction.add_reactant();
    unset->initialize(3, true);
    EXPECT_FALSE(unset->is_no_structure()) << "atoms not yet set still count";

    ReactionComponent* blank = reaction.add_reactant();
    EXPECT_FALSE(blank->is_no_structure()) << "neither atoms nor InChI";

    ReactionComponent* string_none = reaction.add_product();
    // In string form there are no atoms to look at, so is_no_structure has to decide from the
    // InChI, here InChI=1S//.
    make_string_form(string_none, make_no_structure);
    EXPECT_EQ(string_none->inchi_input().atom, nullptr);
    EXPECT_EQ(string_none->inchi_string(), "InChI=1S//");
    EXPECT_TRUE(string_none->is_no_structure());

    ReactionComponent* string_water = reaction.add_product();
    make_string_form(string_water, make_water);
    EXPECT_FALSE(string_water->is_no_structure());
}

TEST(Reaction, BlankComponentHandsTheEmptyRecordToTheLibrary)
{
    Reaction reaction;
    reaction.add_reactant();
    // The blank component is neither skipped nor written as a no-structure, so the request fails
    // as a whole.
    EXPECT_THROW(reaction.tavelo_string(), InChIGeneratorError);
}

TEST(Reaction, DeletingTheMiddleAgentKeepsTheOthersInOrder)
{
    Reaction reaction;
    ReactionComponent* first = reaction.add_agent();
    make_water(first);
    ReactionComponent* middle = reaction.add_agent();
    make_oxygen(middle);
    ReactionComponent* last = reaction.add_agent();
    make_methane(last);
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/<><>CH4/h1H4!H2O/h1H2!O2/c1-2/d+");

    reaction.delete_agent(middle);
    // agents() keeps the order of adding, while the identifier sorts by InChI: water was added
    // first, but CH4 is written first.
    EXPECT_EQ(reaction.agents(), (ComponentList {first, last}));
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/<><>CH4/h1H4!H2O/h1H2/d+");
}

TEST(Reaction, DeletingAnythingButAnAgentChangesNothing)
{
    Reaction other;
    ReactionComponent* foreign = other.add_agent();
    make_water(foreign);

    Reaction reaction;
    ReactionComponent* reactant = reaction.add_reactant();
    make_methane(reactant);
    ReactionComponent* product = reaction.add_product();
    make_water(product);
    const std::string identifier = reaction.tavelo_string();

    // A rebuild of the cache would now fail on the reactant.
    poison(reactant);
    for (ReactionComponent* c : {reactant, product, foreign, static_cast<ReactionComponent*>(nullptr)})
        reaction.delete_agent(c);
    EXPECT_EQ(reaction.reactants(), ComponentList {reactant});
    EXPECT_EQ(reaction.products(), ComponentList {product});
    EXPECT_EQ(other.agents(), ComponentList {foreign});
    EXPECT_EQ(reaction.tavelo_string(), identifier) << "the cache stayed current";

    // The reactant is still poisoned and the new agent is blank, so a rebuild has to throw.
    // Getting the old text back would mean that the cache was still taken as current.
    reaction.add_agent();
    EXPECT_THROW(reaction.tavelo_string(), InChIGeneratorError) << "adding made it stale";
}

TEST(Reaction, ProductAddedAfterARequestShowsInTheNextOne)
{
    Reaction reaction;
    make_methane(reaction.add_reactant());
    // Without products the empty group sorts first, which gives d-. Once CO2 is added, CH4 sorts
    // before it, the reactants lead and the sign becomes d+.
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/<>CH4/h1H4/d-");
    make_carbon_dioxide(reaction.add_product());
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/CH4/h1H4<>CO2/c2-1-3/d+");
}

TEST(Reaction, DirectionIsReadAtEveryRequest)
{
    Reaction reaction;
    make_oxygen(reaction.add_reactant());
    make_carbon_dioxide(reaction.add_product());
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2/d-");
    // No component changes here, so the new sign must appear without the groups having become
    // stale. Forward reads d- because the product CO2 sorts before the reactant O2.
    reaction.set_directionality(DIRECTIONALITY_EQUILIBRIUM);
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2/d=");
    reaction.set_directionality(DIRECTIONALITY_FORWARD);
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2/d-");
}

TEST(Reaction, RefilledComponentKeepsItsFirstInChI)
{
    Reaction reaction;
    ReactionComponent* reactant = reaction.add_reactant();
    make_methane(reactant);
    make_water(reaction.add_product());
    const std::string identifier = reaction.tavelo_string();
    EXPECT_EQ(identifier, "Tavelo=0.03.1S/CH4/h1H4<>H2O/h1H2/d+");

    make_oxygen(reactant);
    EXPECT_EQ(reaction.tavelo_string(), identifier);
    // Even a rebuilt cache reads the component's stored InChI.
    make_water(reaction.add_product());
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/CH4/h1H4<>H2O/h1H2!H2O/h1H2/d+");
    // Only a reset makes it read the record again.
    reactant->reset_inchi_string();
    make_water(reaction.add_product());
    // H2O sorts before O2, so replacing the reactant's CH4 also swaps the groups and turns d+ into
    // d-.
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/H2O/h1H2!H2O/h1H2!H2O/h1H2<>O2/c1-2/d-");
}

TEST(Reaction, EveryInChIIsComputedOnceForAllOutputs)
{
    Reaction reaction;
    make_methane(reaction.add_reactant());
    make_oxygen(reaction.add_reactant());
    make_carbon_dioxide(reaction.add_product());
    make_water(reaction.add_product());
    make_no_structure(reaction.add_agent());

    // A braced list is evaluated from left to right, so tavelo_string triggers the InChI
    // computation and the other four outputs build on its results.
    const std::string outputs[5] = {reaction.tavelo_string(), reaction.tavelo_auxinfo(), reaction.tavelo_long_key(),
                                    reaction.tavelo_short_key(), reaction.tavelo_web_key()};

    // Break every record in place: a second library call for any component
    // would now fail or answer differently.
    for (const ComponentList* list : {&reaction.reactants(), &reaction.products(), &reaction.agents()}) {
        for (ReactionComponent* c : *list) {
            // The reference is needed to change the record inside the component. Neither
            // initialize nor reset_inchi_string is called, so the stored InChIs stay in place.
            tagINCHI_Input& input = c->inchi_input();
            for (int i = 0; i < input.num_atoms; ++i)
                inchi_set_atom(input, i, "Qq", 0, 0, 0, 0, 0, 0);
        }
    }
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(reaction.tavelo_string(), outputs[0]);
        EXPECT_EQ(reaction.tavelo_auxinfo(), outputs[1]);
        EXPECT_EQ(reaction.tavelo_long_key(), outputs[2]);
        EXPECT_EQ(reaction.tavelo_short_key(), outputs[3]);
        EXPECT_EQ(reaction.tavelo_web_key(), outputs[4]);
    }
}

TEST(Reaction, FailedRequestLeavesTheCacheStale)
{
    Reaction reaction;
    ReactionComponent* water = reaction.add_reactant();
    make_water(water);
    ReactionComponent* bad = reaction.add_product();
    single_atom(bad, "Qq");
    EXPECT_THROW(reaction.tavelo_string(), InChIGeneratorError);
    // The second request has to fail as well: a build that broke off must not leave partly filled
    // groups that a later call takes as complete.
    EXPECT_THROW(reaction.tavelo_long_key(), InChIGeneratorError);
    EXPECT_EQ(water->inchi_string(), WATER) << "computed before the failure, kept";

    // No reset is needed, because the failure left no InChI stored for this component. Nothing is
    // added either, so the next request succeeds only if the failed build left the cache stale.
    make_methane(bad);
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/CH4/h1H4<>H2O/h1H2/d-");
}

TEST(Reaction, DeletedNoStructureAgentCountsUntilTheNextRequest)
{
    Reaction reaction;
    ReactionComponent* agent = reaction.add_agent();
    make_no_structure(agent);
    EXPECT_EQ(reaction.nostructure_count(2), 1);
    EXPECT_EQ(reaction.num_output_groups(false), 1);
    // The number of output groups runs up to the last non-empty group and is at least 1. The agent
    // belongs to the third group, so the result is 3 with no-structures included and 1 without
    // them.
    EXPECT_EQ(reaction.num_output_groups(true), 3);

    reaction.delete_agent(agent);
    EXPECT_TRUE(reaction.agents().empty());
    EXPECT_FALSE(reaction.empty()) << "the stored count is not recomputed";
    // This request recomputes the groups and the stored count, which is why empty() answers true
    // only afterwards.
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S//d+");
    EXPECT_TRUE(reaction.empty());
}
