#pragma once
// The process's limit of open descriptors. Every room controller connection holds a socket
// (its connection thread takes no descriptor of its own), so a large hotel needs more
// than the usual soft limit of 1024; the hard limit the system grants is usually far
// higher and a process may raise its own soft limit up to it.

#include <cstdint>

namespace zento {

struct OpenFileLimit {
  uint64_t soft = 0;  // in force now
  uint64_t hard = 0;  // the most the process may raise it to
  bool known = false; // false when the system did not say
};

// The limits in force now.
OpenFileLimit openFileLimit();

// Raises the soft limit to the hard one (never lowers either). When that is still below
// `wanted`, tries to raise both to `wanted` (at most the system's nr_open): granted only
// to a privileged process, refused quietly otherwise. The limits in force afterwards.
OpenFileLimit raiseOpenFileLimit(uint64_t wanted = 0);

// Descriptors that `connections` room controller connections need, with room for the
// rest of the program (database, workstations, files, the modules' sockets).
uint64_t descriptorsForConnections(int connections);

}  // namespace zento
