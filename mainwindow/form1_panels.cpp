// TForm1's wake-up panel, its small room popups and the pictures of its status bar.
#include "mainwindow/form1.h"

#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/events/gs_object.h"
#include "core/events/language.h"
#include "mainwindow/alarm_sounds_logic.h"
#include "mainwindow/inmsg_form.h"
#include "mainwindow/main_timer.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_popup_logic.h"
#include "mainwindow/station_desk.h"
#include "mainwindow/station_pictures.h"
#include "mainwindow/station_wake_ups.h"
#include "mainwindow/wake_up_panel.h"
#include "mainwindow/wake_up_panel_logic.h"

namespace zento {

// Runs after Install_Room_Grids, since room_grids_ is dereferenced for the clock button; desk_ and
// main_timer_ must exist as well. The Room_Grid hooks are tested at each call, so a missing one
// just does nothing.
void TForm1::Install_Panels() {
  TRoom_Popup_Calls popup;
  popup.Stop_Sound = [this](int index, bool reset) { desk_->Alarm_Sounds().StopAlarmSound(index, reset); };
  popup.Select_Room_Row = [this](TRoom* room) {
    if (Room_Grid.Select_Room_Row) Room_Grid.Select_Room_Row(room);
  };
  TStation_Wake_Ups_Calls calls;
  calls.Main_Window = handle();
  calls.Popup_Rect_For_Room = [this](TRoom* room) { return Popup_Rect_For_Room(room); };
  calls.Play_Sound = [this](int index, intptr_t flags) { desk_->Alarm_Sounds().PlayAlarmSound(index, flags); };
  // Ownership of the line passes through to the events list.
  calls.Add_Event_Line = [this](std::unique_ptr<TGS_Object> line) { desk_->Events_List().Add_Event_Line(std::move(line)); };
  calls.Popup = popup;
  calls.Hide_Room_Balloons = [this] {
    if (Room_Grid.Hide_Balloons) Room_Grid.Hide_Balloons();
  };
  // Any button selects the row, and the right one then also opens the room. wake_ups_ is assigned
  // only after this lambda is built, so it is read at the click and not captured by value.
  calls.Room_Row_Click = [this](TRoom* room, Qt::MouseButton button) {
    if (Room_Grid.Select_Room_Row) Room_Grid.Select_Room_Row(room);
    if (button == Qt::RightButton && Room_Grid.Room_Right_Click) Room_Grid.Room_Right_Click(room, wake_ups_->Panel4());
  };
  calls.Show_Time = [this](const QString& time) { Label3->setText(time); };
  // The calls are moved away here, so every one of them has to be set above this line.
  wake_ups_ = std::make_unique<TStation_Wake_Ups>(Panel8, std::move(calls));

  // The wake-up panel at the bottom of the work area, below the grids.
  auto* work_layout = qobject_cast<QVBoxLayout*>(Panel8->layout());
  // A widget holds a single layout, and Qt refuses a second one. The grids' layout is therefore
  // reused, and a new one is made only when Panel8 has none of this type.
  if (!work_layout) {
    work_layout = new QVBoxLayout(Panel8);
    work_layout->setContentsMargins(0, 0, 0, 0);
  }
  work_layout->addWidget(wake_ups_->Panel4(), 0, Qt::AlignBottom);

  BTN_CLOCK = new QToolButton(this);
  BTN_CLOCK->setObjectName(QStringLiteral("BTN_CLOCK"));
  BTN_CLOCK->setAutoRaise(true);
  BTN_CLOCK->setFixedSize(20, 18);
  BTN_CLOCK->setIconSize(QSize(16, 16));
  BTN_CLOCK->setIcon(QPixmap::fromImage(Station_Bitmap(QStringLiteral("WAKE_UP_CLOCK_IMG"))));
  BTN_CLOCK->setToolTip(Wake_Up_Caption_Text());
  room_grids_->Add_Bar_Button(BTN_CLOCK);
  connect(BTN_CLOCK, &QToolButton::clicked, this, [this] { wake_ups_->BTN_CLOCKClick(); });

  // From here on the main timer drives the wake-up steps and the note popups, so wake_ups_ has to
  // be built before the hooks are set.
  main_timer_->Hooks.Wakeup_Step = [this] { wake_ups_->Wakeup_Step(); };
  main_timer_->Hooks.Show_Note_Popup = [this](TRoom* room) { Show_Room_Note(room); };
}

// Gives the rectangle that a room's popup is anchored to. As a side effect the main window comes
// to the front, except while an editing window is open, which would otherwise be covered.
QRect TForm1::Popup_Rect_For_Room(TRoom* room) {
  if (!Editing_Window_Open()) bringToFront();
  // A missing hook and a hook that finds no visible row both end as an empty optional, and the
  // anchor is then worked out with the top-left cell as the other candidate.
  const std::optional<QRect> last_cell =
      Room_Grid.Visible_Row_Last_Cell ? Room_Grid.Visible_Row_Last_Cell(room) : std::nullopt;
  // Without a grid: the top-left corner of the work area.
  const QRect top_left = Room_Grid.Top_Left_Cell ? Room_Grid.Top_Left_Cell() : QRect(0, 0, 64, 20);
  const int bevel = Room_Grid.Frame_Bevel_Width ? Room_Grid.Frame_Bevel_Width() : 0;
  return Popup_Anchor_Rect(last_cell, top_left, bevel);
}

// Only row selection is handed over. Stop_Sound stays unset here, unlike in the popup calls of
// Install_Panels. Working out the rectangle may raise the window before the note is shown.
void TForm1::Show_Room_Note(TRoom* room) {
  TRoom_Popup_Calls calls;
  calls.Select_Room_Row = [this](TRoom* selected) {
    if (Room_Grid.Select_Room_Row) Room_Grid.Select_Room_Row(selected);
  };
  Show_Note_Popup(room, Panel8, Popup_Rect_For_Room(room), std::move(calls));
}

// ===== the status bar's pictures

void TForm1::Install_Status_Pictures() {
  Sound_Btn = new QToolButton(Status_Panel);
  Sound_Btn->setObjectName(QStringLiteral("Sound_Btn"));
  Sound_Btn->setAutoRaise(true);
  Sound_Btn->setIconSize(QSize(20, 20));
  // Hidden before it joins the bar, and it stays so until Sound_Btn_Changed reads a visible state.
  Sound_Btn->hide();
  Status_Panel->insertWidget(1, Sound_Btn);
  connect(Sound_Btn, &QToolButton::clicked, this, [this] { desk_->Alarm_Sounds().Sound_BtnClick(); });
  // The sounds only report that something changed; the handler fetches the new state itself.
  desk_->Alarm_Sounds().On_Sound_Btn_Changed = [this] { Sound_Btn_Changed(); };
  Unlocked_Image->setCursor(Qt::PointingHandCursor);
  // The pictures before the start sets them: the controllers' picture, the encoders off,
  // the workstations, the flag of the language in use.
  Show_Picture(ChipNo_Img, TStation_Picture_List::Png_Collection, Controllers_Off_Item);
  Show_Picture(Quarlen_Img, TStation_Picture_List::Device_Images, Usb_Img_Off);
  Show_Picture(Hid_Img, TStation_Picture_List::Device_Images, Hid_Img_Off);
  Show_Picture(Terminals_Img, TStation_Picture_List::Second_List, Terminals_Image);
  Show_Bitmap(Lang_Image, Language_Flag_Name(Language_Index));
}

void TForm1::Sound_Btn_Changed() {
  const TSound_Button_State& state = desk_->Alarm_Sounds().Sound_Btn();
  // An empty bitmap name keeps the previous icon, while the property below still takes the empty
  // name, so the two can differ.
  if (!state.Bitmap.isEmpty()) Sound_Btn->setIcon(QPixmap::fromImage(Station_Bitmap(state.Bitmap)));
  Sound_Btn->setProperty("Bitmap", state.Bitmap);
  Sound_Btn->setVisible(state.Visible);
}

// The index is stored on the label too, because a pixmap cannot tell which picture of the list it
// came from.
void TForm1::Show_Picture(QLabel* label, TStation_Picture_List list, int index) {
  label->setPixmap(QPixmap::fromImage(Station_Picture(list, index)));
  label->setProperty("Image_Index", index);
}

// The same for pictures found by name. Apply_Language_Texts uses it as well, to change the flag
// when the language changes.
void TForm1::Show_Bitmap(QLabel* label, const QString& name) {
  label->setPixmap(QPixmap::fromImage(Station_Bitmap(name)));
  label->setProperty("Bitmap", name);
}

}  // namespace zento
