#pragma once
// The server records of the settings (their layouts: srv_settings_layout.h), with QString
// texts, and their encoders and decoders.

#include <QString>

#include "wsserver/wire/srv_settings_layout.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/wire_text.h"

namespace zento {

using TNamed_Setting = TNamed_Setting_Of<QString>;
using TSrv_Named_Settings = TSrv_Named_Settings_Of<QString>;
inline constexpr auto Named_Setting_Entry_Fields = Named_Setting_Entry_Fields_Of<QString>;

TSrv_Rec Encode_Srv_Hotel_Keys(const TSrv_Hotel_Keys& keys);
TSrv_Hotel_Keys Decode_Srv_Hotel_Keys(const TSrv_Rec& rec);
TSrv_Rec Encode_Srv_Named_Settings(const TSrv_Named_Settings& settings);
TSrv_Named_Settings Decode_Srv_Named_Settings(const TSrv_Rec& rec);

}  // namespace zento
