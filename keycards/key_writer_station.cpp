/*
 * Keeps the one process-wide station object, which stays default-constructed until someone fills
 * it.
 */
#include "keycards/key_writer_station.h"

namespace zento::keycards {

namespace {
TKey_Writer_Station station;
}  // namespace

TKey_Writer_Station& Key_Writer_Station() { return station; }

void Reset_Key_Writer_Station() { station = TKey_Writer_Station{}; }

}  // namespace zento::keycards
