/*
 * Checks how a reaction becomes its identifier and its auxiliary information. Reactions are filled
 * from builder lists or split from an identifier text, then written out and compared with the full
 * expected text. The components of a group are sorted by their InChI text, the lesser of the
 * reactant and product groups is written first, and the direction mark records whether that
 * swapped them. The auxiliary information has to follow the same order, though it carries neither
 * direction nor counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/inchi_input.h"
#include "lib/reaction.h"
#include "lib/tavelo_error.h"
#include "molecules.h"
#include "parsers/tavelo_reader.h"

using namespace tavelo;
using namespace tavelo_test;

namespace {

// The layout lists reactants, products and agents in that order, as the reaction was entered and
// not as it is written.
struct IdentifierCase {
    const char* name;
    ReactionLayout layout;
    ReactionDirectionality direction;
    const char* identifier;
};

// For O2 giving CO2, "CO2/c2-1-3" sorts before "O2/c1-2", so the products come first and the mark
// is "/d-"; an equilibrium swaps too but keeps "/d=". An empty group sorts before a filled one.
// Components without structure appear only as counts after "/u", in the order the groups are
// written: with two among the reactants, one among the products and three agents, swapped groups
// give "/u1-2-3".
const std::vector<IdentifierCase>& identifier_cases()
{
    static const std::vector<IdentifierCase> cases = {
        {"empty", {}, DIRECTIONALITY_FORWARD, "Tavelo=0.03.1S//d+"},
        {"combustion",
         {{CH4, O2}, {CO2, H2O}, {}},
         DIRECTIONALITY_FORWARD,
         "Tavelo=0.03.1S/CH4/h1H4!O2/c1-2<>CO2/c2-1-3!H2O/h1H2/d+"},
        {"list order does not matter",
         {{O2, CH4}, {H2O, CO2}, {}},
         DIRECTIONALITY_FORWARD,
         "Tavelo=0.03.1S/CH4/h1H4!O2/c1-2<>CO2/c2-1-3!H2O/h1H2/d+"},
        {"products sort first", {{O2}, {CO2}, {}}, DIRECTIONALITY_FORWARD, "Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2/d-"},
        {"equilibrium swaps silently",
         {{O2}, {CO2}, {}},
         DIRECTIONALITY_EQUILIBRIUM,
         "Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2/d="},
        {"equilibrium in order",
         {{CO2}, {O2}, {}},
         DIRECTIONALITY_EQUILIBRIUM,
         "Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2/d="},
        {"one no-structure reactant", {{NONE}, {}, {}}, DIRECTIONALITY_FORWARD, "Tavelo=0.03.1S//d+/u1-0-0"},
        {"counts follow swapped groups",
         {{O2}, {NONE}, {}},
         DIRECTIONALITY_FORWARD,
         "Tavelo=0.03.1S/<>O2/c1-2/d-/u1-0-0"},
        {"agent after empty products",
         {{CH4}, {}, {O2}},
         DIRECTIONALITY_FORWARD,
         "Tavelo=0.03.1S/<>CH4/h1H4<>O2/c1-2/d-"},
        {"no-structure agent not written",
         {{CH4}, {CO2}, {NONE}},
         DIRECTIONALITY_FORWARD,
         "Tavelo=0.03.1S/CH4/h1H4<>CO2/c2-1-3/d+/u0-0-1"},
        {"agent only", {{}, {}, {O2}}, DIRECTIONALITY_FORWARD, "Tavelo=0.03.1S/<><>O2/c1-2/d+"},
        {"duplicates listed",
         {{O2, O2}, {CO2}, {}},
         DIRECTIONALITY_FORWARD,
         "Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2!O2/c1-2/d-"},
        {"prefix sorts first",
         {{CH4, O2}, {CH4}, {}},
         DIRECTIONALITY_FORWARD,
         "Tavelo=0.03.1S/CH4/h1H4<>CH4/h1H4!O2/c1-2/d-"},
        {"equal texts keep order", {{CH4}, {CH4}, {}}, DIRECTIONALITY_FORWARD, "Tavelo=0.03.1S/CH4/h1H4<>CH4/h1H4/d+"},
        {"mixed counts",
         {{NONE, NONE, H2O}, {NONE}, {NONE, NONE, NONE}},
         DIRECTIONALITY_FORWARD,
         "Tavelo=0.03.1S/<>H2O/h1H2/d-/u1-2-3"},
    };
    return cases;
}

// Gives the expected auxiliary information of one molecule from a reaction of its own, so the
// tests check order and separators without spelling out the library's text.
std::string aux(Builder build)
{
    Reaction scratch;
    ReactionComponent* c = scratch.add_reactant();
    build(c);
    return auxinfo_body(c);
}

} // namespace

TEST(Identifier, WorkedExamplesInRecordAndStringForm)
{
    // The string form has lost its atoms after its InChI was computed, so the second pass shows
    // that sorting and writing need only the stored texts.
    for (const bool string_form : {false, true}) {
        for (const IdentifierCase& test : identifier_cases()) {
            Reaction reaction;
            fill_reaction(reaction, test.layout, string_form);
            reaction.set_directionality(test.direction);
            EXPECT_EQ(reaction.tavelo_string(), test.identifier)
                << test.name << (string_form ? " (string form)" : " (record form)");
        }
    }
}

TEST(Identifier, AuxInfoFollowsTheIdentifiersGroups)
{
    struct AuxCase {
        const char* name;
        ReactionLayout layout;
        std::string auxinfo;
    };
    // Components without structure leave no trace here. Separators for empty groups are written
    // only when a later group has content, so a lone water agent follows "<><>".
    const std::vector<AuxCase> cases = {
        {"empty", {}, "TaveloAux=0.03.1/"},
        {"combustion",
         {{O2, CH4}, {H2O, CO2}, {}},
         "TaveloAux=0.03.1/" + aux(CH4) + "!" + aux(O2) + "<>" + aux(CO2) + "!" + aux(H2O)},
        {"swapped", {{O2}, {CO2}, {}}, "TaveloAux=0.03.1/" + aux(CO2) + "<>" + aux(O2)},
        {"no-structure only", {{NONE}, {}, {NONE}}, "TaveloAux=0.03.1/"},
        {"agent after empty groups", {{}, {NONE}, {H2O}}, "TaveloAux=0.03.1/<><>" + aux(H2O)},
    };
    for (const bool string_form : {false, true}) {
        for (const AuxCase& test : cases) {
            Reaction reaction;
            fill_reaction(reaction, test.layout, string_form);
            EXPECT_EQ(reaction.tavelo_auxinfo(), test.auxinfo) << test.name;
        }
    }
    // The other expectations are built with aux itself; this literal makes sure that it returns
    // real content.
    EXPECT_EQ(aux(CH4), "0/N:1/rA:1nC/rB:/rC:;");
}

// The order of equal texts holds only if the sort is stable. A long list is needed to see it,
// since common sort routines handle short ones by insertion, which keeps equal elements in order
// anyway.
TEST(Identifier, EqualInChIsKeepListOrderInLargeGroups)
{
    // 20 waters that differ only in their coordinates, hence in their AuxInfo,
    // mixed with methanes that sort before them.
    Reaction reaction;
    std::string expected_waters;
    std::string expected_inchis = "CH4/h1H4!CH4/h1H4!CH4/h1H4!CH4/h1H4";
    for (int i = 0; i < 24; ++i) {
        ReactionComponent* c = reaction.add_reactant();
        // Indices 5, 11, 17 and 23 become methane, which gives 4 methanes and 20 waters.
        if (i % 6 == 5) {
            make_methane(c);
            continue;
        }
        c->initialize(1, false);
        inchi_set_atom(c->inchi_input(), 0, "O", i + 1.0, 0, 0, 0, 0, 0);
        expected_waters += "!" + auxinfo_body(c);
        expected_inchis += "!H2O/h1H2";
    }
    make_methane(reaction.add_product());
    const std::string methane_aux = aux(CH4);
    const std::string identifier = reaction.tavelo_string();
    // The single methane product is a prefix of the longer reactant text, so it sorts first and
    // the mark is "/d-".
    EXPECT_EQ(identifier, "Tavelo=0.03.1S/CH4/h1H4<>" + expected_inchis + "/d-");
    const std::string auxinfo = reaction.tavelo_auxinfo();
    const std::string prefix = "TaveloAux=0.03.1/" + methane_aux + "<>";
    ASSERT_EQ(auxinfo.substr(0, prefix.size()), prefix);
    // The collected text starts with a "!" that its own first water does not need for the
    // comparison, so both sides leave it out and the tail is one character shorter.
    EXPECT_EQ(auxinfo.substr(auxinfo.size() - expected_waters.size() + 1), expected_waters.substr(1));
}

TEST(Identifier, UnknownDirectionFailsOnlyTheIdentifier)
{
    Reaction reaction;
    make_methane(reaction.add_reactant());
    // The cast makes a value that is none of the known directions.
    reaction.set_directionality(static_cast<ReactionDirectionality>(7));
    try {
        reaction.tavelo_string();
        ADD_FAILURE() << "no exception";
    } catch (const TaveloError& e) {
        EXPECT_EQ(std::string(e.what()), "Internal bug: Unexpected reaction direction value (7.");
    }
    // Group order comes from comparing texts and not from the direction, so this still works after
    // the failure. The empty product group goes first, hence the leading "<>".
    EXPECT_EQ(reaction.tavelo_auxinfo(), "TaveloAux=0.03.1/<>" + aux(CH4));
}

TEST(Identifier, StringFormWithoutAuxInfoNeverAsksTheLibrary)
{
    Reaction reaction;
    bool reversed = false;
    // The empty second argument means that the components get an InChI text but neither atoms nor
    // auxiliary information.
    TaveloReader().split_into_reaction("Tavelo=0.03.1S/CH4/h1H4!O2/c1-2/d+", "", reaction, &reversed);
    ASSERT_EQ(reaction.reactants().size(), 2u);
    for (ReactionComponent* c : reaction.reactants()) {
        EXPECT_EQ(c->inchi_input().atom, nullptr);
        EXPECT_EQ(c->inchi_auxinfo(), "");
    }
    // The mark is worked out afresh: the text read had "/d+", but the empty product group sorts
    // before the two reactants, so "/d-" is written.
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/<>CH4/h1H4!O2/c1-2/d-");
    EXPECT_EQ(reaction.tavelo_auxinfo(), "TaveloAux=0.03.1/<>/!/");
}

TEST(Identifier, TextsCompareAsUnsignedBytes)
{
    Reaction reaction;
    bool reversed = false;
    // Compared as signed characters, \xfe and \xff would be negative and sort before "z", which
    // would reverse the reactants, put the product first and turn the mark into "/d-".
    TaveloReader().split_into_reaction("Tavelo=0.03.1S/X\xff!Xz<>X\xfe/d+", "", reaction, &reversed);
    ASSERT_EQ(reaction.reactants().size(), 2u);
    // High bytes sort after every ASCII letter, in the group and between groups.
    EXPECT_EQ(reaction.tavelo_string(), "Tavelo=0.03.1S/Xz!X\xff<>X\xfe/d+");
}
