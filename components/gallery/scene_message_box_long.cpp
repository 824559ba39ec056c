// The message dialog with a text wider than half the screen: it wraps there. In English,
// as the data module shows an error while opening the data: caption and button in the
// language in use.
#include "components/msg_dialog.h"
#include "core/events/language.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// The language table's "Error while opening data".
constexpr int Scene_Opening_Data_Error = 3;

std::unique_ptr<QWidget> Build() {
  Set_Language(LANG_ENGLISH);
  TMsg_Request request;
  request.text = Lang_Table[Scene_Opening_Data_Error] +
                 QStringLiteral(
                     "\r\rThe database file could not be opened: the database server did not answer on 127.0.0.1:3050 "
                     "within the time allowed. Check that the server runs on this computer, that no firewall keeps "
                     "the port closed and that the data folder holds the file data.fdb, then start the program "
                     "again.");
  request.caption = Lang_Table[LANG_ERROR];
  request.flags = 16;
  return std::make_unique<TMsg_Dialog>(request, nullptr);
}

const gallery::Scene_Registrar registrar{"message_box_long",
                                         "an English error box whose text wraps at half the screen", Build};

}  // namespace
}  // namespace zento
