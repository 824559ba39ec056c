// A room's settings uploaded in parts: the parts are gathered per connection and the
// complete upload is applied by the room edit (core/edits/room_edit.h), as the station's
// own room window applies its Save.

#include <QString>

#include "core/edits/room_edit.h"
#include "wsserver/wire/upload_images.h"
#include "wsserver/ws_requests.h"

namespace zento {

void TWs_Requests::Room_Upload_Part(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TUpload_Step step = Add_Room_Part(client.Room_Upload, rec);
  if (step == TUpload_Step::Incomplete) {
    client.Log(QStringLiteral("room settings dropped: a part of the upload is missing"));
    return;
  }
  if (step != TUpload_Step::Complete) return;
  const TRoom_Edit edit = Decode_Room_Image(client.Room_Upload.Image);
  client.Room_Upload.Clear();
  const TEdit_Result result = Apply_Room_Edit(edit, Caller_Of(client));
  if (result.Outcome == TEdit_Outcome::Refused) Deny(client, rec, result.Why);
}

}  // namespace zento
