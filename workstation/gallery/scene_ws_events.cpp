// The workstation's events list on its main window (lines of a room, a device, no room,
// with and without an extra text), the notice window of an arriving customer on hold in
// its place at the right edge, and the sharing debug window of a room with two sharers.
#include <QTemporaryDir>

#include <memory>
#include <tuple>
#include <vector>

#include "components/desktop_routines.h"
#include "components/gallery/gallery_scenes.h"
#include "workstation/room_records.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/form_debug_sharing.h"
#include "workstation/windows/form_minima_wnd.h"
#include "workstation/windows/form_minima_wnd_logic.h"
#include "workstation/ws_language.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_room.h"

namespace zento::ws {
namespace {

QString Scene_Folder() {
  static QTemporaryDir dir;
  return dir.path() + QLatin1Char('/');
}

// A line of the event `code` with its image and name, as the station sends it.
TSrv_Event_Line Line(int16_t kind, const QString& label, const QString& time, uint8_t code, const QString& extra) {
  TSrv_Event_Line line;
  line.Device_Kind = kind;
  line.Room_Label = label;
  line.Date = QStringLiteral("19/12/2026");
  line.Time = time;
  line.Image = Event_Images[code];
  line.Event_Name = Event_Name(code).left(20);  // string[20] of the record
  line.Extra_Text = extra;
  line.Code = code;
  return line;
}

std::unique_ptr<QWidget> Build_Events() {
  Model_Init();
  Build_Event_Image_Table(0xFFFFFFFF);
  auto form = std::make_unique<TForm1>(Scene_Folder());
  form->Connect_Label->setText(QStringLiteral("Trying to connect to\n192.168.1.10"));
  TWs_Events_List& list = form->Events_List();
  list.Add_Event_Line(Line(-1, QStringLiteral("**** ??? ****"), QStringLiteral("09:58:02"), 11, {}));
  list.Add_Event_Line(Line(0, QStringLiteral("Room 101"), QStringLiteral("10:02:45"), 3, QStringLiteral("Anna Pappa")));
  list.Add_Event_Line(Line(4, QStringLiteral("Main door 1"), QStringLiteral("10:05:10"), 25, QStringLiteral("Staff card 0042")));
  list.Add_Event_Line(Line(0, QStringLiteral("Room 215"), QStringLiteral("10:07:33"), 13, QStringLiteral("by the cleaner Eleni")));
  list.Add_Event_Line(Line(0, QStringLiteral("Room 304 with a long name of the suite"), QStringLiteral("10:09:01"), 29, {}));
  return form;
}

TRoom* Scene_Room(int32_t aa, int32_t number) {
  TSrv_Room image;
  image.Sub_Code = ROOM_REC_NEW;
  image.AA = aa;
  image.ROOM_NAME = number;
  image.IO_Image_Mask = 0;
  return Apply_Room_Record(image).Room;
}

std::unique_ptr<QWidget> Build_Notice() {
  Model_Init();
  TRoom* room = Scene_Room(501, 214);
  room->CLEAN_ROOM_STATUS = 1;
  room->Decoded[DS_NEED_CLEAN] = 1;
  auto window = std::make_unique<TForm_minima_wnd>();
  window->Fill(Minima_Notice_Of(*room, QStringLiteral("Anna Papadopoulou"), 1, 0));
  return window;
}

// In its place: at the work area's right edge, half way down.
void Place_Notice(QWidget& window) {
  const QRect area = Get_Work_Area();
  window.move(area.left() + area.width() - window.width(), area.height() / 2 - window.height() / 2);
}

std::unique_ptr<QWidget> Build_Debug_Sharing() {
  Model_Init();
  TRoom* room = Scene_Room(601, 101);
  room->KEY = {1201, 1202, 0, 0, 1205, 0, 0};
  room->Key_Id = {1201, 1202, 0, 1304, 0, 0, 0};
  room->Decoded[DS_SLOT_PACKAGE + 3] = 1;
  Scene_Room(602, 102);
  room->Slot_Shares[0] = std::make_shared<TShare_List>(TShare_List{601, 602});
  room->pSharing = std::make_shared<TSharers>();
  for (auto [pms, name, keys] : {std::tuple{9001, "Anna Pappa", std::vector<int32_t>{1201, 1202}},
                                 std::tuple{9002, "Nikos Pappas", std::vector<int32_t>{1205, 1777}}}) {
    auto sharer = std::make_unique<TSharer>();
    sharer->PMS_AA = pms;
    sharer->NAME = QString::fromUtf8(name);
    sharer->Keys = keys;
    room->pSharing->push_back(std::move(sharer));
  }
  auto window = std::make_unique<TForm_debug_sharing>();
  window->setAttribute(Qt::WA_DeleteOnClose, false);  // the gallery owns it
  window->Show_Room(*room);
  return window;
}

const zento::gallery::Scene_Registrar events_registrar{"ws_events", "the events list on Panel1 with lines of several kinds",
                                                       Build_Events};
const zento::gallery::Scene_Registrar notice_registrar{"ws_notice", "the notice of a customer on hold, at the right edge",
                                                       Build_Notice, Place_Notice};
const zento::gallery::Scene_Registrar sharing_registrar{"ws_debug_sharing", "the sharing debug window of a room with two sharers",
                                                        Build_Debug_Sharing};

}  // namespace
}  // namespace zento::ws
