#pragma once
// TForm_key_write, the write-key wizard's window: it shows what TKey_Write_Wizard_Logic
// decides (form_key_write_logic.h) and hands the operator's choices back. Made once and
// kept; each of its three entries prepares it again.

#include <QSize>
#include <QString>

#include <array>

#include "components/my_combo_box.h"
#include "keycards/form_key_write_logic.h"
#include "keycards/wizards/key_wizard_frame.h"

class QCheckBox;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace zento::keycards {

class TForm_key_write : public TKey_Wizard_Frame {
 public:
  // ini_path: the program folder's "Layouts.ini", read once here.
  TForm_key_write(const QString& ini_path, QWidget* parent = nullptr);

  TKey_Write_Wizard_Logic& Logic() { return logic_; }
  // The logic prepared by one of its entries is shown modally.
  int Show_Modal(const TWizard_Writers& writers);
  void Show_View();

  TMyJvHTLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QSpinBox* AtomaEdit = nullptr;
  TMyComboBox* Select_Room_Box = nullptr;  // owner-drawn: the line's pictures before its text
  std::array<QLabel*, 7> Image_Key{};  // Image_Key1..Image_Key7
  QLabel* Key_Num_writing_Label = nullptr;
  QLabel* Image_Key_Clone = nullptr;
  std::array<QRadioButton*, Kind_Count> Radios{};  // by kind
  QCheckBox* CloneKey_Check = nullptr;
  QListWidget* ProsbasiList = nullptr;

  // Taller than the read wizard: the bottom panel (Label5, Label2) stands below the
  // kind radios and above the buttons.
  static constexpr int Write_Wizard_Height = 480;
  static constexpr int Bottom_Panel_Top = Write_Wizard_Height - 84;
  // A key-slot picture's size (the pictures of IMG_7x12).
  static constexpr QSize Slot_Picture{7, 12};

 protected:
  bool Wizard_Can_Close() const override { return logic_.Can_Close(false); }
  void Wizard_Shown() override;
  void Wizard_Closed() override;

 private:
  void Build_Kind_Radios();
  void Show_Rooms();
  void Select_Room_BoxDrawItem(int index, QPainter& canvas, const QRect& rect, QStyle::State state);
  void Show_Slot_Pictures();
  void Show_Access_Items();
  void Show_Radios();

  TKey_Write_Wizard_Logic logic_;
  QString ini_path_;
  bool showing_ = false;  // the view is being shown: the controls' signals are not choices
};

}  // namespace zento::keycards
