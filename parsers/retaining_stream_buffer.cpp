#include "parsers/retaining_stream_buffer.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tavelo {

RetainingStreamBuffer::RetainingStreamBuffer(std::size_t chunk_size)
    : m_chunk_size(chunk_size == 0 ? 1 : chunk_size)
{
}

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

bool RetainingStreamBuffer::read_chunk()
{
    if (m_fd < 0 || m_at_end)
        return false;
    const std::size_t position = static_cast<std::size_t>(gptr() - eback());
    const std::size_t kept = m_kept.size();
    m_kept.resize(kept + m_chunk_size);
    ssize_t count;
    do
        count = ::read(m_fd, m_kept.data() + kept, m_chunk_size);
    while (count < 0 && errno == EINTR);
    m_kept.resize(kept + static_cast<std::size_t>(count > 0 ? count : 0));
    // The vector may have moved.
    setg(m_kept.data(), m_kept.data() + position, m_kept.data() + m_kept.size());
    if (count < 0)
        // As a file stream buffer does: the stream turns this into its bad state.
        throw std::ios_base::failure("error reading the input");
    // A terminal may deliver more after an end of input; a reader must not
    // see it, since a file would not have it.
    m_at_end = count == 0;
    return !m_at_end;
}

RetainingStreamBuffer::int_type RetainingStreamBuffer::underflow()
{
    if (gptr() == egptr() && !read_chunk())
        return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

RetainingStreamBuffer::pos_type RetainingStreamBuffer::seekoff(off_type offset,
                                                               std::ios_base::seekdir direction,
                                                               std::ios_base::openmode which)
{
    if (direction == std::ios_base::cur)
        return seekpos(pos_type(gptr() - eback()) + offset, which);
    if (direction == std::ios_base::beg)
        return seekpos(pos_type(offset), which);
    return pos_type(off_type(-1));
}

RetainingStreamBuffer::pos_type RetainingStreamBuffer::seekpos(pos_type position,
                                                               std::ios_base::openmode which)
{
    const off_type target = off_type(position);
    if (!(which & std::ios_base::in) || target < 0
        || target > static_cast<off_type>(m_kept.size()))
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return position;
}

} // namespace tavelo
