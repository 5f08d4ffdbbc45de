/*
 * Feeds identifier and AuxInfo texts to TaveloReader and compares the Reaction it fills with
 * literal expectations. Most tests loop over a table: read() fills a Reaction, inchis() and
 * auxinfos() flatten its lists into strings, and message_of() turns a thrown exception into text
 * that a table can hold. Each read needs a Reaction of its own, because the reader refuses one
 * that already has components. The failure tests also fix how far a read gets before it throws,
 * since nothing is rolled back. The last test turns the Reaction back into text and expects its
 * input again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lib/reaction.h"
#include "lib/tavelo_error.h"
#include "parsers/tavelo_reader.h"

using namespace tavelo;

namespace {

using Texts = std::vector<std::string>;

// The prefix "InChI=1S/" followed by the piece "/". An empty piece gives the prefix alone, one
// slash shorter, and the tables below keep the two apart.
const std::string NS = "InChI=1S//";

Texts inchis(const ComponentList& list)
{
    Texts texts;
    for (ReactionComponent* component : list)
        texts.push_back(component->inchi_string());
    return texts;
}

// Safe on string-form components: their InChI string is never empty, so
// the library is not asked.
Texts auxinfos(const ComponentList& list)
{
    Texts texts;
    for (ReactionComponent* component : list)
        texts.push_back(component->inchi_auxinfo());
    return texts;
}

// The defaults stand for a caller without an AuxInfo line and without interest in the reversed
// flag. A new reader is made for each call, so no reader state passes from one case to the next.
void read(Reaction& reaction, const std::string& identifier, const std::string& auxinfo = "", bool* reversed = nullptr)
{
    TaveloReader().split_into_reaction(identifier, auxinfo, reaction, reversed);
}

// Names the expected type E. Another standard exception comes back with a prefix, so a right
// message on the wrong type still fails the comparison. The handler for E has to come first, or
// the general one would take everything. The Reaction belongs to the caller, who can inspect what
// a failed read left in it.
template <typename E>
std::string message_of(const std::string& identifier, const std::string& auxinfo, Reaction& reaction)
{
    try {
        read(reaction, identifier, auxinfo);
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("<other exception> ") + e.what();
    }
    return "<no exception>";
}

} // namespace

TEST(TaveloReader, ReadsGroupsDirectionAndCounts)
{
    struct Case {
        std::string identifier;
        Texts reactants, products, agents;
        ReactionDirectionality direction;
        bool reversed;
    };
    const auto F = DIRECTIONALITY_FORWARD;
    const auto E = DIRECTIONALITY_EQUILIBRIUM;
    // Expected lists are by role, after the direction is applied. In P<>R/d-/u1-2-3 the first
    // group P becomes the product and R the reactant; the counts follow the same text order, so
    // one no-structure component joins P, two join R and three become agents. The two tags at the
    // end may come in either order.
    const std::vector<Case> cases = {
        {"Tavelo=0.03.1S//d+", {}, {}, {}, F, false},
        {"Tavelo=0.03.1S//d+/u1-0-0", {NS}, {}, {}, F, false},
        {"Tavelo=0.03.1S/<>X/d-", {"InChI=1S/X"}, {}, {}, F, true},
        // Counts are in output order: on a reversed identifier the first is the products'.
        {"Tavelo=0.03.1S/<>X/d-/u0-2-0", {"InChI=1S/X", NS, NS}, {}, {}, F, true},
        {"Tavelo=0.03.1S/P<>R/d-/u1-2-3", {"InChI=1S/R", NS, NS}, {"InChI=1S/P", NS}, {NS, NS, NS}, F, true},
        {"Tavelo=0.03.1S/A!B<>C<>D/d+/u1-0-0",
         {"InChI=1S/A", "InChI=1S/B", NS},
         {"InChI=1S/C"},
         {"InChI=1S/D"},
         F,
         false},
        {"Tavelo=0.03.1S/A!B<>C<>D/u1-0-0/d+",
         {"InChI=1S/A", "InChI=1S/B", NS},
         {"InChI=1S/C"},
         {"InChI=1S/D"},
         F,
         false},
        {"Tavelo=0.03.1S/A<>B/d=", {"InChI=1S/A"}, {"InChI=1S/B"}, {}, E, false},
        // A layer that is not last stays in the group text.
        {"Tavelo=0.03.1S/A/d+/u1-0-0/d-", {}, {"InChI=1S/A/d+", NS}, {}, F, true},
        // Text after the direction character is ignored, blanks included.
        {"Tavelo=0.03.1S/A<>B/d+junk", {"InChI=1S/A"}, {"InChI=1S/B"}, {}, F, false},
        {"Tavelo=0.03.1S/A<>B/d+ ", {"InChI=1S/A"}, {"InChI=1S/B"}, {}, F, false},
        // Empty pieces count; a piece "/" is a no-structure component.
        {"Tavelo=0.03.1S/A!!B/d+", {"InChI=1S/A", "InChI=1S/", "InChI=1S/B"}, {}, {}, F, false},
        {"Tavelo=0.03.1S/!<>/!B/d+", {"InChI=1S/", "InChI=1S/"}, {NS, "InChI=1S/B"}, {}, F, false},
        // Only the first two delimiters split; the rest belongs to the agents.
        {"Tavelo=0.03.1S/A<>B<>C<>D/d+", {"InChI=1S/A"}, {"InChI=1S/B"}, {"InChI=1S/C<>D"}, F, false},
        {"Tavelo=0.03.1S/A/d+/u0-0-0", {"InChI=1S/A"}, {}, {}, F, false},
        {"Tavelo=0.03.1S/A/d+/u+1- 1-0", {"InChI=1S/A", NS}, {NS}, {}, F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        Reaction reaction;
        reaction.set_directionality(c.direction == F ? E : F); // the reader must set it
        // Starts as the opposite of the expected value, so a reader that leaves the flag untouched
        // fails the case.
        bool reversed = !c.reversed;
        read(reaction, c.identifier, "", &reversed);
        EXPECT_EQ(inchis(reaction.reactants()), c.reactants);
        EXPECT_EQ(inchis(reaction.products()), c.products);
        EXPECT_EQ(inchis(reaction.agents()), c.agents);
        EXPECT_EQ(reaction.directionality(), c.direction);
        EXPECT_EQ(reversed, c.reversed);
        // Without an AuxInfo argument even no-structure components have an empty string here; they
        // get "AuxInfo=1//" only when some AuxInfo is given.
        for (const ComponentList* list : {&reaction.reactants(), &reaction.products(), &reaction.agents()})
            EXPECT_EQ(auxinfos(*list), Texts(list->size(), ""));
    }
}

TEST(TaveloReader, StoredCountsMakeTheReactionNonEmpty)
{
    // A negative middle count creates nothing, yet the stored counts are the
    // ones read until the cache is rebuilt.
    Reaction reaction;
    // The count text is cut at its first and last hyphen, so "0--1-0" gives 0, -1 and 0.
    read(reaction, "Tavelo=0.03.1S//d+/u0--1-0");
    EXPECT_TRUE(reaction.reactants().empty() && reaction.products().empty() && reaction.agents().empty());
    EXPECT_FALSE(reaction.empty());
    // This query has to stand between the two empty() checks: it recounts from the components and
    // so drops the stored -1. The check before it shows that empty() alone does not recount.
    EXPECT_EQ(reaction.nostructure_count(1), 0);
    EXPECT_TRUE(reaction.empty());
}

TEST(TaveloReader, AuxInfoGoesToTheComponentsOfItsGroup)
{
    struct Case {
        std::string identifier, auxinfo;
        Texts reactants, products, agents;
    };
    const std::string A = "AuxInfo=1/";
    // AuxInfo follows the text order of the identifier, so with /d- its first group belongs to the
    // products. The header is a fixed 17 characters, the length of "TaveloAux=0.03.1/". That is
    // why seventeen X serve as well, and why a "<>" inside the header does not start a new group.
    const std::vector<Case> cases = {
        // A piece "/" marks a component written without AuxInfo: it stays without.
        {"Tavelo=0.03.1S/A!B<>C/d+", "TaveloAux=0.03.1/1/a!/<>1/c", {A + "1/a", ""}, {A + "1/c"}, {}},
        {"Tavelo=0.03.1S/C<>A/d-", "TaveloAux=0.03.1/c<>a", {A + "a"}, {A + "c"}, {}},
        {"Tavelo=0.03.1S/A<>B/d=", "TaveloAux=0.03.1/a<>b", {A + "a"}, {A + "b"}, {}},
        // Fewer groups or pieces leave the rest without AuxInfo.
        {"Tavelo=0.03.1S/A!B<>C<>D/d+", "TaveloAux=0.03.1/a", {A + "a", ""}, {""}, {""}},
        {"Tavelo=0.03.1S/A<>B<>C/d+", "TaveloAux=0.03.1/<><>c", {""}, {""}, {A + "c"}},
        // The header is skipped unread.
        {"Tavelo=0.03.1S/A/d+", std::string(17, 'X') + "a", {A + "a"}, {}, {}},
        {"Tavelo=0.03.1S/A/d+", "TaveloAux<>.03.1/a", {A + "a"}, {}, {}},
        {"Tavelo=0.03.1S/A/d+", "TaveloAux=0.03.1/", {""}, {}, {}},
        // No-structure components get the empty AuxInfo when any AuxInfo is given.
        {"Tavelo=0.03.1S/A/d+/u1-0-1", "TaveloAux=0.03.1/a", {A + "a", A + "/"}, {}, {A + "/"}},
        {"Tavelo=0.03.1S/<>A/d-/u1-0-0", "TaveloAux=0.03.1/<>a", {A + "a"}, {A + "/"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier + " " + c.auxinfo);
        Reaction reaction;
        read(reaction, c.identifier, c.auxinfo);
        EXPECT_EQ(auxinfos(reaction.reactants()), c.reactants);
        EXPECT_EQ(auxinfos(reaction.products()), c.products);
        EXPECT_EQ(auxinfos(reaction.agents()), c.agents);
    }
}

TEST(TaveloReader, FailuresCarryExactMessages)
{
    struct Case {
        std::string identifier, auxinfo, message;
    };
    const std::string header = "Invalid or incompatible Tavelo header.";
    const std::string missing = "Missing direction layer in Tavelo input string.";
    const std::string unknown = "Unknown direction character in Tavelo input string.";
    // AuxInfo pieces are counted against the components of their group, and an empty piece counts
    // too: "<>b!" has two pieces for the single product B. The group is named by its place in the
    // text and by its role, so for "<>A/d-" the piece "x" is one too many in the first group, the
    // products. 2000000000 still fits an int and meets the limit check; a larger number fails
    // earlier, in the conversion below.
    const std::vector<Case> reader_errors = {
        {"", "", header},
        {"Tavelo=0.03.1S", "", header},
        {"Tavelo=0.02.1S/A/d+", "", header},
        {"tavelo=0.03.1S/A/d+", "", header},
        {"Tavelo=0.03.1S/A/u1-0-0/u1-0-0", "", "Duplicate No-Structure tag in Tavelo input string."},
        {"Tavelo=0.03.1S/A/d+/u1-0-0/u1-0-0", "", "Duplicate No-Structure tag in Tavelo input string."},
        {"Tavelo=0.03.1S/A/d+/d+", "", "Duplicate direction tag in Tavelo input string."},
        // Without a direction the groups cannot be told apart: nothing is guessed.
        {"Tavelo=0.03.1S/CH4/h1H4<>H2O/h1H2", "", missing},
        {"Tavelo=0.03.1S/A<>B<>C", "TaveloAux=0.03.1/a<>b<>c", missing},
        {"Tavelo=0.03.1S/", "", missing},
        {"Tavelo=0.03.1S/A<>B/u1-0-0", "", missing},
        {"Tavelo=0.03.1S/A/d+/", "", missing},
        {"Tavelo=0.03.1S/A/d+/x", "", missing},
        {"Tavelo=0.03.1S/A/D+", "", missing},
        {"Tavelo=0.03.1S/A<>B/dx", "", unknown},
        {"Tavelo=0.03.1S/A<>B<>C/dx/u1-1-1", "", unknown},
        {"Tavelo=0.03.1S/A<>B/d +", "", unknown},
        {"Tavelo=0.03.1S/A/d+", "TaveloAux=0.03.1/a!b",
         "TaveloAux contains too many elements in the first group (reactants)."},
        {"Tavelo=0.03.1S/A<>B/d+", "TaveloAux=0.03.1/<>b!",
         "TaveloAux contains too many elements in the second group (products)."},
        {"Tavelo=0.03.1S/<>A/d-", "TaveloAux=0.03.1/x",
         "TaveloAux contains too many elements in the first group (products)."},
        {"Tavelo=0.03.1S/B<>A/d-", "TaveloAux=0.03.1/b<>a!a",
         "TaveloAux contains too many elements in the second group (reactants)."},
        {"Tavelo=0.03.1S/A<>B<>C/d+", "TaveloAux=0.03.1/a<>b<>c!!",
         "TaveloAux contains too many elements in the third group (agents)."},
        {"Tavelo=0.03.1S/A/d+/u1-0", "", "Invalid No-Structure count format in '1-0'."},
        {"Tavelo=0.03.1S/A/d+/u1", "", "Invalid No-Structure count format in '1'."},
        {"Tavelo=0.03.1S/A/d+/u", "", "Invalid No-Structure count format in ''."},
        {"Tavelo=0.03.1S/A/d+/u2000000000-0-0", "",
         "No-Structure count 2000000000 in Tavelo input string is above the limit of 10000."},
        {"Tavelo=0.03.1S/A/d+/u0-0-10001", "",
         "No-Structure count 10001 in Tavelo input string is above the limit of 10000."},
    };
    for (const Case& c : reader_errors) {
        Reaction reaction;
        EXPECT_EQ(message_of<TaveloReaderError>(c.identifier, c.auxinfo, reaction), c.message) << c.identifier;
    }

    // These errors leave the reader as BadConversion, not as its own error type. A blank or sign
    // before a number is accepted, as "u+1- 1-0" above shows, but text after it is not: the last
    // count of "1-0-0 " is "0 ". 99999999999 does not fit an int.
    const std::vector<Case> conversions = {
        {"Tavelo=0.03.1S/A/d+/u1-0-0 ", "", "str2int: \"0 \" is not a valid integer."},
        {"Tavelo=0.03.1S/A/d+/u1-0-0-0", "", "str2int: \"0-0\" is not a valid integer."},
        {"Tavelo=0.03.1S/A/d+/ux-0-0", "", "str2int: \"x\" is not a valid integer."},
        {"Tavelo=0.03.1S/A/d+/u--0", "", "str2int: \"\" is not a valid integer."},
        {"Tavelo=0.03.1S/A/d+/u99999999999-0-0", "", "str2int: \"99999999999\" is not a valid integer."},
    };
    for (const Case& c : conversions) {
        Reaction reaction;
        EXPECT_EQ(message_of<BadConversion>(c.identifier, c.auxinfo, reaction), c.message) << c.identifier;
    }
}

TEST(TaveloReader, FailureLeavesWhatWasReadBeforeIt)
{
    // Before any component is made: a non-empty reaction, a bare "/d".
    Reaction used;
    used.add_reactant();
    EXPECT_EQ(message_of<TaveloReaderError>("Tavelo=0.03.1S/A/d+", "", used),
              "Cannot put components of an Tavelo string into a non-empty Reaction.");
    EXPECT_EQ(used.reactants().size(), 1u);
    EXPECT_TRUE(used.products().empty() && used.agents().empty());

    Reaction bare;
    // The tag ends before its direction character, and the error is the standard library's, so a
    // handler for TaveloReaderError alone would miss it.
    EXPECT_THROW(read(bare, "Tavelo=0.03.1S/A/d"), std::out_of_range);
    EXPECT_TRUE(bare.empty());
    Reaction unknown;
    EXPECT_THROW(read(unknown, "Tavelo=0.03.1S/A<>B<>C/dx/u1-1-1", "TaveloAux=0.03.1/a<>b<>c"), TaveloReaderError);
    EXPECT_TRUE(unknown.empty());

    // The groups are read and the direction set before the AuxInfo fails.
    Reaction short_aux;
    // "TaveloAux" has 9 characters, fewer than the 17 of the header to be skipped.
    EXPECT_THROW(read(short_aux, "Tavelo=0.03.1S/A<>B/d=", "TaveloAux"), std::out_of_range);
    EXPECT_EQ(inchis(short_aux.reactants()), Texts {"InChI=1S/A"});
    EXPECT_EQ(inchis(short_aux.products()), Texts {"InChI=1S/B"});
    EXPECT_EQ(short_aux.directionality(), DIRECTIONALITY_EQUILIBRIUM);

    Reaction too_many;
    // Pieces are handed out one by one: a and b are already stored when c finds no component left.
    EXPECT_THROW(read(too_many, "Tavelo=0.03.1S/A!B/d+", "TaveloAux=0.03.1/a!b!c"), TaveloReaderError);
    EXPECT_EQ(auxinfos(too_many.reactants()), (Texts {"AuxInfo=1/a", "AuxInfo=1/b"}));

    // A count beyond the limit creates no component for any count.
    Reaction huge;
    EXPECT_THROW(read(huge, "Tavelo=0.03.1S/A/d+/u1-2000000000-0"), TaveloReaderError);
    EXPECT_EQ(inchis(huge.reactants()), Texts {"InChI=1S/A"});
    EXPECT_TRUE(huge.products().empty());
}

TEST(TaveloReader, CountAtTheLimitIsRead)
{
    Reaction reaction;
    // The limit itself is allowed; 10001 is refused in the table of failures above.
    read(reaction, "Tavelo=0.03.1S//d+/u0-0-10000");
    EXPECT_EQ(reaction.agents().size(), 10000u);
    EXPECT_EQ(reaction.agents().back()->inchi_string(), NS);
}

// Counted before any component is made: ten million "!" once took 1.5 GB
// before the writer refused them.
TEST(TaveloReader, ComponentCountsAreCheckedBeforeTheComponentsAreMade)
{
    const auto group = [](std::size_t count) {
        std::string text = "A";
        for (std::size_t i = 1; i < count; ++i)
            text += "!A";
        return text;
    };
    const std::string too_many_reactants =
        "Too many reactants (1000) for an RXN file: its counts line holds at most 999.";
    // Pieces are counted by their separators: 999 "!" make 1000 empty pieces, one more than the
    // counts line holds. The limit goes by role, not by place, so the long second group of a /d-
    // identifier is reported as reactants. Agents have their own limit of 10000.
    const struct {
        std::string identifier;
        std::string message;
    } cases[] = {
        {"Tavelo=0.03.1S/" + group(1000) + "<>A/d+", too_many_reactants},
        // Backward, the first group holds the products.
        {"Tavelo=0.03.1S/" + group(1000) + "<>A/d-",
         "Too many products (1000) for an RXN file: its counts line holds at most 999."},
        {"Tavelo=0.03.1S/A<>" + group(1000) + "/d-", too_many_reactants},
        {"Tavelo=0.03.1S/A<>A<>" + group(10001) + "/d+",
         "Too many agents (10001) in Tavelo input string: at most 10000."},
        {"Tavelo=0.03.1S/" + std::string(999, '!') + "<>A/d+", too_many_reactants},
    };
    for (const auto& c : cases) {
        Reaction reaction;
        EXPECT_EQ(message_of<TaveloReaderError>(c.identifier, "", reaction), c.message);
        // Unlike a surplus AuxInfo piece, a surplus component leaves nothing behind, not even the
        // groups that were within their limits.
        EXPECT_TRUE(reaction.empty());
    }
    // All three groups stand exactly at their limits, which guards against a check that is off by
    // one.
    Reaction at_the_bounds;
    read(at_the_bounds, "Tavelo=0.03.1S/" + group(999) + "<>" + group(999) + "<>" + group(10000) + "/d+");
    EXPECT_EQ(at_the_bounds.reactants().size(), 999u);
    EXPECT_EQ(at_the_bounds.products().size(), 999u);
    EXPECT_EQ(at_the_bounds.agents().size(), 10000u);
}

TEST(TaveloReader, ReadsBackTheReactionsOwnIdentifier)
{
    struct Case {
        std::string identifier, auxinfo;
    };
    const std::vector<Case> cases = {
        {"Tavelo=0.03.1S//d+", "TaveloAux=0.03.1/"},
        {"Tavelo=0.03.1S/CH4/h1H4!O2/c1-2<>CO2/c2-1-3!H2O/h1H2/d+",
         "TaveloAux=0.03.1/0/N:1/rA:1nC/rB:/rC:;!0/N:1,2/rA:2nOO/rB:d1;/rC:;;<>/!/"},
        {"Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2/d-", "TaveloAux=0.03.1/c<>o"},
        {"Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2/d=", "TaveloAux=0.03.1/c<>o"},
        {"Tavelo=0.03.1S//d+/u1-0-0", "TaveloAux=0.03.1/"},
        {"Tavelo=0.03.1S/<>O2/c1-2/d-/u1-0-0", "TaveloAux=0.03.1/<>o"},
        {"Tavelo=0.03.1S/<>CH4/h1H4<>O2/c1-2/d-", "TaveloAux=0.03.1/<>m<>o"},
        {"Tavelo=0.03.1S/CH4/h1H4<>CO2/c2-1-3/d+/u0-0-1", "TaveloAux=0.03.1/m<>c"},
        {"Tavelo=0.03.1S/<><>O2/c1-2/d+/u2-1-3", "TaveloAux=0.03.1/<><>o"},
        {"Tavelo=0.03.1S/CO2/c2-1-3<>O2/c1-2!O2/c1-2/d-/u3-1-0", "TaveloAux=0.03.1/c<>o1!o2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        Reaction reaction;
        read(reaction, c.identifier, c.auxinfo);
        EXPECT_EQ(reaction.tavelo_string(), c.identifier);
        EXPECT_EQ(reaction.tavelo_auxinfo(), c.auxinfo);
    }
}
