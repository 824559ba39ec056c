#pragma once
// The alarm sound player of both programs, for tests: it remembers which sounds play
// and records every Play and Stop that reaches a sound. A looping sound plays until it is
// stopped; a sound that does not loop ends when the test says so (End).

#include <array>

#include "mainwindow/dm_sounds_class.h"
#include "testkit/fakes/call_recorder.h"

namespace zento::testkit {

class FakeSounds : public Idm_sounds_class, public CallRecorder {
 public:
  bool GetEnabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool GetInitialised() const override { return initialised; }
  void SetInitialised(bool value) override { initialised = value; }
  void Init(QString& error) override { error = initialised ? QString() : QStringLiteral("No Sound Interface"); }
  void Done() override { playing.fill(false); }
  bool IsPlaying(int index) const override { return Usable(index) && playing[index]; }
  void Play(int index) override {
    if (!Usable(index) || playing[index]) return;
    playing[index] = true;
    record(__func__, index);
  }
  void Stop(int index) override {
    if (!Usable(index)) return;
    playing[index] = false;
    record(__func__, index);
  }
  // A sound that does not loop has come to its end.
  void End(int index) {
    if (index >= 0 && index < Sound_Count) playing[index] = false;
  }

  bool enabled = true;
  bool initialised = true;
  std::array<bool, Sound_Count> playing{};

 private:
  bool Usable(int index) const { return enabled && initialised && index >= 0 && index < Sound_Count; }
};

}  // namespace zento::testkit
