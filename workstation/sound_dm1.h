#pragma once
// Tsound_dm1: the workstation's alarm sounds, as the station tells it to play and stop
// them (records 0 and 39, messages 1635 and 1636). The seven sounds and their player are
// the ones both programs share (mainwindow/dm_sounds_class.h); what is the workstation's
// own is kept here: how many alarms hold each sound, and the main window's sound button
// Sound_Btn, whose tag tells the mute state (-1 normal, 10 muted) and which shows while a
// sound is held. Without an audio device the module is not ready and stays silent.
//
// Main thread only.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "mainwindow/dm_sounds_class.h"

namespace zento::ws {

// Sound_Btn as the module sees it.
class TSound_Button {
 public:
  static constexpr int Tag_Normal = -1;
  static constexpr int Tag_Muted = 10;
  virtual ~TSound_Button() = default;
  virtual int Tag() const = 0;
  virtual void Set_Tag(int tag) = 0;
  virtual void Set_Visible(bool visible) = 0;
  // "MUTED_IMG" or "MUTED_NO_IMG".
  virtual void Set_Picture(const QString& name) = 0;
  // The click handler; empty: none.
  virtual void Set_Click(std::function<void()> click) = 0;
};

using TSound_Player_Factory = std::function<std::shared_ptr<Idm_sounds_class>()>;

class Tsound_dm1 {
 public:
  // DataModuleCreate: no button yet, then Sound_Init with the player the factory makes.
  explicit Tsound_dm1(TSound_Player_Factory make_player);
  // DataModuleDestroy: the button forgotten, then Sound_Done.
  ~Tsound_dm1();
  Tsound_dm1(const Tsound_dm1&) = delete;
  Tsound_dm1& operator=(const Tsound_dm1&) = delete;

  // When not ready: the player is made again and the module is ready when it can play.
  void Sound_Init();
  // When ready: every sound stopped, the hold counts cleared, the player gone.
  void Sound_Done();
  // A button: remembered, its click mutes; none: the remembered one is let go.
  void Sound_Set_Mute_Button(TSound_Button* button);
  bool Sound_Is_Playing(int index) const;
  void Sound_Play(int index);
  // One alarm less holds the sound (all: none holds it); it stops when none holds it.
  void Sound_Stop(int index, bool all);
  void Sound_Stop_All();
  // Only while not muted: every sound stops, the button shows "MUTED_IMG" (tag 10).
  void Sound_Mute_Click();

  bool Ready() const { return ready_; }
  int32_t Hold_Count(int index) const { return index >= 0 && index < Sound_Count ? holds_[index] : 0; }

 private:
  bool Usable(int index) const { return ready_ && index >= 0 && index < Sound_Count; }

  TSound_Player_Factory make_player_;
  std::shared_ptr<Idm_sounds_class> player_;
  bool ready_ = false;
  TSound_Button* button_ = nullptr;
  std::array<int32_t, Sound_Count> holds_{};
};

// The main window's sound messages: 1635 plays (wParam = index) unless MUTE is set, 1636
// stops (wParam = index, lParam non-zero = all). False for another message.
bool Sound_Message(Tsound_dm1& sounds, unsigned msg, uintptr_t wParam, intptr_t lParam);
// SecTimer's part: the button's tag counts down while positive (muted) and the button
// hides when it reaches 0.
void Sound_Button_Second(TSound_Button& button);

}  // namespace zento::ws
