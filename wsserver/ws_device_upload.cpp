// A special device's settings uploaded in parts: the header, the linked-room lists of an
// automation controller's outputs and the nine output blocks, gathered per connection and
// applied by the device edit (core/edits/device_edit.h), as the device's own editor does.

#include <QString>

#include "core/edits/device_edit.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/upload_images.h"
#include "wsserver/ws_requests.h"

namespace zento {

void TWs_Requests::Device_Upload_Part(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TUpload_Step step = Add_Device_Part(client.Device_Upload, rec);
  if (step == TUpload_Step::Incomplete) {
    client.Log(QStringLiteral("device settings dropped: a part of the upload is missing"));
    return;
  }
  if (step != TUpload_Step::Complete) return;
  const TDevice_Upload upload = client.Device_Upload;
  client.Device_Upload.Clear();
  TDevice_Edit edit;
  edit.Automation = upload.Layout == DEVICE_PART_AUTOMATION_OUTPUT;
  edit.Header = Decode_Device_Header(upload.Header);
  for (int n = 1; n <= Upload_Outputs; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    edit.Outputs[i] = edit.Automation ? Decode_Automation_Block(upload.Blocks[i]) : Decode_Device_Block(upload.Blocks[i]);
    edit.Linked_Rooms[i] = upload.Lists[i];
  }
  const TEdit_Result result = Apply_Device_Edit(edit, Caller_Of(client));
  if (result.Outcome == TEdit_Outcome::Refused) Deny(client, rec, result.Why);
}

}  // namespace zento
