// Preloaded into the tool by its tests to stand for a failing disk: every
// read() of a descriptor above the standard three fails with EIO once the
// read has reached the byte offset TAVELO_FAIL_READ_AT, and a read that
// would cross that offset stops short at it. The offset is the file's own
// position, or for a pipe or FIFO the bytes it has given, so the failure
// falls at the same place of the input on every road.
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using ReadFunction = ssize_t (*)(int, void*, std::size_t);

constexpr int MAX_TRACKED = 1024;
long long given[MAX_TRACKED]; // by a descriptor that cannot seek

long long fail_offset()
{
    static const char* const text = std::getenv("TAVELO_FAIL_READ_AT");
    return text == nullptr ? -1 : std::atoll(text);
}

ssize_t failing_read(ReadFunction real, int fd, void* buffer, std::size_t count)
{
    const long long at = fail_offset();
    if (at < 0 || fd <= 2 || fd >= MAX_TRACKED)
        return real(fd, buffer, count);
    const int saved_errno = errno;
    const off_t position = lseek(fd, 0, SEEK_CUR);
    const bool seekable = position >= 0;
    errno = saved_errno;
    const long long offset = seekable ? position : given[fd];
    if (offset >= at) {
        errno = EIO;
        return -1;
    }
    if (static_cast<long long>(count) > at - offset)
        count = static_cast<std::size_t>(at - offset);
    const ssize_t result = real(fd, buffer, count);
    if (result > 0 && !seekable)
        given[fd] += result;
    return result;
}

} // namespace

extern "C" ssize_t read(int fd, void* buffer, std::size_t count)
{
    static const auto real = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
    return failing_read(real, fd, buffer, count);
}

extern "C" ssize_t __read_chk(int fd, void* buffer, std::size_t count, std::size_t)
{
    static const auto real = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
    return failing_read(real, fd, buffer, count);
}
