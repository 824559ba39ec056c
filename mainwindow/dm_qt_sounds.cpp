/*
 * Loads one effect per table entry and plays or stops it by index. The constructor runs Init,
 * which looks for an output device, and then Load_Sounds, which needs the flags that Init sets.
 * Play, Stop and IsPlaying all go through Effect, so one check covers a missing device and a bad
 * index. Done stops and frees the effects.
 */
#include "mainwindow/dm_qt_sounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "core/services/debug_log.h"

namespace zento {

Tdm_qt_sounds::Tdm_qt_sounds() {
  QString error;
  Init(error);
  Load_Sounds();
}

Tdm_qt_sounds::~Tdm_qt_sounds() { Done(); }

void Tdm_qt_sounds::Init(QString& error) {
  // Set beforehand, so the text stands unless a device is found below.
  error = QStringLiteral("No Sound Interface");
  // Qt Multimedia is linked in: the library is always there.
  enabled_ = true;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  initialised_ = !device.isNull();
  if (initialised_) {
    error.clear();
  } else {
    Debug_Line(QStringLiteral("No audio output device: the alarm sounds stay silent"));
  }
}

void Tdm_qt_sounds::Load_Sounds() {
  if (!enabled_ || !initialised_) return;
  for (int index = 0; index < Sound_Count; ++index) {
    const TSound_Entry& entry = Sound_Table[index];
    auto effect = std::make_unique<QSoundEffect>();
    // The table's ":/sounds/bath.wav" becomes "qrc:/sounds/bath.wav", the URL form of a resource
    // path.
    effect->setSource(QUrl(QStringLiteral("qrc") + QString::fromLatin1(entry.Resource)));
    effect->setLoopCount(entry.Loops ? QSoundEffect::Infinite : 1);
    // setVolume takes 0 to 1, so the table's 30 percent becomes 0.3.
    effect->setVolume(entry.Volume / 100.0f);
    effects_[index] = std::move(effect);
  }
}

QSoundEffect* Tdm_qt_sounds::Effect(int index) const {
  if (!enabled_ || !initialised_ || index < 0 || index >= Sound_Count) return nullptr;
  QSoundEffect* effect = effects_[index].get();
  // A clip that could not be read stays silent; the others play.
  return effect && effect->status() != QSoundEffect::Error ? effect : nullptr;
}

bool Tdm_qt_sounds::IsPlaying(int index) const {
  const QSoundEffect* effect = Effect(index);
  return effect && effect->isPlaying();
}

void Tdm_qt_sounds::Play(int index) {
  QSoundEffect* effect = Effect(index);
  if (effect && !effect->isPlaying()) effect->play();
}

void Tdm_qt_sounds::Stop(int index) {
  if (QSoundEffect* effect = Effect(index)) effect->stop();
}

void Tdm_qt_sounds::Done() {
  // Makes the destructor's call harmless after an earlier Done.
  if (!enabled_) return;
  enabled_ = false;
  if (initialised_)
    for (auto& effect : effects_)
      if (effect) effect->stop();
  for (auto& effect : effects_) effect.reset();
  initialised_ = false;
}

}  // namespace zento
