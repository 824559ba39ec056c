#include "station/adapters/error_output.h"

#include <cstdio>
#include <mutex>

namespace zento {

void Write_Error_Output(const QString& text) {
  // Lines from several threads never interleave.
  static std::mutex output_lock;
  std::lock_guard lock(output_lock);
  std::fprintf(stderr, "ZENTO CS: %s\n", qPrintable(text));
  std::fflush(stderr);
}

}  // namespace zento
