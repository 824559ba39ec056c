#pragma once
// What the two key wizards' windows have in common: the page text, the step label, the
// key id line, the encoder list, the progress bar, the three buttons and the pictures
// and access line of a card summary. A wizard window builds these once and shows its
// logic's view on them.

#include <QPixmap>

#include "components/form_base.h"
#include "keycards/key_summary_logic.h"
#include "keycards/key_wizard_focus.h"
#include "keycards/key_write_choices_logic.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zento {
class TImageList;
class TMyJvHTLabel;
}  // namespace zento

namespace zento::keycards {

// The picture lists the wizards draw from (the main window's image lists); a list left
// null draws nothing.
struct TKey_Wizard_Images {
  const TImageList* IMG_24 = nullptr;     // Person_Img, Staff_Kind_Img
  const TImageList* IMG_25 = nullptr;     // Paroxes_Img, by facility
  const TImageList* IMG_7x12 = nullptr;   // the key-slot pictures
  const TImageList* IMG_23x15 = nullptr;  // the clone marker
  const TImageList* IMG_16 = nullptr;     // the room list's twin, family and rented pictures
};

class TKey_Wizard_Frame : public TDialogBase {
 public:
  // height: the window's; the buttons stand in its last 40 pixels.
  explicit TKey_Wizard_Frame(QWidget* parent = nullptr, int height = Wizard_Height);

  TKey_Wizard_Images Images;

  TMyJvHTLabel* Label1 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Bima_Label = nullptr;
  QComboBox* SelectBox = nullptr;
  QProgressBar* Bar32 = nullptr;
  QLabel* Person_Img = nullptr;
  QLabel* Staff_Kind_Img = nullptr;
  QLabel* Paroxes_Img = nullptr;
  QLabel* Prosbasi_Label = nullptr;
  QPushButton* Back_Btn = nullptr;
  QPushButton* Next_Btn = nullptr;
  QPushButton* Close_Btn = nullptr;

  // Escape and Close_Btn close only while the wizard allows it.
  void reject() override;

 protected:
  // What the wizard's logic says: it may be closed now; the window is shown (its handle
  // published); the window closes (once a showing).
  virtual bool Wizard_Can_Close() const = 0;
  virtual void Wizard_Shown() = 0;
  virtual void Wizard_Closed() = 0;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

  // The encoder list's lines, keeping the list when the lines are the same.
  void Show_Encoder_Lines(const QList<TEncoder_Line>& lines, int selected);
  // The summary's pictures and access line (all hidden when not shown): the facility
  // pictures 2 pixels below Label1 at its left edge, the access line 1 pixel below them
  // (below Label1 when there are none). Label1 holds its text already.
  void Show_Summary(const TKey_Summary& summary, bool shown);
  void Show_Bar(bool shown, int maximum, int position);
  void Focus(TWizard_Focus focus, QWidget* other = nullptr);
  QPixmap Picture(const TImageList* list, int index) const;
  // Enter in the encoder list presses Next when it may be pressed.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Where the page's own controls stand.
  static constexpr int Page_Left = 150, Page_Top = 36, Page_Width = 430;
  static constexpr int Wizard_Width = 600, Wizard_Height = 440;
  // The right edge of the button row (Close_Btn's).
  static constexpr int Buttons_Right = Wizard_Width - 12;

 private:
  bool closed_ = true;
};

}  // namespace zento::keycards
