/*
 * Tests the guard that limits how many implicit hydrogens an atom of an input record may carry.
 * The first test calls the guard directly on records built from a table of hydrogen counts; the
 * second goes through the generator and shows that both of its paths refuse the same record with
 * the same message. Counts are written relative to the bound where the edge matters, so those
 * cases move with it.
 */
#include <gtest/gtest.h>

#include "test_support.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "lib/inchi_generator.h"
#include "lib/inchi_input.h"
#include "lib/inchi_input_check.h"

using namespace tavelo;
using tavelo_test::message_of;

namespace {

const int MOST = MAX_IMPLICIT_HYDROGENS;

struct Atom {
    const char* element;
    std::array<int, 4> hydrogens; // non-isotopic (-1: left to the library), protium, deuterium, tritium
};

// A record of unbonded atoms that owns its atom array.
struct Record {
    explicit Record(const std::vector<Atom>& atoms) : storage(atoms.size())
    {
        std::memset(&input, 0, sizeof input);
        input.atom = storage.data();
        input.num_atoms = static_cast<AT_NUM>(atoms.size());
        input.szOptions = const_cast<char*>(INCHI_OPTION_CHIRAL_FLAG_OFF);
        for (std::size_t i = 0; i < atoms.size(); ++i) {
            inchi_set_atom(input, static_cast<int>(i), atoms[i].element, static_cast<double>(i), 0, 0, 0, 0, 0);
            // This has to follow inchi_set_atom, which resets the four counts to -1, 0, 0, 0 and
            // would wipe out the values from the table.
            for (std::size_t k = 0; k < 4; ++k)
                storage[i].num_iso_H[k] = static_cast<S_CHAR>(atoms[i].hydrogens[k]);
        }
    }
    std::vector<inchi_Atom> storage;
    tagINCHI_Input input;
};

std::string refusal(const std::string& atom, int count)
{
    return "Atom " + atom + " carries " + std::to_string(count) +
        " implicit hydrogens; the InChI library takes at most " + std::to_string(MOST) + ".";
}

} // namespace

TEST(InChIInputCheck, BoundsEveryAtomsImplicitHydrogensIsotopesIncluded)
{
    struct Case {
        std::vector<Atom> atoms;
        std::string message;
    };
    // The bound applies to the sum of the four counts: MOST - 3 with one of each isotope gives
    // exactly MOST and passes, while MOST - 2 gives MOST + 1 and fails. A count of -1 adds nothing
    // to the sum, so carbon with -1 and MOST + 1 deuterium is reported with MOST + 1, not MOST.
    // 127 is the largest value the signed char field can hold.
    const std::vector<Case> cases = {
        {{}, "<no exception>"},
        {{{"Na", {MOST, 0, 0, 0}}}, "<no exception>"},
        {{{"Na", {MOST + 1, 0, 0, 0}}}, refusal("1 (Na)", MOST + 1)},
        {{{"Na", {44, 0, 0, 0}}}, refusal("1 (Na)", 44)},
        {{{"Re", {127, 0, 0, 0}}}, refusal("1 (Re)", 127)},
        // The library's own count is its business, and the few it adds.
        {{{"U", {-1, 0, 0, 0}}}, "<no exception>"},
        {{{"C", {-1, 0, MOST + 1, 0}}}, refusal("1 (C)", MOST + 1)},
        {{{"Fe", {MOST - 3, 1, 1, 1}}}, "<no exception>"},
        {{{"Fe", {MOST - 2, 1, 1, 1}}}, refusal("1 (Fe)", MOST + 1)},
        {{{"Al", {0, 0, 0, MOST + 1}}}, refusal("1 (Al)", MOST + 1)},
        // The first atom beyond the bound is named, counting from 1.
        {{{"C", {4, 0, 0, 0}}, {"Li", {44, 0, 0, 0}}, {"Cs", {50, 0, 0, 0}}}, refusal("2 (Li)", 44)},
    };
    for (const Case& c : cases) {
        const Record record(c.atoms);
        EXPECT_EQ(message_of<InChIGeneratorError>([&] { check_inchi_input(record.input); }), c.message)
            << c.atoms.size() << " atoms, " << (c.atoms.empty() ? 0 : c.atoms.back().hydrogens[0]);
    }
}

// Both ways of computing from a record stop before the library, which reads
// outside its arrays on this atom, and take the bound itself.
TEST(InChIInputCheck, GeneratorRefusesBeforeTheLibrary)
{
    Record sodium({{"Na", {44, 0, 0, 0}}});
    std::string inchi = "before", auxinfo = "before";
    EXPECT_EQ(message_of<InChIGeneratorError>([&] { InChIGenerator().calculate_inchi(sodium.input, inchi, auxinfo); }),
              refusal("1 (Na)", 44));
    EXPECT_EQ(inchi, "before");
    EXPECT_EQ(auxinfo, "before");
    EXPECT_EQ(message_of<InChIGeneratorError>([&] { InChIGenerator().inchi_key(sodium.input); }),
              refusal("1 (Na)", 44));

    // At the bound itself the library has to run. It splits the hydrogens off the sodium and
    // writes them as a repeated component, "Na." followed by the count and "H". The key taken from
    // the record must equal the key taken from that text.
    Record bound({{"Na", {MOST, 0, 0, 0}}});
    InChIGenerator().calculate_inchi(bound.input, inchi, auxinfo);
    EXPECT_EQ(inchi, "InChI=1S/Na." + std::to_string(MOST) + "H");
    EXPECT_EQ(InChIGenerator().inchi_key(bound.input), InChIGenerator().inchi_string2key(inchi));
}
