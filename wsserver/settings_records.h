#pragma once
// The server records of the settings: hotel code, master codes and options (3), and the
// named settings (33).

#include <QList>

#include "wsserver/wire/srv_rec.h"

namespace zento {

struct TSettings;

// Which secrets a session may receive in record 3: the hotel code with key rights 23, 24,
// 25 or 36, the master codes and the programming-card pattern with right 36. Other sessions get zero bytes there.
struct TSecret_Rights {
  bool Hotel_Code = false;
  bool Master_Codes = false;
};

TSrv_Rec Encode_Hotel_Keys(const TSettings& settings, TSecret_Rights rights);

// The seven records 33 with the output and access device names.
QList<TSrv_Rec> Encode_Named_Settings(const TSettings& settings);

}  // namespace zento
