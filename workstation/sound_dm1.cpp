/*
 * Counts how many alarms hold each sound and drives a shared player and the mute button from those
 * counts. Messages come in through Sound_Message, which turns them into Sound_Play and Sound_Stop;
 * the button's click comes back through Sound_Mute_Click, and Sound_Button_Second ends the muted
 * display. The player exists only between a successful Sound_Init and Sound_Done.
 */
#include "workstation/sound_dm1.h"

#include "platform/message_ids.h"
#include "workstation/client_settings.h"

namespace zento::ws {

Tsound_dm1::Tsound_dm1(TSound_Player_Factory make_player) : make_player_(std::move(make_player)) { Sound_Init(); }

Tsound_dm1::~Tsound_dm1() {
  Sound_Set_Mute_Button(nullptr);
  Sound_Done();
}

void Tsound_dm1::Sound_Init() {
  if (ready_) return;
  Sound_Done();
  player_ = make_player_ ? make_player_() : nullptr;
  // No audio device (or no player): not ready, silent, and nothing is reported.
  ready_ = player_ && player_->GetEnabled() && player_->GetInitialised();
  // Dropping the unusable player lets a later Sound_Init ask the factory for a new one.
  if (!ready_) player_.reset();
}

void Tsound_dm1::Sound_Done() {
  if (!ready_) return;
  // From here Usable refuses each index, so the loop below asks the player directly.
  ready_ = false;
  for (int index = 0; index < Sound_Count; ++index)
    if (player_->IsPlaying(index)) player_->Stop(index);
  holds_.fill(0);
  player_->Done();
  player_.reset();
}

void Tsound_dm1::Sound_Set_Mute_Button(TSound_Button* button) {
  if (button) {
    button_ = button;
    button_->Set_Click([this] { Sound_Mute_Click(); });
  } else if (button_) {
    button_->Set_Click({});
    button_ = nullptr;
  }
}

bool Tsound_dm1::Sound_Is_Playing(int index) const { return Usable(index) && player_->IsPlaying(index); }

void Tsound_dm1::Sound_Play(int index) {
  if (!Usable(index)) return;
  if (!player_->IsPlaying(index)) player_->Play(index);
  if (button_) {
    button_->Set_Picture(QStringLiteral("MUTED_NO_IMG"));
    button_->Set_Tag(TSound_Button::Tag_Normal);
    button_->Set_Visible(true);
  }
  ++holds_[index];
}

// With two plays of sound 2 the count is 2: the first stop leaves 1 and the sound goes on, the
// second leaves 0 and stops it.
void Tsound_dm1::Sound_Stop(int index, bool all) {
  if (!Usable(index)) return;
  if (all) holds_[index] = 0;
  else if (holds_[index] > 0) --holds_[index];
  if (player_->IsPlaying(index) && holds_[index] < 1) {
    player_->Stop(index);
    holds_[index] = 0;
  }
  for (int32_t hold : holds_)
    if (hold > 0) return;
  if (button_) {
    button_->Set_Tag(TSound_Button::Tag_Normal);
    button_->Set_Visible(false);
  }
}

void Tsound_dm1::Sound_Stop_All() {
  if (ready_)
    for (int index = 0; index < Sound_Count; ++index)
      if (player_->IsPlaying(index)) player_->Stop(index);
  holds_.fill(0);
  if (button_) {
    button_->Set_Tag(TSound_Button::Tag_Normal);
    button_->Set_Visible(false);
  }
}

void Tsound_dm1::Sound_Mute_Click() {
  // A tag of 0 or more means muted already or counting down; a second click must not restart the
  // countdown.
  if (!button_ || button_->Tag() >= 0) return;
  for (int index = 0; index < Sound_Count; ++index)
    if (Sound_Is_Playing(index)) {
      player_->Stop(index);
      holds_[index] = 0;
    }
  button_->Set_Picture(QStringLiteral("MUTED_IMG"));
  button_->Set_Tag(TSound_Button::Tag_Muted);
  button_->Set_Visible(true);
}

bool Sound_Message(Tsound_dm1& sounds, unsigned msg, uintptr_t wParam, intptr_t lParam) {
  // The low 32 bits are read as signed, so an index sent as -1 arrives as -1 and is refused by
  // Usable.
  const int index = static_cast<int>(static_cast<int32_t>(wParam));
  if (msg == WM_ALARM_PLAY) {
    if (!Mute) sounds.Sound_Play(index);
    return true;
  }
  if (msg == WM_ALARM_STOP) {
    sounds.Sound_Stop(index, lParam != 0);
    return true;
  }
  return false;
}

void Sound_Button_Second(TSound_Button& button) {
  // From tag 10 the tenth call reaches 0 and hides the button; the normal tag -1 is left alone.
  if (button.Tag() <= 0) return;
  button.Set_Tag(button.Tag() - 1);
  if (button.Tag() == 0) button.Set_Visible(false);
}

}  // namespace zento::ws
