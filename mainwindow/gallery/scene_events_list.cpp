// The events list of the main station filling: lines of rooms, of a special device and of
// no room, the newest on top and selected.
#include <memory>

#include "components/form_base.h"
#include "core/events/event_codes.h"
#include "core/events/event_names.h"
#include "core/events/gs_object.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/station_events_list_logic.h"
#include "mainwindow/views/events_grid.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// Shows the events grid with a fixed set of lines, so its look can be checked without a running
// station. The constructor loads the event images, makes the grid over list_, creates one room and
// one device, and adds the lines through Add. The scene owns both records, and the lines are built
// from raw pointers to them.
class TEvents_Scene final : public TFormBase {
 public:
  TEvents_Scene() {
    setWindowTitle(QStringLiteral("Events list"));
    resize(200, 420);
    Init_Event_Images();
    Apply_GS_SHOW(0x3FFFFFFF);
    grid_ = new TEvents_Grid(list_, this);
    grid_->setGeometry(0, 0, width(), height());
    room_.reset(New_Room_Rec());
    room_->AA = 12;
    room_->TITLE = QStringLiteral("101");
    device_.reset(New_Room_Rec());
    device_->AA = 40;
    device_->XPORT_TYPE = XPORT_MAIN_DOOR;
    device_->TITLE = QStringLiteral("Main door");
    // Lines go in oldest first, so the balcony alarm, added last, ends up on top.
    Add(room_.get(), QString(), EV_CUSTOMER_IN);
    Add(device_.get(), QStringLiteral("Staff card 0042 Maria"), EV_FIRE_ALARM);
    Add(nullptr, QString(), EV_PROGRAM_START);
    Add(room_.get(), QStringLiteral("by the cleaner Eleni Pappa"), EV_FIRE_ALARM);
    Add(room_.get(), QString(), EV_BALCONY_ALARM);
  }

 private:
  void Add(const TRoom* room, const QString& extra, int code) {
    // The code picks both the name and the picture. It indexes Long_Event_Names directly, so it
    // must be a valid event code; a null room makes a line of no room.
    list_.Add_Event_Line(std::make_unique<TGS_Object>(room, extra, Long_Event_Names[code], Event_Image_Of(code), code));
  }

  TStation_Events_List list_;
  TEvents_Grid* grid_ = nullptr;
  std::unique_ptr<TRoom> room_;
  std::unique_ptr<TRoom> device_;
};

std::unique_ptr<QWidget> Build() { return std::make_unique<TEvents_Scene>(); }

const gallery::Scene_Registrar events{"events_list", "rooms, a device and no room; the newest line selected", Build};

}  // namespace
}  // namespace zento
