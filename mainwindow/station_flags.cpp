/*
 * Holds the shared flags object, built thread-safely on first use.
 */
#include "mainwindow/station_flags.h"

namespace zento {

TStation_Flags& Station_Flags() {
  static TStation_Flags flags;
  return flags;
}

}  // namespace zento
