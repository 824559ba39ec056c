/*
 * Copies an output's rules by walking the shared column list, so a column added there is copied
 * too unless skipped by name here.
 */
#include "core/outputs/io_columns.h"

#include <string_view>

namespace zento {

void Copy_Output_Rules(const TIO_Channel& from, TIO_Channel& to, int n) {
  For_Each_IO_Column([&](std::string_view column, TIO_Column_Kind, auto member) {
    if (column == "IO_ON" || column == "IO_AMEA_FLAG" || column == "IO_ASTERISK_FLAG") return;
    to.*member = from.*member;
  });
  if (n >= IO_Channel_Count) to.IO_THERMO_FOLLOWME_IO9 = false;
}

}  // namespace zento
