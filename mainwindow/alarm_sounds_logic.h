#pragma once
// TAlarm_Sounds: the alarm sounds of the main station as the main window keeps them. Per
// sound a request counter: every start adds one, every stop takes one away, and a
// looping alarm stops only when as many stops as starts arrived, or at one reset (the
// alarm acknowledged). The mute button stops every sound at once and hides itself ten
// main-timer ticks later. Starts and stops (not the mute) are passed on to the
// workstations when the workstation server is there.
//
// Main thread only.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "mainwindow/dm_sounds_class.h"

namespace zento {

// WM_PLAY_SOUND flag bits.
constexpr intptr_t Play_Sound_Here = 1;
constexpr intptr_t Play_Sound_At_Workstations = 2;

// Main-timer ticks the mute button stays after a mute.
constexpr int Mute_Button_Ticks = 10;

// What the mute button `Sound_Btn` shows.
struct TSound_Button_State {
  bool Visible = false;
  // The picture: "MUTED_NO_IMG" while a sound is requested, "MUTED_IMG" after a mute.
  QString Bitmap;
  // -1 a sound is requested and not muted; 1..10 ticks left after a mute; 0 idle.
  int Tag = 0;
};

class TAlarm_Sounds {
 public:
  // The sound module is set by start-up stage two and dropped at closing (null): without
  // one, or with a silent one, nothing happens.
  void Set_Module(Idm_sounds_class* module) { module_ = module; }
  Idm_sounds_class* Module() const { return module_; }

  // Messages 1597 (wParam index, lParam flags) and 1598 (wParam index, lParam reset);
  // an index outside 0..6 is ignored. False for any other message.
  bool Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);

  void PlayAlarmSound(int index, intptr_t flags);
  void StopAlarmSound(int index, bool reset);
  // The mute button: only while a sound is requested and not yet muted.
  void Sound_BtnClick();
  // Main timer: the mute countdown; the button hides when it reaches 0.
  void Mute_Tick();

  int32_t Request_Count(int index) const;
  const TSound_Button_State& Sound_Btn() const { return button_; }
  // The button's state changed (picture, visibility).
  std::function<void()> On_Sound_Btn_Changed;

 private:
  // The module exists and plays, and the index is one of the seven.
  bool Usable(int index) const;
  void Button_Changed();

  Idm_sounds_class* module_ = nullptr;
  std::array<int32_t, Sound_Count> requests_{};
  TSound_Button_State button_;
};

}  // namespace zento
