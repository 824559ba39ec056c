// The message dialog with a text wider than half the screen: it wraps there.
#include "components/msg_dialog.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build() {
  TMsg_Request request;
  request.text = QStringLiteral(
      "Error while opening data\r\rThe database file could not be opened: the database server did not answer "
      "on 127.0.0.1:3050 within the time allowed. Check that the server runs on this computer, that no firewall "
      "keeps the port closed and that the data folder holds the file data.fdb, then start the program again.");
  request.caption = QStringLiteral("ΛΑΘΟΣ");
  request.flags = 16;
  return std::make_unique<TMsg_Dialog>(request, nullptr);
}

const gallery::Scene_Registrar registrar{"message_box_long", "an error box whose text wraps at half the screen",
                                         Build};

}  // namespace
}  // namespace zento
