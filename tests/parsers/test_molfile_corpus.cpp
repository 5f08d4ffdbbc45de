/*
 * Runs the molfile reader over a corpus of real files and compares the resulting InChIs with a
 * stored fixture. molfile_blocks cuts each file into numbered blocks, and the file name with that
 * number is the key that ties a block to its fixture row. One test compares InChIs, one checks
 * that fixture and corpus list the same V2000 blocks, and one accepts either a component or a
 * properly prefixed reader error. All three are skipped when there is no corpus directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/reaction_component.h"
#include "lib/tavelo_logger.h"
#include "parsers/mdl_molfile_reader.h"
#include "test_support.h"

// Real molfiles against the InChI library's own molfile reader: the fixture
// tests/data/parsers/corpus_molfile_inchis.tsv holds what inchi_main printed
// for every V2000 "$MOL" block of the corpus (see the script beside it).

namespace {

struct MolfileBlock {
    int number;     // counted from 1 among the complete blocks of its file
    int first_line; // line number of its first line in the file
    std::string text;
    bool v2000;
};

// Lines split at line feeds, with one carriage return dropped at each end.
std::vector<std::string> lines_of(const std::string& data)
{
    std::vector<std::string> lines;
    std::istringstream stream(data);
    std::string line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The second empty() test is needed: a line holding just "\r" has been emptied by the step
        // above, and front() on an empty string is undefined.
        if (!line.empty() && line.front() == '\r')
            line.erase(0, 1);
        lines.push_back(line);
    }
    return lines;
}

// The lines after each "$MOL" line up to and including "M  END".
std::vector<MolfileBlock> molfile_blocks(const std::string& path)
{
    const std::vector<std::string> lines = lines_of(tavelo_test::read_file(path));
    std::vector<MolfileBlock> blocks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "$MOL")
            continue;
        std::size_t j = i + 1;
        // Stopping at the next "$MOL" too keeps an unfinished block from swallowing the one after
        // it.
        while (j < lines.size() && lines[j] != "M  END" && lines[j] != "$MOL")
            ++j;
        // An unfinished block gets no number, so the fixture's numbers count complete blocks only.
        // The outer loop goes on from the next line and still finds a "$MOL" that ended the
        // search.
        if (j == lines.size() || lines[j] != "M  END")
            continue;
        MolfileBlock block {static_cast<int>(blocks.size()) + 1, static_cast<int>(i) + 2, "", false};
        for (std::size_t k = i + 1; k <= j; ++k)
            block.text += lines[k] + "\n";
        if (j - i >= 4) {
            const std::string& counts = lines[i + 4];
            // A counts line that stops after 33 characters has no version field and is taken as
            // V2000. At 39 characters the version must stand at offsets 34 to 38.
            block.v2000 = counts.size() == 33 || (counts.size() == 39 && counts.compare(34, 5, "V2000") == 0);
        }
        blocks.push_back(block);
        i = j;
    }
    return blocks;
}

struct FixtureRow {
    std::string file;
    int number;
    std::string inchi;
    std::string use;
};

std::vector<FixtureRow> fixture_rows()
{
    // A file that cannot be opened gives no rows rather than an error, hence the check for empty
    // rows in the comparing test.
    std::ifstream in(tavelo_test::source_path("tests/data/parsers/corpus_molfile_inchis.tsv"));
    std::vector<FixtureRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        // Rows with another number of fields are dropped silently. An empty last field is not
        // split off by getline, so such a row has four and is dropped too. The third field is not
        // used.
        if (fields.size() == 5)
            rows.push_back({fields[0], std::stoi(fields[1]), fields[3], fields[4]});
    }
    return rows;
}

// The standard InChI computed through the reader, or "ERROR" when reading or
// computing fails.
std::string inchi_through_reader(const std::string& molfile, std::string* error = nullptr)
{
    tavelo::TaveloLogger logger;
    tavelo::MdlMolfileReader reader(logger);
    tavelo::ReactionComponent component;
    std::istringstream stream(molfile);
    try {
        reader.read_molecule(stream, component, 0);
        // Computing the InChI can throw as well, so it stays inside the try block.
        return component.inchi_string();
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return "ERROR";
    }
}

} // namespace

TEST(MolfileCorpus, V2000MolfilesAgreeWithTheInChILibrarysReader)
{
    if (tavelo_test::corpus_dir().empty())
        GTEST_SKIP() << tavelo_test::corpus_absent_message();
    const std::vector<FixtureRow> rows = fixture_rows();
    ASSERT_FALSE(rows.empty());
    int compared = 0;
    for (const FixtureRow& row : rows) {
        // Rows with another use are not compared here, but they still count as listed in the
        // coverage test.
        if (row.use != "compare")
            continue;
        const std::vector<MolfileBlock> blocks = molfile_blocks(tavelo_test::corpus_dir() + "/" + row.file);
        // Must stop the test, not just record a failure, because the next line indexes with this
        // number.
        ASSERT_GE(static_cast<int>(blocks.size()), row.number) << row.file;
        const MolfileBlock& block = blocks[static_cast<std::size_t>(row.number - 1)];
        std::string error;
        EXPECT_EQ(inchi_through_reader(block.text, &error), row.inchi)
            << row.file << " molfile " << row.number << " (line " << block.first_line << ") " << error;
        ++compared;
    }
    // Guards against a run that passes because hardly anything was compared.
    EXPECT_GT(compared, 200);
}

TEST(MolfileCorpus, FixtureCoversEveryV2000Molfile)
{
    if (tavelo_test::corpus_dir().empty())
        GTEST_SKIP() << tavelo_test::corpus_absent_message();
    std::vector<std::string> listed;
    for (const FixtureRow& row : fixture_rows())
        listed.push_back(row.file + " " + std::to_string(row.number));
    std::vector<std::string> found;
    const std::string prefix = tavelo_test::corpus_dir() + "/";
    for (const std::string& path : tavelo_test::corpus_files({""}))
        for (const MolfileBlock& block : molfile_blocks(path))
            if (block.v2000)
                found.push_back(path.substr(prefix.size()) + " " + std::to_string(block.number));
    // Sorting makes the order of rows and files irrelevant. Duplicates remain, so a block listed
    // twice in the fixture fails the comparison.
    std::sort(listed.begin(), listed.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(listed, found);
}

TEST(MolfileCorpus, EveryMolfileEndsInAComponentOrAReaderError)
{
    if (tavelo_test::corpus_dir().empty())
        GTEST_SKIP() << tavelo_test::corpus_absent_message();
    int blocks_read = 0;
    for (const std::string& path : tavelo_test::corpus_files({""})) {
        for (const MolfileBlock& block : molfile_blocks(path)) {
            // New objects for each block keep a failed read from affecting the next one.
            tavelo::TaveloLogger logger;
            tavelo::MdlMolfileReader reader(logger);
            tavelo::ReactionComponent component;
            std::istringstream stream(block.text);
            try {
                reader.read_molecule(stream, component, 0);
            } catch (const tavelo::MdlMolfileReaderError& e) {
                // rfind with position 0 tests for a prefix. Exceptions of other types are not
                // caught and fail the test.
                EXPECT_EQ(std::string(e.what()).rfind("Reading from 'std::istream', line ", 0), 0u) << e.what();
            }
            ++blocks_read;
        }
    }
    EXPECT_GT(blocks_read, 300);

    // Stand-alone molfiles, read by name.
    for (const std::string& path : tavelo_test::corpus_files({".mol", ".sdf", ".sd"})) {
        tavelo::TaveloLogger logger;
        tavelo::MdlMolfileReader reader(logger);
        tavelo::ReactionComponent component;
        try {
            reader.read_molecule(path, component, 0);
        } catch (const tavelo::MdlMolfileReaderError& e) {
            // Reading by name puts the path in the message. The prefix ends after the name, so
            // messages with and without a line number both pass.
            EXPECT_EQ(std::string(e.what()).rfind("Reading from '" + path + "'", 0), 0u) << e.what();
        }
    }
}
