#pragma once
// TPopupWindow: the base of every drop-down popup of a combo edit (the popup calendar, a
// list). A frameless window of its own beside its editor, shown without being activated
// so that the keyboard stays with the edit; a mouse release on it closes it up.

#include <QFrame>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>

namespace zento {

class TPopupWindow : public QFrame {
  Q_OBJECT

 public:
  explicit TPopupWindow(QWidget* editor);

  QWidget* Editor() const { return editor_; }

  // The value it shows: each popup supplies both.
  virtual QVariant GetValue() const = 0;
  virtual void SetValue(const QVariant& value) = 0;
  // The text the value stands for (empty in the base).
  virtual QString GetPopupText() const { return {}; }

  // Calls OnCloseUp; the editor then reads the value when `accept`.
  virtual void CloseUp(bool accept);
  // Placed at a screen point and shown without activation.
  virtual void Show(QPoint origin);
  void Hide();

  bool PopupVisible() const { return popup_visible_; }

  std::function<void(TPopupWindow* sender, bool accept)> OnCloseUp;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* editor_;
  bool popup_visible_ = false;
};

}  // namespace zento
