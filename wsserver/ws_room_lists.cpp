// Small changes a workstation makes to a list of rooms at once: the output rules of one
// room copied to others, key options, floor, PMS flag and temperature offset, and a key
// slot shared with further rooms. Each is an edit of core/edits; what is answered here is
// a refusal, or why a key cannot be shared.

#include <QString>

#include "core/edits/key_slot_edits.h"
#include "core/edits/room_list_edits.h"
#include "wsserver/answer_records.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/ws_requests.h"

namespace zento {

void TWs_Requests::Apply_Room_List(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TRoom_List_Req request = Decode_Room_List(rec);
  const TEdit_Caller caller = Caller_Of(client);
  TEdit_Result result;
  switch (Req_Sub_Code(rec)) {
    case ROOMS_COPY_OUTPUTS: result = Copy_Output_Rules(request.Room_AA, request.Rooms, caller); break;
    case ROOMS_KEY_OPTIONS: result = Set_Rooms_Key_Options(request.Value, request.Rooms, caller); break;
    case ROOMS_FLOOR: result = Set_Rooms_Floor(request.Value, request.Rooms, caller); break;
    case ROOMS_PMS_ENABLED: result = Set_Rooms_PMS_Enabled(request.Value != 0, request.Rooms, caller); break;
    case ROOMS_TEMP_OFFSET: result = Set_Rooms_Temp_Offset(request.Real, request.Rooms, caller); break;
    case ROOM_SHARE_KEY: result = Share_Key_Slot(request.Room_AA, request.Value, request.Rooms, caller); break;
    default: return;
  }
  if (result.Outcome == TEdit_Outcome::Refused) {
    Deny(client, rec, result.Why);
  } else if (result.Outcome == TEdit_Outcome::Rejected) {
    // The workstation's operator hears why; the station's screen stays free.
    client.Log(QStringLiteral("key share refused: ") + result.Why);
    client.Send_Rec(Encode_Message_Box(result.Why));
  }
}

}  // namespace zento
