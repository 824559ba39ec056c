#pragma once
// The event-log texts of a written key: the kind of key, an optional detail (the slot,
// the staff member) and who wrote it, in one of the event languages.

#include <QString>

namespace zento {

// The kinds of written keys the event log names.
enum : int {
  KEY_EVENT_CUSTOMER = 0,
  KEY_EVENT_SHOP,
  KEY_EVENT_REPLICA,
  KEY_EVENT_CLEANER,
  KEY_EVENT_MAINTAINER,
  KEY_EVENT_NETWORK,
  KEY_EVENT_MASTER,
};

// The kind's name in the language (0 English, 1 Greek, 2 German; any other English).
QString Key_Kind_Text(int kind, int language);
// "<kind> [<detail> ]created by QUARLEN", with remote "created by remote QUARLEN" (a
// workstation's encoder wrote it).
QString Key_Event_Text(int kind, const QString& detail, int language, bool remote);

}  // namespace zento
