#ifndef TAVELO_PARSERS_RETAINING_STREAM_BUFFER_H
#define TAVELO_PARSERS_RETAINING_STREAM_BUFFER_H

#include <cstddef>
#include <ios>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace tavelo {

// An input buffer over a file that can be read only once, such as a pipe or
// a FIFO: it keeps every byte it has read, so that a reader can return to
// any earlier position (the start of the input, or a line it looked ahead
// at). Memory grows with what has been read, never with what is left.
class RetainingStreamBuffer : public std::streambuf {
public:
    static constexpr std::size_t DEFAULT_CHUNK_SIZE = 64 * 1024;

    explicit RetainingStreamBuffer(std::size_t chunk_size = DEFAULT_CHUNK_SIZE);
    ~RetainingStreamBuffer() override;
    RetainingStreamBuffer(const RetainingStreamBuffer&) = delete;
    RetainingStreamBuffer& operator=(const RetainingStreamBuffer&) = delete;

    // Opens the file for reading; false when it cannot be opened or a file
    // is open already.
    bool open(const std::string& path);
    bool is_open() const { return m_fd >= 0; }

protected:
    int_type underflow() override;
    // Positions are offsets from the start of the input; only those already
    // read can be reached, so a seek from the end or beyond what was read
    // fails.
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    // Fixed-size pieces of the input, so that what was read never moves.
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
    };

    // Reads more of the file into the last chunk, or into a new one when it
    // is full; false at the end of the file.
    bool read_more();
    void show_chunk(std::size_t index, std::size_t offset);

    std::vector<Chunk> m_chunks;
    std::size_t m_chunk_size;
    std::size_t m_current = 0; // the chunk in the get area
    int m_fd = -1;
    bool m_at_end = false;
};

} // namespace tavelo

#endif
