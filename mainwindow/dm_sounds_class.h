#pragma once
// Idm_sounds_class: the alarm sound player, as the main station's main window and the
// workstation's sound module (workstation/sound_dm1.h) use it. Seven sounds by index (the
// table below); a player that cannot play (no audio device) stays silent: every operation
// does nothing and IsPlaying is false. The real player is Tdm_qt_sounds
// (mainwindow/dm_qt_sounds.h); tests use testkit/fakes/fake_sounds.h.
//
// Main thread only.

#include <QString>

#include <array>

namespace zento {

// Sound indexes (the numbers of WM_PLAY_SOUND / WM_STOP_SOUND and record 39; the four
// alarms are named in devicelink/status/room_status_events.h): 0 balcony door, 1 bath,
// 2 radar, 3 fire, 4 wake-up call, 5 beep, 6 xylophone.
constexpr int Sound_Count = 7;

struct TSound_Entry {
  const char* Resource;  // the clip in the program's resources
  bool Loops;            // the alarms and the wake-up call repeat until stopped
  int Volume;            // percent
};

inline constexpr std::array<TSound_Entry, Sound_Count> Sound_Table{{
    {":/sounds/balcony.wav", true, 30},
    {":/sounds/bath.wav", true, 30},
    {":/sounds/radar.wav", true, 30},
    {":/sounds/fire.wav", true, 30},
    {":/sounds/wakeup.wav", true, 70},
    {":/sounds/beep.wav", false, 80},
    {":/sounds/xylophone.wav", false, 70},
}};

class Idm_sounds_class {
 public:
  virtual ~Idm_sounds_class() = default;

  // The sound library is there and usable.
  virtual bool GetEnabled() const = 0;
  virtual void SetEnabled(bool value) = 0;
  // An output device is open.
  virtual bool GetInitialised() const = 0;
  virtual void SetInitialised(bool value) = 0;
  // Opens the output; error is empty when it could, else why not.
  virtual void Init(QString& error) = 0;
  // Stops every sound and closes the output; a second call does nothing.
  virtual void Done() = 0;
  // For an index outside 0..6, or while silent, IsPlaying is false and the others do
  // nothing.
  virtual bool IsPlaying(int index) const = 0;
  // Starts the sound from its beginning unless it is playing.
  virtual void Play(int index) = 0;
  virtual void Stop(int index) = 0;
};

}  // namespace zento
