#include <gtest/gtest.h>

#include <cstddef>
#include <istream>
#include <string>
#include <thread>
#include <unistd.h>

#include "lib/input_errors.h"
#include "lib/text_helpers.h"
#include "parsers/retaining_stream_buffer.h"
#include "test_support.h"

using tavelo::RetainingStreamBuffer;
using tavelo_test::message_of;
using tavelo_test::write_temp_file;

namespace {

const std::string TEXT = "$RXN\r\n\nfirst line\nsecond, longer line\r\nlast line without feed";

std::string rest_of(std::istream& stream)
{
    std::string rest;
    for (char c; stream.get(c);)
        rest += c;
    return rest;
}

// Both ends of a pipe, closed when the test ends.
class Pipe {
public:
    Pipe()
    {
        if (::pipe(m_fds) != 0)
            throw std::runtime_error("pipe failed");
    }
    ~Pipe()
    {
        close_writer();
        ::close(m_fds[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    std::string reader_path() const { return "/dev/fd/" + std::to_string(m_fds[0]); }
    void write_all(const std::string& text)
    {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t count = ::write(m_fds[1], text.data() + done, text.size() - done);
            if (count <= 0)
                return;
            done += static_cast<std::size_t>(count);
        }
    }
    void close_writer()
    {
        if (m_fds[1] >= 0)
            ::close(m_fds[1]);
        m_fds[1] = -1;
    }

private:
    int m_fds[2] = {-1, -1};
};

} // namespace

TEST(RetainingStreamBuffer, LinesAndLookBacksAreThoseOfAFileAtEveryChunkSize)
{
    const std::string path = write_temp_file("retained.txt", TEXT);
    for (const std::size_t chunk :
         {std::size_t(1), std::size_t(2), std::size_t(5), TEXT.size(), RetainingStreamBuffer::DEFAULT_CHUNK_SIZE}) {
        SCOPED_TRACE(chunk);
        RetainingStreamBuffer buffer(chunk);
        ASSERT_TRUE(buffer.open(path));
        std::istream stream(&buffer);
        std::string line;
        tavelo::tavelo_getline(stream, line);
        EXPECT_EQ(line, "$RXN");

        // Look ahead at a line and return to it, as the molfile reader does.
        tavelo::tavelo_getline(stream, line);
        const std::streampos mark = stream.tellg();
        EXPECT_EQ(mark, std::streampos(7));
        tavelo::tavelo_getline(stream, line);
        tavelo::tavelo_getline(stream, line);
        EXPECT_EQ(line, "second, longer line");
        ASSERT_TRUE(stream.seekg(mark));
        tavelo::tavelo_getline(stream, line);
        EXPECT_EQ(line, "first line");
        EXPECT_EQ(rest_of(stream), "second, longer line\r\nlast line without feed");

        // After the end of the input, back to the start as the tool does.
        EXPECT_TRUE(stream.eof());
        stream.clear();
        ASSERT_TRUE(stream.seekg(0));
        EXPECT_EQ(rest_of(stream), TEXT);
    }
}

TEST(RetainingStreamBuffer, EndOfInputIsThatOfAFileStream)
{
    // The repeated last line and the failing read after it are what the
    // readers' end-of-input handling relies on.
    const std::string path = write_temp_file("no_feed.txt", "a\nb");
    RetainingStreamBuffer buffer(1);
    ASSERT_TRUE(buffer.open(path));
    std::istream stream(&buffer);
    std::string line;
    tavelo::tavelo_getline(stream, line);
    tavelo::tavelo_getline(stream, line);
    EXPECT_EQ(line, "b");
    EXPECT_TRUE(stream.eof());
    EXPECT_FALSE(stream.fail());
    tavelo::tavelo_getline(stream, line);
    EXPECT_EQ(line, "b");
    EXPECT_TRUE(stream.fail());
    EXPECT_EQ(stream.tellg(), std::streampos(-1));
}

TEST(RetainingStreamBuffer, SeeksBeyondWhatWasReadFailAndLeaveThePosition)
{
    const std::string path = write_temp_file("seek_beyond.txt", TEXT);
    RetainingStreamBuffer buffer(4);
    ASSERT_TRUE(buffer.open(path));
    std::istream stream(&buffer);
    char first[3] = {};
    stream.read(first, 2);
    EXPECT_EQ(std::string(first), "$R");

    // Only four bytes are read yet: the fifth is out of reach, as is the end.
    EXPECT_FALSE(stream.seekg(5));
    stream.clear();
    EXPECT_FALSE(stream.seekg(0, std::ios_base::end));
    stream.clear();
    EXPECT_FALSE(stream.seekg(-3, std::ios_base::cur));
    stream.clear();
    EXPECT_EQ(stream.tellg(), std::streampos(2));
    ASSERT_TRUE(stream.seekg(4));
    ASSERT_TRUE(stream.seekg(-1, std::ios_base::cur));
    EXPECT_EQ(rest_of(stream), TEXT.substr(3));
}

TEST(RetainingStreamBuffer, ReadsAPipeOnceAndReturnsWithinIt)
{
    // More than a pipe holds, so the writer and the reader take turns and
    // reads deliver partial chunks.
    std::string text;
    for (int i = 0; text.size() < 300000; ++i)
        text += "line " + std::to_string(i) + "\n";
    Pipe pipe;
    RetainingStreamBuffer buffer;
    ASSERT_TRUE(buffer.open(pipe.reader_path()));
    std::thread writer([&pipe, &text] {
        pipe.write_all(text);
        pipe.close_writer();
    });
    std::istream stream(&buffer);
    std::string line;
    tavelo::tavelo_getline(stream, line);
    EXPECT_EQ(line, "line 0");
    stream.seekg(0);
    EXPECT_EQ(rest_of(stream), text);
    writer.join();
    stream.clear();
    ASSERT_TRUE(stream.seekg(150000));
    EXPECT_EQ(rest_of(stream), text.substr(150000));
}

TEST(RetainingStreamBuffer, OpenFailuresAndReadErrors)
{
    RetainingStreamBuffer missing;
    EXPECT_FALSE(missing.open("/nonexistent/input"));
    EXPECT_FALSE(missing.is_open());
    std::istream nothing(&missing);
    EXPECT_EQ(nothing.get(), std::char_traits<char>::eof());

    const std::string path = write_temp_file("twice.txt", TEXT);
    RetainingStreamBuffer twice;
    ASSERT_TRUE(twice.open(path));
    EXPECT_FALSE(twice.open(path));

    // A folder opens but cannot be read: the stream goes bad, as a file
    // stream on it does, and the line reader reports the system's reason.
    RetainingStreamBuffer folder;
    ASSERT_TRUE(folder.open("/"));
    std::istream stream(&folder);
    std::string line;
    EXPECT_EQ(message_of<tavelo::InputReadError>([&] { tavelo::tavelo_getline(stream, line); }),
              "Cannot read from 'the input': Is a directory.");
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(line, "");
}
