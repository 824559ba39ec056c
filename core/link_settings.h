#pragma once
// The settings the connection threads read, as one snapshot. The global Settings belong
// to the main thread (the settings windows write them while the room controllers'
// connection threads run); the threads read this copy instead, which the main thread
// replaces whole after each change (Publish_Link_Settings), so that a thread sees either
// the old settings or the new ones, never a half-written mix. A thread keeps the snapshot
// it took for one piece of work (a status report, a frame) and takes a new one for the
// next.
//
// The fields keep the names, types and meanings of their TSettings fields
// (core/settings.h); HOTEL is here for the frame and key decoders the threads call.

#include <memory>

#include "core/settings.h"

namespace zento {

// The fields, in one list for the type, its copy and its comparison.
#define ZENTO_LINK_SETTINGS_FIELDS(X)                                                   \
  /* the room controllers and their connections */                                     \
  X(CONTR_YES) X(MOD_KIND) X(HOTEL)                                                     \
  /* temperature and thermostats */                                                    \
  X(THER_INTE) X(THER_SECS) X(TEMP_SHOW) X(ZESTO_SHOW) X(ZESTO_ORIO)                    \
  /* readers, doors and alarms */                                                       \
  X(EKS_DEL) X(CLE_RAD) X(CUS_RAD) X(BAL_RAD) X(BAL_DEL_Ms) X(DISFIRE) X(DISBATH)       \
  X(DISRADAR) X(DISBALKO) X(MUTESND)                                                    \
  /* keys and cleaning */                                                               \
  X(LOG_KEYS) X(MST_CLEAN) X(P_MASC_YEL) X(P_NETC_GRE) X(P_MASR_DIS) X(P_NETR_DIS)      \
  /* the PMS link and the arrival list */                                               \
  X(PROT_SYNC) X(FIAS_DIRTY) X(FIAS_DISTU) X(AUTO_MOVE) X(SND_TOUCH)                    \
  /* outputs and the languages of stored event texts */                                 \
  X(IO1_SAVE_L) X(IO2_SAVE_L) X(IO3_SAVE_L) X(IO2_AUTO_O) X(DATA0_LANG) X(DATA1_LANG)

struct TLink_Settings {
#define ZENTO_LINK_SETTINGS_FIELD(name) decltype(TSettings::name) name{};
  ZENTO_LINK_SETTINGS_FIELDS(ZENTO_LINK_SETTINGS_FIELD)
#undef ZENTO_LINK_SETTINGS_FIELD

  // The fields of `settings`.
  static TLink_Settings Of(const TSettings& settings);
  bool operator==(const TLink_Settings&) const = default;
};

// The snapshot a thread reads: the one published last. On the main thread, which writes
// the settings, it is made from Settings as they are now. Any thread.
std::shared_ptr<const TLink_Settings> Link_Settings();

// Publishes Settings as they are now to the threads: called on the main thread after the
// settings were loaded or changed (Reset_Settings publishes too).
void Publish_Link_Settings();

}  // namespace zento
