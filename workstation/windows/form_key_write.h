#pragma once
// TForm_key_write, the workstation's write-key wizard: it shows what TWs_Key_Write_Logic
// decides (workstation/form_key_write_logic.h) on the key wizards' frame and hands the
// operator's choices back. Made once on first use and kept; each of its three entries
// prepares it again and shows it modally.

#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

#include "components/my_combo_box.h"
#include "keycards/wizards/key_wizard_frame.h"
#include "workstation/form_key_write_logic.h"

class QCheckBox;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace zento::ws {

class TForm_key_write : public keycards::TKey_Wizard_Frame {
 public:
  // ini_path: the program folder's "Layouts.ini", read once here.
  explicit TForm_key_write(const QString& ini_path, QWidget* parent = nullptr);

  TWs_Key_Write_Logic& Logic() { return logic_; }
  // The prepared wizard, modally.
  int Show_Modal();
  void Show_View();

  TMyJvHTLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QSpinBox* AtomaEdit = nullptr;
  TMyComboBox* Select_Room_Box = nullptr;  // owner-drawn
  std::array<QLabel*, 7> Image_Key{};     // Image_Key1..Image_Key7
  QLabel* Key_Num_writing_Label = nullptr;
  QLabel* Image_Key_Clone = nullptr;
  std::array<QRadioButton*, Key_Type_Count> Radios{};  // by Tag
  QCheckBox* CloneKey_Check = nullptr;
  QListWidget* ProsbasiList = nullptr;

  static constexpr int Write_Wizard_Height = 480;
  static constexpr int Bottom_Panel_Top = Write_Wizard_Height - 84;
  static constexpr QSize Slot_Picture{7, 12};

 protected:
  bool Wizard_Can_Close() const override { return logic_.Can_Close(false); }
  void Wizard_Shown() override;
  void Wizard_Closed() override;
  // Enter in the room box moves to AtomaEdit (or presses Next); on a radio or in the
  // access list it presses Next.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "Layouts.ini" [QUARLEN]: where the wizard stood when it was last closed.
  void Restore_Placement();
  void Build_Radios();
  void Show_Rooms();
  void Select_Room_BoxDrawItem(int index, QPainter& canvas, const QRect& rect, QStyle::State state);
  void Show_Slot_Pictures();
  void Show_Access_Items();
  void Show_Radios();

  TWs_Key_Write_Logic logic_;
  QString ini_path_;
  bool showing_ = false;  // the view is being shown: the controls' signals are not choices
};

// The wizard's three entries (the main window's key button and menu; the groups window's
// arrival-customer key and copy of a customer's key). ini_path: "Layouts.ini".
bool Show_Key_Write_Wizard_CS(const QString& ini_path);
bool Show_Key_Write_Wizard_For_Customer_CS(const QString& ini_path, int32_t room_aa, int persons, int slot,
                                           int32_t arrival_cust_aa, uint32_t& magic, uint16_t& access);
bool Show_Clone_Key_Wizard_CS(const QString& ini_path, int persons, int slot, uint32_t magic, uint16_t access);
// The wizard once made (tests, the main window's close), else none; freed with the main window.
TForm_key_write* Key_Write_Form();
void Free_Key_Write_Form();

}  // namespace zento::ws
