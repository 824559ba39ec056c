// The room notice popup at rest: a twin room that needs cleaning with a customer on hold,
// and a clean and inspected room whose customer is not on hold.
#include <QTimer>

#include "components/gallery/gallery_scenes.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "people/windows/form_minima_wnd.h"
#include "platform/date_time.h"

namespace zento {
namespace {

struct TScene_Rooms {
  TRoom room;
  TRoom twin;
};

std::unique_ptr<QWidget> Build_Notice(bool on_hold) {
  auto rooms = std::make_shared<TScene_Rooms>();
  rooms->room.AA = 1, rooms->room.ROOM_NAME = 101, rooms->room.TITLE = QStringLiteral("101");
  rooms->twin.AA = 2, rooms->twin.ROOM_NAME = 102, rooms->twin.TITLE = QStringLiteral("102");
  if (on_hold) {
    rooms->room.TWIN = &rooms->twin;
    rooms->room.NEED_CLEAN = true;
    rooms->room.CLEAN_ROOM_STATUS = 1;
  } else {
    rooms->room.CLEAN_ROOM_STATUS = 6;
  }
  Settings.PROT_SYNC = true;
  Settings.FIAS_DATE = Encode_Date(2025, 5, 10);
  auto form = std::make_unique<TForm_minima_wnd>();
  form->Fill(rooms->room, QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"), on_hold ? 1 : 0,
             Encode_Date(2025, 5, on_hold ? 10 : 11));
  QObject::connect(form.get(), &QObject::destroyed, [rooms] {});
  form->move(0, 0);
  return form;
}

const gallery::Scene_Registrar on_hold{"minima_wnd_on_hold",
                                       "room notice: twin 101 + 102 needs cleaning, customer on hold",
                                       [] { return Build_Notice(true); }};
const gallery::Scene_Registrar waiting{"minima_wnd", "room notice: clean and inspected room, not arrived yet",
                                       [] { return Build_Notice(false); }};

}  // namespace
}  // namespace zento
