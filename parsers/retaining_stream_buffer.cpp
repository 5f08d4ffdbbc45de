#include "parsers/retaining_stream_buffer.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace tavelo {

RetainingStreamBuffer::RetainingStreamBuffer(std::size_t chunk_size)
    : m_chunk_size(chunk_size == 0 ? 1 : chunk_size) { }

RetainingStreamBuffer::~RetainingStreamBuffer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RetainingStreamBuffer::open(const std::string& path)
{
    if (m_fd >= 0)
        return false;
    do
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (m_fd < 0 && errno == EINTR);
    return m_fd >= 0;
}

void RetainingStreamBuffer::show_chunk(std::size_t index, std::size_t offset)
{
    m_current = index;
    char* const start = m_chunks[index].bytes.get();
    setg(start, start + offset, start + m_chunks[index].used);
}

bool RetainingStreamBuffer::read_more()
{
    if (m_fd < 0 || m_at_end)
        return false;
    if (m_chunks.empty() || m_chunks.back().used == m_chunk_size) {
        Chunk chunk;
        chunk.bytes.reset(new char[m_chunk_size]);
        m_chunks.push_back(std::move(chunk));
    }
    Chunk& last = m_chunks.back();
    ssize_t count;
    do
        count = ::read(m_fd, last.bytes.get() + last.used, m_chunk_size - last.used);
    while (count < 0 && errno == EINTR);
    if (count < 0)
        // As a file stream buffer does, with the reason of the failed read.
        throw std::ios_base::failure("error reading the input", std::error_code(errno, std::generic_category()));
    // Once the end is met it stays: a terminal may deliver more after it,
    // which a file would not have.
    m_at_end = count == 0;
    last.used += static_cast<std::size_t>(count);
    // Only the last chunk may be short, and none is empty.
    if (last.used == 0)
        m_chunks.pop_back();
    return !m_at_end;
}

RetainingStreamBuffer::int_type RetainingStreamBuffer::underflow()
{
    if (gptr() == egptr()) {
        // The get area is used up: go on in the next chunk kept, or read on.
        if (m_current + 1 < m_chunks.size()) {
            show_chunk(m_current + 1, 0);
        } else {
            const std::size_t offset = m_chunks.empty() ? 0 : m_chunks[m_current].used;
            if (!read_more())
                return traits_type::eof();
            // The read either filled the current chunk further or began a new one.
            if (m_current == m_chunks.size() - 1)
                show_chunk(m_current, offset);
            else
                show_chunk(m_chunks.size() - 1, 0);
        }
    }
    return traits_type::to_int_type(*gptr());
}

RetainingStreamBuffer::pos_type RetainingStreamBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                               std::ios_base::openmode which)
{
    if (direction == std::ios_base::cur) {
        const off_type here = off_type(m_current * m_chunk_size) + (m_chunks.empty() ? 0 : off_type(gptr() - eback()));
        return seekpos(pos_type(here + offset), which);
    }
    if (direction == std::ios_base::beg)
        return seekpos(pos_type(offset), which);
    return pos_type(off_type(-1));
}

RetainingStreamBuffer::pos_type RetainingStreamBuffer::seekpos(pos_type position, std::ios_base::openmode which)
{
    const off_type target = off_type(position);
    if (!(which & std::ios_base::in) || target < 0)
        return pos_type(off_type(-1));
    // Every chunk but the last is full, so a position's chunk is found by division.
    const std::size_t wanted = static_cast<std::size_t>(target);
    const std::size_t read = m_chunks.empty() ? 0 : (m_chunks.size() - 1) * m_chunk_size + m_chunks.back().used;
    if (wanted > read)
        return pos_type(off_type(-1));
    if (!m_chunks.empty()) {
        const std::size_t index = std::min(wanted / m_chunk_size, m_chunks.size() - 1);
        show_chunk(index, wanted - index * m_chunk_size);
    }
    return position;
}

} // namespace tavelo
