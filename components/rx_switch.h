#pragma once
// TRxSwitch: an on/off switch drawn with its "OFF" or "ON" picture; a click (or Space)
// toggles it unless it is read-only, and OnOn or OnOff fires for each change of state.

#include <QPixmap>
#include <QWidget>

#include "components/notify_event.h"

namespace zento {

// The pictures the program draws for a switch: a lever down (off) or up (on).
QPixmap Switch_Picture(bool on);

class TRxSwitch : public QWidget {
  Q_OBJECT
 public:
  explicit TRxSwitch(QWidget* parent = nullptr);

  bool StateOn() const { return state_on_; }
  // Changing the state fires OnOn or OnOff.
  void SetStateOn(bool on);
  void Toggle() { SetStateOn(!state_on_); }
  bool ReadOnly = false;
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  QPixmap GlyphOff() const { return glyph_off_; }
  void SetGlyphOff(const QPixmap& picture);
  QPixmap GlyphOn() const { return glyph_on_; }
  void SetGlyphOn(const QPixmap& picture);

  TNotifyEvent OnOn;
  TNotifyEvent OnOff;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void User_Toggle();

  bool state_on_ = false;
  QString caption_;
  QPixmap glyph_off_;
  QPixmap glyph_on_;
};

}  // namespace zento
