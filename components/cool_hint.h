#pragma once
// TCoolHint2KControl: the balloon hint the windows show beside a control, with the
// HTML-like markup of the system's labels (bold, underline, font colour; "\r" breaks a
// line), shown as the desktop's tool tip.

#include <QPoint>
#include <QString>

class QWidget;

namespace zento {

// The markup as rich text for the tool tip: line breaks ("\r", "\r\n", "\n") become <br>.
QString Balloon_Rich_Text(const QString& markup);

class TCoolHint2KControl {
 public:
  // Shows the text with its top-left corner at a point of the control (global when none).
  void ShowHint(const QString& markup, QPoint at, QWidget* control = nullptr);
  void HideHint();
  bool Visible() const;
  QString Text() const { return text_; }

 private:
  QString text_;
};

}  // namespace zento
