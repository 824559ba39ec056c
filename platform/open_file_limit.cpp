/*
 * Raises the process's limit of open descriptors and estimates how many a number of connections
 * takes. Both limit functions end by asking the system again, so callers see what is in force, not
 * what was requested.
 */
#include "platform/open_file_limit.h"

#include <sys/resource.h>

#include <fstream>

namespace zento {

namespace {
// The connection's socket.
constexpr uint64_t Descriptors_Per_Connection = 1;
constexpr uint64_t Descriptors_Of_The_Rest = 512;
}  // namespace

OpenFileLimit openFileLimit() {
  OpenFileLimit result;
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return result;
  result.soft = limit.rlim_cur;
  result.hard = limit.rlim_max;
  result.known = true;
  return result;
}

OpenFileLimit raiseOpenFileLimit(uint64_t wanted) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return openFileLimit();
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);  // on refusal the old limit stays, as read below
  }
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < wanted) {
    rlim_t most = wanted;
    std::ifstream nr_open("/proc/sys/fs/nr_open");
    uint64_t system_most = 0;
    if (nr_open >> system_most && system_most > 0 && system_most < most) most = system_most;
    if (most > limit.rlim_cur) {
      // The hard limit is never lowered here: with both at 4096, `wanted` 10000 and nr_open
      // 1048576, both are asked to become 10000.
      rlimit higher{most, most > limit.rlim_max ? most : limit.rlim_max};
      setrlimit(RLIMIT_NOFILE, &higher);  // refused without the privilege
    }
  }
  return openFileLimit();
}

// A negative count is taken as 0: 300 connections give 812, -1 gives 512.
uint64_t descriptorsForConnections(int connections) {
  return (connections > 0 ? static_cast<uint64_t>(connections) : 0) * Descriptors_Per_Connection +
         Descriptors_Of_The_Rest;
}

}  // namespace zento
