// The main window as the start leaves it before the room controllers connect: five rooms
// loaded and none of them online ("Rooms: 0/5"), nobody logged in, the wake-up panel open
// with the calls of a morning, events in the list, the mute button shown for a ringing
// call, the USB encoder waiting and the HID encoder writing a key.
#include <QLabel>
#include <QPixmap>

#include <memory>

#include "core/events/event_codes.h"
#include "core/events/event_names.h"
#include "core/events/gs_object.h"
#include "core/events/language.h"
#include "components/language_change.h"
#include "core/settings.h"
#include "mainwindow/alarm_sounds_logic.h"
#include "mainwindow/am_clock.h"
#include "mainwindow/dm_sounds_class.h"
#include "mainwindow/station_events_list_logic.h"
#include "mainwindow/form1.h"
#include "mainwindow/login_logic.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/station_desk.h"
#include "mainwindow/station_pictures.h"
#include "mainwindow/station_wake_ups.h"
#include "mainwindow/wake_up_panel.h"

#include "components/gallery/gallery_scenes.h"
#include "mainwindow/gallery/scene_rooms.h"

namespace zento {
namespace {

// A player that takes every sound and plays none of them aloud.
class TSilent_Player final : public Idm_sounds_class {
 public:
  bool GetEnabled() const override { return true; }
  void SetEnabled(bool) override {}
  bool GetInitialised() const override { return true; }
  void SetInitialised(bool) override {}
  void Init(QString&) override {}
  void Done() override {}
  bool IsPlaying(int index) const override { return index == playing_; }
  void Play(int index) override { playing_ = index; }
  void Stop(int index) override {
    if (index == playing_) playing_ = -1;
  }

 private:
  int playing_ = -1;
};

class TStation_Window_Scene final : public gallery::TScene_Rooms, public TForm1 {
 public:
  // language: the window switched to it as by its language menu (without writing the
  // layouts file).
  explicit TStation_Window_Scene(int language = LANG_ENGLISH) {
    Init_Event_Images();
    Apply_GS_SHOW(0x3FFFFFFF);
    resize(1100, 640);
    Morning_Calls();
    // The counters follow the rooms loaded, as after the start's loading.
    Room_Grids().Update_Room_Counters();
    Wake_Ups().Panel4()->AMClock1->SetTimeSource([] { return QTime(6, 42, 10); });
    Wake_Ups().Setup_Wakeup_Panel(true);
    Label3->setText(QStringLiteral("06:42"));
    Desk().Login().Show_Login_State();
    Desk().Alarm_Sounds().Set_Module(&player_);
    Desk().Alarm_Sounds().PlayAlarmSound(4, Play_Sound_Here);
    Quarlen_Img->setPixmap(QPixmap::fromImage(Station_Picture(TStation_Picture_List::Device_Images, Usb_Img_Idle)));
    Hid_Img->setPixmap(QPixmap::fromImage(Station_Picture(TStation_Picture_List::Device_Images, Hid_Img_Busy)));
    Terminals_Count_Label->setText(QStringLiteral("2"));
    Add(EV_PROGRAM_START);
    Add(EV_CUSTOMER_IN);
    Add(EV_BATH_BELL_ALARM);
    if (language != LANG_ENGLISH) {
      Switch_Language(language);
      Apply_Language_Texts();
      Room_Grids().Update_Room_Counters();
    }
  }
  ~TStation_Window_Scene() override { Desk().Alarm_Sounds().Set_Module(nullptr); }

 private:
  void Add(int code) {
    Desk().Events_List().Add_Event_Line(
        std::make_unique<TGS_Object>(nullptr, QString(), Long_Event_Names[code], Event_Image_Of(code), code));
  }
  TSilent_Player player_;
};

std::unique_ptr<QWidget> Build() { return std::make_unique<TStation_Window_Scene>(); }
std::unique_ptr<QWidget> Build_Greek() { return std::make_unique<TStation_Window_Scene>(LANG_GREEK); }

const gallery::Scene_Registrar registrar{"station_window",
                                         "the wake-up panel open, the mute button shown, the encoders waiting "
                                         "and writing",
                                         Build};
const gallery::Scene_Registrar greek_registrar{"station_window_greek",
                                               "the same window after its language menu chose Greek",
                                               Build_Greek};

}  // namespace
}  // namespace zento
