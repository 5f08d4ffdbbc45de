#include <gtest/gtest.h>

#include <ios>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>

#include "lib/input_errors.h"
#include "lib/reaction.h"
#include "lib/tavelo_logger.h"
#include "parsers/input_kind.h"
#include "parsers/mdl_molfile_reader.h"
#include "parsers/mdl_rdfile_reader.h"
#include "parsers/mdl_rxnfile_reader.h"
#include "sample_molfiles.h"
#include "test_support.h"

using namespace tavelo;
using namespace sample_molfiles;
using tavelo_test::message_of;

namespace {

// A seekable buffer over a text whose reading fails with EIO at an offset,
// as a file stream buffer does when read() fails there.
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer(const std::string& text, std::size_t fail_at) : m_text(text), m_fail_at(fail_at)
    {
        char* const start = &m_text[0];
        setg(start, start, start + m_fail_at);
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (m_fail_at < m_text.size())
            throw std::ios_base::failure("failing read", std::error_code(EIO, std::generic_category()));
        return traits_type::eof();
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override
    {
        const off_type here = gptr() - eback();
        return seekpos(pos_type(direction == std::ios_base::cur ? here + offset : offset), which);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode) override
    {
        const off_type target = off_type(position);
        if (target < 0 || static_cast<std::size_t>(target) > m_fail_at)
            return pos_type(off_type(-1));
        setg(eback(), eback() + target, egptr());
        return position;
    }

private:
    std::string m_text;
    std::size_t m_fail_at;
};

// Methane -> water with an unmarked methane agent: header, reaction, agent.
const std::string RD_FILE = "$RDFILE 1\n$DATM    01/02/2024 10:00:00\n$RFMT\n$RXN\nname\n  program\n\n  1  1\n$MOL\n" +
    METHANE + "$MOL\n" + WATER + "$DTYPE RXN:VARIATION(1):CATALYST(1):MOL(1):MOLSTRUCTURE\n" + "$DATUM $MFMT\n" +
    METHANE;

} // namespace

// Wherever the read fails, in the header, the reaction, a molecule's atom
// or bond lines or an agent, the failure leaves the outermost reader under
// its name and never as the end of the input or as a malformed line.
TEST(ReadFailures, EveryOffsetGivesTheReadErrorOfTheOutermostReader)
{
    for (std::size_t at = 0; at < RD_FILE.size(); ++at) {
        SCOPED_TRACE("failing at " + std::to_string(at));
        FailingBuffer buffer(RD_FILE, at);
        std::istream stream(&buffer);
        Reaction reaction;
        EXPECT_EQ(message_of<MdlRDfileReaderError>(
                      [&] { MdlRDfileReader().read_reaction(stream, "r.rdf", reaction, false, 0); }),
                  "Cannot read from 'r.rdf': Input/output error.");
    }
    const std::string rxn = RD_FILE.substr(RD_FILE.find("$RXN"));
    FailingBuffer rxn_buffer(rxn, rxn.find("M  END"));
    std::istream rxn_stream(&rxn_buffer);
    Reaction reaction;
    EXPECT_EQ(message_of<MdlRxnfileReaderError>(
                  [&] { MdlRxnfileReader().read_reaction(rxn_stream, reaction, false, 0); }),
              "Cannot read from 'std::istream': Input/output error.");
    FailingBuffer molfile_buffer(WATER, WATER.size() - 2);
    std::istream molfile_stream(&molfile_buffer);
    ReactionComponent component;
    EXPECT_EQ(message_of<MdlMolfileReaderError>(
                  [&] { MdlMolfileReader(default_warning_logger()).read_molecule(molfile_stream, component, 0); }),
              "Cannot read from 'std::istream': Input/output error.");
    // The failure is still a ReadFailure, whatever reader class it leaves as.
    FailingBuffer again(RD_FILE, 400);
    std::istream again_stream(&again);
    Reaction unread;
    try {
        MdlRDfileReader().read_reaction(again_stream, "r.rdf", unread, false, 0);
        ADD_FAILURE() << "no exception";
    } catch (const ReadFailure& failure) {
        EXPECT_EQ(failure.error_number(), EIO);
    }
}

TEST(ReadFailures, TheFirstLineGuessSeesAReadError)
{
    FailingBuffer buffer("$RXN\n", 2);
    std::istream stream(&buffer);
    EXPECT_EQ(message_of<InputReadError>([&] { input_kind_of_first_line(stream, "r.rxn"); }),
              "Cannot read from 'r.rxn': Input/output error.");
    const struct {
        std::string text;
        InputKind kind;
    } cases[] = {
        {"$RXN\r\nrest", InputKind::Rxn}, {"$RXN", InputKind::Rxn},
        {"$RXN \n", InputKind::Rd},       {"Tavelo=0.03.1S/x\n", InputKind::Identifier},
        {"$RDFILE 1\n", InputKind::Rd},   {"", InputKind::Rd},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(input_kind_of_first_line(in, "x"), c.kind) << c.text;
    }
}
