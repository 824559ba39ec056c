#include "mainwindow/station_wake_ups.h"

#include <QElapsedTimer>

#include <chrono>

#include "core/events/event_codes.h"
#include "core/events/event_names.h"
#include "core/events/gs_object.h"
#include "core/notices/wake_up.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/services/data_module.h"
#include "mainwindow/alarm_sounds_logic.h"
#include "mainwindow/am_clock.h"
#include "mainwindow/wake_up_panel.h"
#include "mainwindow/wkup_form.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"

namespace zento {

TStation_Wake_Ups::TStation_Wake_Ups(QWidget* owner, TStation_Wake_Ups_Calls calls)
    : owner_(owner), calls_(std::move(calls)) {
  Steady_Ms = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  step_.Calls.Ring = [this](TRoom* room, const TWake_Up_Rec& call, bool with_sound) { Ring(room, call, with_sound); };
  step_.Calls.Refresh_Panel = [this](uintptr_t kind) { Post(WM_WAKEUP_REFRESH, kind); };
  step_.Calls.Clock_Changed = [this] { Post(WM_TIMECHANGE, 0); };
  step_.Calls.Save_Room = [](TRoom* room) {
    if (TDataModuleService* dm = Data_Module()) dm->Save_Room(room);
  };
  panel_ = new TWake_Up_Panel(panel_logic_, owner);
  panel_->On_Row_Click = [this](const TWake_Up_Rec* call, Qt::MouseButton button) {
    if (calls_.Hide_Room_Balloons) calls_.Hide_Room_Balloons();
    if (call && call->ROOM && calls_.Room_Row_Click) calls_.Room_Row_Click(call->ROOM, button);
  };
  panel_->AMClock1->OnMinute = [this](QObject*) {
    if (calls_.Show_Time) calls_.Show_Time(QTime::currentTime().toString(QStringLiteral("HH:mm")));
  };
}

TStation_Wake_Ups::~TStation_Wake_Ups() { Stop(); }

void TStation_Wake_Ups::Setup_Wakeup_Panel(bool rebuild) {
  panel_logic_.Setup_Wakeup_Panel(rebuild, Date());
  if (rebuild) panel_->AMClock1->SetClockEnabled(true);
}

void TStation_Wake_Ups::Wakeup_Step() { step_.Wakeup_Step(Now(), Steady_Ms()); }

bool TStation_Wake_Ups::Handle_Message(unsigned msg, uintptr_t wParam, intptr_t) {
  switch (msg) {
    case WM_WAKEUP_REFRESH:
      panel_logic_.Wakeup_Refresh(wParam, Date());
      return true;
    case WM_TIMECHANGE:
      panel_logic_.Time_Changed(Date());
      return true;
    default:
      return false;
  }
}

void TStation_Wake_Ups::BTN_CLOCKClick() {
  const TWake_Up_Panel_Logic::TClock_Click click = panel_logic_.BTN_CLOCKClick(panel_->isVisible());
  if (!click.Show) {
    panel_->hide();
    return;
  }
  if (click.Post_Rebuild) Post(WM_WAKEUP_REFRESH, Wakeup_Refresh_Rebuild);
  panel_->show();
}

void TStation_Wake_Ups::Stop() {
  panel_logic_.Destroying = true;
  if (panel_) panel_->AMClock1->SetClockEnabled(false);
}

void TStation_Wake_Ups::Ring(TRoom* room, const TWake_Up_Rec& call, bool with_sound) {
  if (with_sound && calls_.Play_Sound) calls_.Play_Sound(Wake_Up_Sound, Play_Sound_Here);
  const QRect rect = calls_.Popup_Rect_For_Room ? calls_.Popup_Rect_For_Room(room) : QRect(0, -20, 64, 20);
  Show_Wakeup_Popup(room, call, owner_, rect, calls_.Popup);
  if (calls_.Add_Event_Line)
    calls_.Add_Event_Line(std::make_unique<TGS_Object>(room, QString(), Short_Event_Names[EV_WAKEN_UP],
                                                       Event_Image_Of(EV_WAKEN_UP), EV_WAKEN_UP));
}

void TStation_Wake_Ups::Post(unsigned msg, uintptr_t wParam) {
  if (calls_.Main_Window != No_Window) PostMessage(calls_.Main_Window, msg, wParam, 0);
}

}  // namespace zento
