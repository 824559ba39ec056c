// The wake-up panel with the calls of a morning, the wake-up popup of a ringing room and
// the note popup of a room, over a stand-in of the main window's work area.
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "components/form_base.h"
#include "mainwindow/am_clock.h"
#include "mainwindow/inmsg_form.h"
#include "mainwindow/station_wake_ups.h"
#include "mainwindow/wake_up_panel.h"
#include "mainwindow/wkup_form.h"

#include "components/gallery/gallery_scenes.h"
#include "mainwindow/gallery/scene_rooms.h"

namespace zento {
namespace {

// The members of TFormBase outlive the rooms: bases are destroyed in reverse order, so
// TScene_Rooms deletes its rooms and calls before the window itself goes.
class TWake_Up_Panel_Scene final : public TFormBase, public gallery::TScene_Rooms {
 public:
  TWake_Up_Panel_Scene() {
    setWindowTitle(QStringLiteral("Wake-up calls"));
    gallery::Work_Area_Look(this);
    Morning_Calls();
    wake_ups_ = std::make_unique<TStation_Wake_Ups>(this, TStation_Wake_Ups_Calls{});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare height, so the panel sits at the bottom edge of the window.
    layout->addStretch(1);
    layout->addWidget(wake_ups_->Panel4());
    // The clock reads the same 06:42:10 as Scene_Now instead of the real time, so the picture does
    // not change from run to run.
    wake_ups_->Panel4()->AMClock1->SetTimeSource([] { return QTime(6, 42, 10); });
    wake_ups_->Setup_Wakeup_Panel(true);
    // 20 pixels more than the panel's height leave a strip of the work area visible above it.
    resize(780, TWake_Up_Panel::Panel_Height + 20);
  }
  // The wake-up object goes first, while the calls, the rooms and the window it was built on still
  // exist; the bases remove those only after this body.
  ~TWake_Up_Panel_Scene() override { wake_ups_.reset(); }

 private:
  std::unique_ptr<TStation_Wake_Ups> wake_ups_;
};

std::unique_ptr<QWidget> Build_Panel() { return std::make_unique<TWake_Up_Panel_Scene>(); }

// The popups open beside a row of the stand-in grid: a ringing call and a note.
class TRoom_Popups_Scene final : public TFormBase, public gallery::TScene_Rooms {
 public:
  TRoom_Popups_Scene() {
    setWindowTitle(QStringLiteral("Room popups"));
    gallery::Work_Area_Look(this);
    resize(640, 220);
    auto* caption = new QLabel(QStringLiteral("  (room grid)"), this);
    caption->setGeometry(0, 0, 300, 24);
    ringing_ = Room(101, QStringLiteral("Papadopoulos"));
    // Due at 06:45:00, which is 2 minutes 50 seconds after the scene's clock.
    call_ = Call(ringing_, gallery::Scene_Day + Encode_Time(6, 45, 0), false, QStringLiteral("Taxi 07:30"));
    noted_ = Room(204, QStringLiteral("Meyer"));
    noted_->IN_MSG = QStringLiteral("Flowers for Mrs Meyer's birthday: deliver before 10:00");
  }
  void Open_Popups() {
    // Each anchor is one pixel wide and as high as a row; x 20 and x 330 keep the two popups in
    // separate halves of the 640 pixel window.
    Show_Wakeup_Popup(ringing_, *call_, this, QRect(20, 30, 1, 20), {});
    Show_Note_Popup(noted_, this, QRect(330, 30, 1, 20), {});
  }

 private:
  // These pointers do not own anything: TScene_Rooms deletes the rooms, and with each room the
  // call in its WAKE_UP.
  TRoom* ringing_ = nullptr;
  TWake_Up_Rec* call_ = nullptr;
  TRoom* noted_ = nullptr;
};

std::unique_ptr<QWidget> Build_Popups() { return std::make_unique<TRoom_Popups_Scene>(); }
// The cast holds only for a window made by Build_Popups, so the two functions have to stay paired
// in the registrar below.
void Open_Popups(QWidget& window) { static_cast<TRoom_Popups_Scene&>(window).Open_Popups(); }

const gallery::Scene_Registrar panel{"wake_up_panel", "the calls of a morning, the clock at 06:42", Build_Panel};
const gallery::Scene_Registrar popups{"room_popups", "a ringing wake-up call and a room's note beside their rows",
                                      Build_Popups, Open_Popups};

}  // namespace
}  // namespace zento
