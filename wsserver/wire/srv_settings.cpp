/*
 * Converts the hotel settings and the named string settings to and from server records. The first
 * is one flat table, the second a repeated entry whose table is applied once for each array slot.
 */
#include "wsserver/wire/srv_settings.h"

#include "wsserver/wire/srv_codec.h"

namespace zento {

static_assert(Srv_Layout_Sound(Hotel_Keys_Fields));
static_assert(Entries_Sound(Named_Setting_Entry_Fields, Named_Setting_Entries_At, Named_Setting_Entry_Size, 2));

TSrv_Rec Encode_Srv_Hotel_Keys(const TSrv_Hotel_Keys& keys) {
  return Srv_Encode(SRV_HOTEL_KEYS, Hotel_Keys_Fields, keys);
}

TSrv_Hotel_Keys Decode_Srv_Hotel_Keys(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Hotel_Keys>(rec, Hotel_Keys_Fields);
}

TSrv_Rec Encode_Srv_Named_Settings(const TSrv_Named_Settings& settings) {
  TSrv_Rec rec(SRV_NAMED_SETTINGS);
  // Entry 0 starts at byte 1 and entry 1 at 1 + 63 = 64. Both are written even when one is unused,
  // so the caller must clear its Present, which defaults to 1.
  for (std::size_t i = 0; i < settings.Settings.size(); ++i)
    Put_Srv_Entry(rec, Named_Setting_Entries_At, Named_Setting_Entry_Size, i, Named_Setting_Entry_Fields,
                  settings.Settings[i]);
  return rec;
}

TSrv_Named_Settings Decode_Srv_Named_Settings(const TSrv_Rec& rec) {
  TSrv_Named_Settings settings;
  for (std::size_t i = 0; i < settings.Settings.size(); ++i)
    settings.Settings[i] = Get_Srv_Entry<TNamed_Setting>(rec, Named_Setting_Entries_At, Named_Setting_Entry_Size, i,
                                                         Named_Setting_Entry_Fields);
  return settings;
}

}  // namespace zento
