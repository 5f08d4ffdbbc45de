/*
 * Checks the letter hashes that keys are built from, first against fixed texts and then against
 * InChIKeys. The hashes of different lengths must be prefixes of the 17-letter one, which lets a
 * single expected text serve them all. The last test ties the hash to real use: it takes InChIs
 * from a data file, splits them into layers and compares the hash of the major layers with the
 * library's key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "lib/hashing.h"
#include "lib/inchi_generator.h"
#include "lib/inchi_layers.h"
#include "test_support.h"

using namespace tavelo;

namespace {

struct HashCase {
    std::string text;
    std::string letters17; // hash17char; the shorter hashes are its prefixes
};

} // namespace

TEST(Hashing, LettersOfKnownTexts)
{
    const std::vector<HashCase> cases = {
        {"", "UHFFFADPSCTJAUYIS"},
        {"abc", "XGKYQBKLZVJKSWAMJ"},
        {"/", "MOSFIJXAXDLOMLMKR"},
    };
    for (const HashCase& test : cases) {
        EXPECT_EQ(hash04char(test.text), test.letters17.substr(0, 4)) << test.text;
        EXPECT_EQ(hash10char(test.text), test.letters17.substr(0, 10)) << test.text;
        EXPECT_EQ(hash12char(test.text), test.letters17.substr(0, 12)) << test.text;
        EXPECT_EQ(hash14char(test.text), test.letters17.substr(0, 14)) << test.text;
        EXPECT_EQ(hash17char(test.text), test.letters17) << test.text;
    }
    // The input is an InChI without its "InChI=1S/" prefix; the two texts after it join two such
    // bodies with "!", as a group of a reaction identifier does.
    EXPECT_EQ(hash14char("CH4/h1H4"), "VNWKTOKETHGBQD");
    EXPECT_EQ(hash10char("CH4/h1H4!O2/c1-2"), "VUKHJZZKOG");
    EXPECT_EQ(hash10char("CO2/c2-1-3!H2O/h1H2"), "GIBBPEXQFD");
}

TEST(Hashing, EmptyTextConstants)
{
    EXPECT_EQ(HASH_04_EMPTY_STRING, hash04char(""));
    EXPECT_EQ(HASH_10_EMPTY_STRING, hash10char(""));
    EXPECT_EQ(HASH_12_EMPTY_STRING, hash12char(""));
    EXPECT_EQ(HASH_14_EMPTY_STRING, hash14char(""));
    EXPECT_EQ(HASH_17_EMPTY_STRING, hash17char(""));
    // Compares with a literal, so that the constant and the function cannot change together
    // unnoticed.
    EXPECT_EQ(HASH_17_EMPTY_STRING, "UHFFFADPSCTJAUYIS");
}

// A byte below 16 is written as one digit. In the digest of "abc" the bytes 01, 03 and 00 become
// 1, 3 and 0, which leaves 61 digits instead of 64.
TEST(Hashing, HexDropsLeadingZeros)
{
    // The digest of "abc" holds the bytes 01 and 00 twice.
    EXPECT_EQ(sha256hex("abc"), "ba7816bf8f1cfea414140de5dae2223b0361a396177a9cb410ff61f2015ad");
    EXPECT_EQ(sha256hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Bytes are hashed as stored: a NUL and high bytes count.
    EXPECT_NE(hash17char(std::string("a\0b", 3)), hash17char("ab"));
    // These two bytes differ only in their top bit, so a hash that dropped it would fail here.
    EXPECT_NE(hash17char("\xff"), hash17char("\x7f"));
}

// Against InChIKeys of real molecules: the first block of an InChIKey is the
// 14-letter hash of the InChI's major layers.
TEST(Hashing, FirstBlockOfRealInChIKeys)
{
    std::ifstream in(tavelo_test::source_path("tests/data/lib/inchikey_pairs.tsv"));
    ASSERT_TRUE(in) << "fixture missing";
    int checked = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string inchi = line.substr(0, tab);
        const std::string stored_key = line.substr(tab + 1);
        // The library's key is compared with the stored one first, so a bad fixture line is told
        // apart from a fault in hash14char.
        const std::string key = InChIGenerator().inchi_string2key(inchi);
        EXPECT_EQ(key, stored_key) << inchi;
        InChILayers layers;
        layers.append(inchi);
        EXPECT_EQ(hash14char(layers.major()), key.substr(0, 14)) << inchi;
        ++checked;
    }
    // A fixture with nothing but comments and blank lines must not count as a pass.
    EXPECT_GT(checked, 0);
}
