/*
 * Counts the requests for an alarm sound and drives the sound module, the mute button and the
 * workstations. Window messages enter through Handle_Message and end in the same play and stop
 * methods that can be called directly. The button's Tag links the rest: a local play sets it to
 * -1, a click turns it into a countdown, and Mute_Tick runs that down to zero.
 */
#include "mainwindow/alarm_sounds_logic.h"

#include <algorithm>

#include "core/services/workstation_push.h"
#include "platform/message_ids.h"

namespace zento {

namespace {
const QString Muted_No_Img = QStringLiteral("MUTED_NO_IMG");
const QString Muted_Img = QStringLiteral("MUTED_IMG");
}  // namespace

bool TAlarm_Sounds::Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg != WM_PLAY_SOUND && msg != WM_STOP_SOUND) return false;
  // An index out of range still counts as handled; wParam is unsigned, so a negative index turns
  // huge and is caught here too.
  if (wParam >= static_cast<uintptr_t>(Sound_Count)) return true;
  const int index = static_cast<int>(wParam);
  if (msg == WM_PLAY_SOUND)
    PlayAlarmSound(index, lParam);
  else
    StopAlarmSound(index, lParam != 0);
  return true;
}

bool TAlarm_Sounds::Usable(int index) const {
  return module_ && module_->GetEnabled() && module_->GetInitialised() && index >= 0 && index < Sound_Count;
}

int32_t TAlarm_Sounds::Request_Count(int index) const {
  return index >= 0 && index < Sound_Count ? requests_[index] : 0;
}

void TAlarm_Sounds::Button_Changed() {
  if (On_Sound_Btn_Changed) On_Sound_Btn_Changed();
}

void TAlarm_Sounds::PlayAlarmSound(int index, intptr_t flags) {
  if (!Usable(index)) return;
  if (flags & Play_Sound_Here) {
    // A sound already playing is not restarted, but the request is still counted below, so two
    // plays need two plain stops.
    if (!module_->IsPlaying(index)) module_->Play(index);
    button_ = {true, Muted_No_Img, -1};
    Button_Changed();
    ++requests_[index];
  }
  if (flags & Play_Sound_At_Workstations)
    if (TWorkstationPushService* push = Workstation_Push()) push->Send_Alarm_Sound(true, false, index);
}

void TAlarm_Sounds::StopAlarmSound(int index, bool reset) {
  if (!Usable(index)) return;
  if (reset)
    requests_[index] = 0;
  else if (requests_[index] > 0)
    --requests_[index];
  // After two plays, the first plain stop leaves the counter at 1 and the sound goes on; a reset
  // gets here with 0 at once.
  if (module_->IsPlaying(index) && requests_[index] < 1) {
    module_->Stop(index);
    requests_[index] = 0;
  }
  if (std::none_of(requests_.begin(), requests_.end(), [](int32_t count) { return count > 0; })) {
    button_.Tag = -1;
    button_.Visible = false;
    Button_Changed();
  }
  if (TWorkstationPushService* push = Workstation_Push()) push->Send_Alarm_Sound(false, reset, index);
}

void TAlarm_Sounds::Sound_BtnClick() {
  if (!Usable(0) || button_.Tag >= 0) return;
  for (int index = 0; index < Sound_Count; ++index) {
    if (!module_->IsPlaying(index)) continue;
    module_->Stop(index);
    requests_[index] = 0;
  }
  button_ = {true, Muted_Img, Mute_Button_Ticks};
  Button_Changed();
}

void TAlarm_Sounds::Mute_Tick() {
  if (button_.Tag <= 0) return;
  if (--button_.Tag == 0) {
    button_.Visible = false;
    Button_Changed();
  }
}

}  // namespace zento
