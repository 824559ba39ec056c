#pragma once
// Tdm_qt_sounds: the alarm sound player over Qt Multimedia. Each sound of Sound_Table is
// a QSoundEffect on its clip, looping or not, at its volume. Without an audio output
// device the player logs one debug line and stays silent; a clip that cannot be loaded
// leaves only that sound silent.
//
// Main thread only.

#include <QString>

#include <array>
#include <memory>

#include "mainwindow/dm_sounds_class.h"

class QSoundEffect;

namespace zento {

class Tdm_qt_sounds final : public Idm_sounds_class {
 public:
  // Init (its error text is not used), then the sounds are loaded.
  Tdm_qt_sounds();
  ~Tdm_qt_sounds() override;
  Tdm_qt_sounds(const Tdm_qt_sounds&) = delete;
  Tdm_qt_sounds& operator=(const Tdm_qt_sounds&) = delete;

  bool GetEnabled() const override { return enabled_; }
  void SetEnabled(bool value) override { enabled_ = value; }
  bool GetInitialised() const override { return initialised_; }
  void SetInitialised(bool value) override { initialised_ = value; }
  void Init(QString& error) override;
  void Done() override;
  bool IsPlaying(int index) const override;
  void Play(int index) override;
  void Stop(int index) override;

 private:
  // The sound, when the player plays and the index is one of the table's.
  QSoundEffect* Effect(int index) const;
  void Load_Sounds();

  bool enabled_ = false;
  bool initialised_ = false;
  std::array<std::unique_ptr<QSoundEffect>, Sound_Count> effects_;
};

}  // namespace zento
