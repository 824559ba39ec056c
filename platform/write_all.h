#pragma once
// Writing a whole buffer to a file descriptor: write(2) may write less than asked, and a
// signal may interrupt it before it writes anything.

#include <cstddef>

namespace zento {

// Writes all of `size` bytes of `data` to `fd`, again after a short write or EINTR.
// False on a write error, with errno as write left it.
bool Write_All(int fd, const char* data, std::size_t size);

}  // namespace zento
