/*
 * Checks how InChI strings are split into layers and how a reaction becomes its long, short and
 * web keys. The layer tests feed text straight into InChILayers and compare the major text, the
 * minor text and the proton sum. The key tests build a Reaction, through keys_of or by hand, and
 * compare whole keys or single letters. Many expectations rest on one rule: reactants and products
 * are ordered by their InChI text, not by role, and the direction letter records which came first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/hashing.h"
#include "lib/inchi_input.h"
#include "lib/inchi_layers.h"
#include "lib/reaction.h"
#include "lib/tavelo_error.h"
#include "molecules.h"

using namespace tavelo;
using namespace tavelo_test;

namespace {

const std::string BUTENE = "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+";
const std::string AMMONIUM = "InChI=1S/H3N/h1H3/p+1";

// trans-2-butene as a zig-zag chain with the double bond in the middle.
void make_butene(ReactionComponent* c)
{
    c->initialize(4, false);
    // x grows by 1.3 while y alternates 0, 0.75, 0, 0.75, which puts the end carbons on opposite
    // sides of the middle bond. The bonds carry no stereo marks, so the /b4-3+ layer has to come
    // from these coordinates.
    for (int i = 0; i < 4; ++i)
        inchi_set_atom(c->inchi_input(), i, "C", 1.3 * i, (i % 2) * 0.75, 0, 0, 0, 0);
    inchi_add_bond(c->inchi_input(), 0, 1, INCHI_BOND_TYPE_SINGLE, BOND_STEREO_NONE);
    inchi_add_bond(c->inchi_input(), 1, 2, INCHI_BOND_TYPE_DOUBLE, BOND_STEREO_NONE);
    inchi_add_bond(c->inchi_input(), 2, 3, INCHI_BOND_TYPE_SINGLE, BOND_STEREO_NONE);
}

void make_ammonium(ReactionComponent* c)
{
    c->initialize(1, false);
    inchi_set_atom(c->inchi_input(), 0, "N", 0, 0, 0, 1, 0, 0);
}

// Order matters to callers: append joins components with '!' as they arrive and does not sort
// them, so swapping two InChIs gives other layers and another minor hash.
InChILayers layers_of(const std::vector<std::string>& inchis)
{
    InChILayers layers;
    for (const std::string& inchi : inchis)
        layers.append(inchi);
    return layers;
}

struct Keys {
    std::string long_key;
    std::string short_key;
    std::string web_key;
};

// Uses a fresh reaction per call, so no cached result carries over between cases. The layout lists
// reactants, products and agents in that order.
Keys keys_of(const ReactionLayout& layout, bool string_form, ReactionDirectionality direction = DIRECTIONALITY_FORWARD)
{
    Reaction reaction;
    fill_reaction(reaction, layout, string_form);
    reaction.set_directionality(direction);
    return {reaction.tavelo_long_key(), reaction.tavelo_short_key(), reaction.tavelo_web_key()};
}

// CH4 sorts before CO2, so the reactants form the first group and the direction letter after "SA-"
// is F. Single dashes separate the components of a group, double dashes the groups.
const std::string COMBUSTION_LONG =
    "Long-TaveloKey=SA-FUHFF-VNWKTOKETHGBQD-UHFFFAOYSA-N-MYMOFIZGZYHOMD-UHFFFAOYSA-N--"
    "CURLTUGMZLYLDI-UHFFFAOYSA-N-XLYOFNOQVPJJNP-UHFFFAOYSA-N";
// After SA-FUHFF come a ten-letter major hash per group, a five-letter minor block per group, and
// three letters counting the no-structure components per group, with Z for zero.
const std::string COMBUSTION_SHORT = "Short-TaveloKey=SA-FUHFF-VUKHJZZKOG-GIBBPEXQFD-UHFFFADPSC-NUHFF-NUHFF-NUHFF-ZZZ";
const std::string COMBUSTION_WEB = "Web-TaveloKey=SJRPXXNVOXMRSQWML-NUHFFFADPSCTJSA";

// The direction letter sits at index 18 of a long key, after the 15 characters of
// "Long-TaveloKey=" and "SA-", and at 19 of a short key, whose prefix is one longer. The index
// must lie inside the key, because operator[] does not check it.
std::string with_letter(std::string key, std::size_t at, char letter)
{
    key[at] = letter;
    return key;
}

} // namespace

TEST(InChILayers, SplitsMajorMinorAndProtons)
{
    struct Case {
        std::vector<std::string> inchis;
        const char* major;
        const char* minor;
        int protons;
    };
    // Formula, q, c and h layers form the major text, and a p layer met there goes to the proton
    // sum instead. From the first stereo layer on, the rest is minor text: in X/p-2/b1/c2/p+1/h3
    // the later p+1 stays as text and the sum remains -2. An empty layer between others is
    // dropped, so c1//h2 becomes c1/h2.
    const std::vector<Case> cases = {
        {{BUTENE, AMMONIUM}, "C4H8/c1-3-4-2/h3-4H,1-2H3!H3N/h1H3", "b4-3+!", 1},
        {{AMMONIUM, BUTENE}, "H3N/h1H3!C4H8/c1-3-4-2/h3-4H,1-2H3", "b4-3+", 1},
        {{"InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1"},
         "C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)",
         "t2-/m0/s1",
         0},
        {{"InChI=1S//"}, "/", "", 0},
        {{"InChI=1S/"}, "/", "", 0},
        {{"InChI=1S//", "InChI=1S/"}, "/!/", "", 0},
        {{""}, "", "", 0},
        {{"InChI=1S/X/q+1/c1//h2"}, "X/q+1/c1/h2", "", 0},
        {{"InChI=1S/X/p-2/b1/c2/p+1/h3"}, "X", "b1/c2/p+1/h3", -2},
        {{"InChI=1S/X/p+1", "InChI=1S/Y/p+2"}, "X!Y", "", 3},
    };
    for (const Case& test : cases) {
        const InChILayers layers = layers_of(test.inchis);
        const std::string label = test.inchis.front();
        EXPECT_EQ(layers.major(), test.major) << label;
        EXPECT_EQ(layers.minor(), test.minor) << label;
        EXPECT_EQ(layers.protons(), test.protons) << label;
    }

    // The minor text here is "b4-3+!", where the trailing '!' stands for ammonium's empty part.
    // With ammonium first no separator is written, and that one character changes the hash from
    // ODMDL to OSOPS. The leading O encodes the one added proton.
    const InChILayers both = layers_of({BUTENE, AMMONIUM});
    EXPECT_EQ(both.minor_hash(), "ODMDL");
    EXPECT_EQ(both.minor_hash_ext(), "ODMDLNCAYWDAO");
    EXPECT_EQ(hash10char(both.major()), "XSRKSDARON");
    EXPECT_EQ(layers_of({AMMONIUM, BUTENE}).minor_hash(), "OSOPS");
}

TEST(InChILayers, RejectsWhatIsNotAStandardInChI)
{
    // The messages pin the order of the checks: the slash at position 8, then the S at position 7,
    // then the version digit. InChI=2X/CH4 is therefore refused for its X and not for its 2.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"InChI=1/CH4/h1H4", "Invalid InChI string - no layers."},
        {"InChI=1SCH4", "Invalid InChI string - no layers."},
        {"InChI=1S", "Invalid InChI string - no layers."},
        {"InChI=1X/CH4", "Only standard InChIs are supported."},
        {"InChI=2S/CH4", "Only InChI version 1 supported."},
        {"InChI=2X/CH4", "Only standard InChIs are supported."},
        {"??????1S/CH4", ""},
    };
    for (const auto& [inchi, message] : cases) {
        InChILayers layers;
        if (message.empty()) {
            EXPECT_NO_THROW(layers.append(inchi)) << "positions 0 to 5 are not examined";
            continue;
        }
        try {
            layers.append(inchi);
            ADD_FAILURE() << "no exception for " << inchi;
        } catch (const TaveloError& e) {
            EXPECT_EQ(std::string(e.what()), message) << inchi;
        }
    }
    // A proton layer must hold one complete number that fits an int. The last two values lie one
    // past the upper and lower int limits.
    for (const char* bad :
         {"InChI=1S/X/p", "InChI=1S/X/p+1a", "InChI=1S/X/p 1 ", "InChI=1S/X/p+2147483648", "InChI=1S/X/p-2147483649"}) {
        InChILayers layers;
        EXPECT_THROW(layers.append(bad), BadConversion) << bad;
    }
}

TEST(InChILayers, ProtonLetters)
{
    using Protons = std::vector<std::string>;
    // The letter is N shifted by the proton sum, so -1 gives M and +1 gives O, down to B at -12
    // and up to Z at +12. Sums outside that range give A. The four counts of the last case add up
    // to 2, hence P, so the running sum must neither wrap nor stick at a limit.
    const std::vector<std::pair<Protons, char>> cases = {
        {{"-12"}, 'B'},
        {{"-13"}, 'A'},
        {{"+12"}, 'Z'},
        {{"+13"}, 'A'},
        {{"-1"}, 'M'},
        {{"+1"}, 'O'},
        {{"+20", "-20"}, 'N'},
        // Sums beyond what an int holds, and back again.
        {{"+2147483647", "+2147483647"}, 'A'},
        {{"-2147483648", "-2147483648"}, 'A'},
        {{"+2147483647", "+2147483647", "-2147483647", "-2147483645"}, 'P'},
    };
    for (const auto& [protons, letter] : cases) {
        InChILayers layers;
        for (const std::string& count : protons)
            layers.append("InChI=1S/X/p" + count);
        EXPECT_EQ(layers.minor_hash()[0], letter) << protons.front() << " x" << protons.size();
    }
    EXPECT_EQ(InChILayers().minor_hash(), "NUHFF");
    EXPECT_EQ(InChILayers().minor_hash_ext(), "NUHFFFADPSCTJ");
}

TEST(ReactionKeys, WorkedExamples)
{
    struct Case {
        const char* name;
        ReactionLayout layout;
        ReactionDirectionality direction;
        Keys keys; // an empty text is not checked
    };
    // No-structure components do not take part in ordering the groups. A lone no-structure
    // reactant ties with the empty products and keeps F, while a lone water reactant sorts after
    // them and gives B. In the long key, dashes hold the place of empty groups: a water agent
    // alone follows five of them, one before the first group and two before each later one.
    // Trailing empty groups write none.
    const std::vector<Case> cases = {
        {"empty",
         {},
         DIRECTIONALITY_FORWARD,
         {"Long-TaveloKey=SA-FUHFF", "Short-TaveloKey=SA-FUHFF-UHFFFADPSC-UHFFFADPSC-UHFFFADPSC-NUHFF-NUHFF-NUHFF-ZZZ",
          "Web-TaveloKey=UHFFFADPSCTJAUYIS-NUHFFFADPSCTJSA"}},
        {"combustion",
         {{CH4, O2}, {CO2, H2O}, {}},
         DIRECTIONALITY_FORWARD,
         {COMBUSTION_LONG, COMBUSTION_SHORT, COMBUSTION_WEB}},
        {"combustion equilibrium",
         {{CH4, O2}, {CO2, H2O}, {}},
         DIRECTIONALITY_EQUILIBRIUM,
         {with_letter(COMBUSTION_LONG, 18, 'E'), with_letter(COMBUSTION_SHORT, 19, 'E'), COMBUSTION_WEB}},
        {"combustion reversed",
         {{H2O, CO2}, {O2, CH4}, {}},
         DIRECTIONALITY_FORWARD,
         {with_letter(COMBUSTION_LONG, 18, 'B'), with_letter(COMBUSTION_SHORT, 19, 'B'), COMBUSTION_WEB}},
        {"combustion reversed equilibrium",
         {{H2O, CO2}, {O2, CH4}, {}},
         DIRECTIONALITY_EQUILIBRIUM,
         {with_letter(COMBUSTION_LONG, 18, 'E'), with_letter(COMBUSTION_SHORT, 19, 'E'), COMBUSTION_WEB}},
        {"combustion with no-structure agent",
         {{CH4, O2}, {CO2, H2O}, {NONE}},
         DIRECTIONALITY_FORWARD,
         {COMBUSTION_LONG + "--MOSFIJXAXDLOML-UHFFFAOYSA-N",
          "Short-TaveloKey=SA-FUHFF-VUKHJZZKOG-GIBBPEXQFD-UHFFFADPSC-NUHFF-NUHFF-NUHFF-ZZA",
          "Web-TaveloKey=CYUHCMPQNXHCFUPHA-NUHFFFADPSCTJSA"}},
        {"no-structure reactant, water agent",
         {{NONE}, {}, {H2O}},
         DIRECTIONALITY_FORWARD,
         {"Long-TaveloKey=SA-FUHFF-MOSFIJXAXDLOML-UHFFFAOYSA-N----XLYOFNOQVPJJNP-UHFFFAOYSA-N",
          "Short-TaveloKey=SA-FUHFF-UHFFFADPSC-UHFFFADPSC-XLYOFNOQVP-NUHFF-NUHFF-NUHFF-AZZ", ""}},
        {"water agent only",
         {{}, {}, {H2O}},
         DIRECTIONALITY_FORWARD,
         {"Long-TaveloKey=SA-FUHFF-----XLYOFNOQVPJJNP-UHFFFAOYSA-N", "", ""}},
        {"water reactant only",
         {{H2O}, {}, {}},
         DIRECTIONALITY_FORWARD,
         {"Long-TaveloKey=SA-BUHFF---XLYOFNOQVPJJNP-UHFFFAOYSA-N",
          "Short-TaveloKey=SA-BUHFF-UHFFFADPSC-XLYOFNOQVP-UHFFFADPSC-NUHFF-NUHFF-NUHFF-ZZZ", ""}},
        {"no-structure reactant only",
         {{NONE}, {}, {}},
         DIRECTIONALITY_FORWARD,
         {"Long-TaveloKey=SA-FUHFF-MOSFIJXAXDLOML-UHFFFAOYSA-N",
          "Short-TaveloKey=SA-FUHFF-UHFFFADPSC-UHFFFADPSC-UHFFFADPSC-NUHFF-NUHFF-NUHFF-AZZ",
          "Web-TaveloKey=MOSFIJXAXDLOMLMKR-NUHFFFADPSCTJSA"}},
        {"two no-structure products and water",
         {{H2O}, {NONE, NONE}, {}},
         DIRECTIONALITY_FORWARD,
         {"Long-TaveloKey=SA-BUHFF-MOSFIJXAXDLOML-UHFFFAOYSA-N-MOSFIJXAXDLOML-UHFFFAOYSA-N--"
          "XLYOFNOQVPJJNP-UHFFFAOYSA-N",
          "Short-TaveloKey=SA-BUHFF-UHFFFADPSC-XLYOFNOQVP-UHFFFADPSC-NUHFF-NUHFF-NUHFF-BZZ", ""}},
        {"water and no-structure reactant",
         {{NONE, H2O}, {CH4}, {}},
         DIRECTIONALITY_FORWARD,
         {"Long-TaveloKey=SA-BUHFF-VNWKTOKETHGBQD-UHFFFAOYSA-N--"
          "XLYOFNOQVPJJNP-UHFFFAOYSA-N-MOSFIJXAXDLOML-UHFFFAOYSA-N",
          "", ""}},
    };
    for (const bool string_form : {false, true}) {
        for (const Case& test : cases) {
            const Keys keys = keys_of(test.layout, string_form, test.direction);
            const std::string label = std::string(test.name) + (string_form ? " (string form)" : "");
            if (!test.keys.long_key.empty()) {
                EXPECT_EQ(keys.long_key, test.keys.long_key) << label;
            }
            if (!test.keys.short_key.empty()) {
                EXPECT_EQ(keys.short_key, test.keys.short_key) << label;
            }
            if (!test.keys.web_key.empty()) {
                EXPECT_EQ(keys.web_key, test.keys.web_key) << label;
            }
            // The lengths are checked even where the expected text is blank. 79 is 16 for the
            // prefix, 8 for "SA-FUHFF", 33 for three major blocks with their dashes, 18 for three
            // minor blocks and 4 for the count letters.
            EXPECT_EQ(keys.short_key.size(), 79u) << label;
            EXPECT_EQ(keys.web_key.size(), 47u) << label;
        }
    }
    EXPECT_EQ(COMBUSTION_LONG.size(), 136u);
}

TEST(ReactionKeys, MinorLayersAndProtonsOfRealMolecules)
{
    Reaction reaction;
    // Ammonium is added first, yet the expected hashes are those of butene followed by ammonium: a
    // group is sorted by InChI before its layers are joined.
    ReactionComponent* ammonium = reaction.add_reactant();
    make_ammonium(ammonium);
    ReactionComponent* butene = reaction.add_reactant();
    make_butene(butene);
    ASSERT_EQ(butene->inchi_string(), BUTENE);
    ASSERT_EQ(ammonium->inchi_string(), AMMONIUM);

    // Reactants sort after the empty products, so they take position 1.
    EXPECT_EQ(reaction.tavelo_short_key(),
              "Short-TaveloKey=SA-BUHFF-UHFFFADPSC-XSRKSDARON-UHFFFADPSC-NUHFF-ODMDL-NUHFF-ZZZ");
    EXPECT_EQ(reaction.tavelo_web_key(),
              "Web-TaveloKey=" + hash17char("C4H8/c1-3-4-2/h3-4H,1-2H3!H3N/h1H3") + "-ODMDLNCAYWDAOSA");
}

TEST(ReactionKeys, DuplicatesCountInGroupsButOnceInTheWebKey)
{
    const Keys twice = keys_of({{O2, O2}, {CO2}, {}}, false);
    const Keys once = keys_of({{O2}, {CO2}, {}}, false);
    EXPECT_EQ(twice.long_key,
              "Long-TaveloKey=SA-BUHFF-CURLTUGMZLYLDI-UHFFFAOYSA-N--"
              "MYMOFIZGZYHOMD-UHFFFAOYSA-N-MYMOFIZGZYHOMD-UHFFFAOYSA-N");
    EXPECT_EQ(twice.short_key,
              "Short-TaveloKey=SA-BUHFF-" + hash10char("CO2/c2-1-3") + "-" + hash10char("O2/c1-2!O2/c1-2") +
                  "-UHFFFADPSC-NUHFF-NUHFF-NUHFF-ZZZ");
    EXPECT_NE(twice.short_key, once.short_key);
    // The web key drops repeated components before hashing, while the short key hashes the joined
    // text O2/c1-2!O2/c1-2 and so tells the two reactions apart.
    EXPECT_EQ(twice.web_key, once.web_key);
    EXPECT_EQ(once.web_key, "Web-TaveloKey=" + hash17char("CO2/c2-1-3!O2/c1-2") + "-NUHFFFADPSCTJSA");
    // Roles do not matter to the web key either.
    EXPECT_EQ(keys_of({{}, {}, {CO2, O2}}, false).web_key, once.web_key);
}

TEST(ReactionKeys, NoStructureCountLetters)
{
    // One component gives A and 24 give X. 25 and 100 share Y, because Z is taken by zero.
    const std::vector<std::pair<int, char>> cases = {
        {0, 'Z'}, {1, 'A'}, {2, 'B'}, {24, 'X'}, {25, 'Y'}, {100, 'Y'},
    };
    for (const auto& [count, letter] : cases) {
        Reaction reaction;
        for (int i = 0; i < count; ++i)
            make_no_structure(reaction.add_agent());
        // The count letters are the last three of the 79 characters, hence index 76. Agents are
        // the third group, so their letter comes last.
        EXPECT_EQ(reaction.tavelo_short_key().substr(76), std::string("ZZ") + letter) << count;
    }
}

TEST(ReactionKeys, UnknownDirectionFailsLongAndShortKeysOnly)
{
    Reaction reaction;
    make_water(reaction.add_reactant());
    const std::string web_key = reaction.tavelo_web_key();
    reaction.set_directionality(static_cast<ReactionDirectionality>(-3));
    for (const auto builder : {&Reaction::tavelo_long_key, &Reaction::tavelo_short_key}) {
        try {
            (reaction.*builder)();
            ADD_FAILURE() << "no exception";
        } catch (const TaveloError& e) {
            EXPECT_EQ(std::string(e.what()), "Internal bug: Unexpected reaction direction value (-3.");
        }
    }
    // The web key contains no direction, so the value that makes the other two builders throw
    // leaves it unchanged.
    EXPECT_EQ(reaction.tavelo_web_key(), web_key);
}
