#pragma once
// TForm_Blabi1_CS: the small borderless dialog that adds or edits one fault of a room in
// the shared database's REPAIRS directly, next to the spot clicked. Its handle is in the
// faults slot while shown; message 1620 closes it without a question.

#include <QDialog>
#include <QRect>

#include "platform/messages.h"
#include "workstation/roomwindow/form_blabi1_cs_logic.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zento {
class TDateEdit;
class TMyEdit;
}  // namespace zento

namespace zento::ws {

class TForm_Blabi1_CS : public QDialog, public MessageReceiver {
 public:
  TForm_Blabi1_CS(TFaults_Store store, const TRepair_Row& row, bool new_fault, const QString& room_caption,
                  int language, QWidget* parent = nullptr, const QString& focus_field = QString());
  ~TForm_Blabi1_CS() override;
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // The row as saved (its AA and IS_FIXED).
  const TRepair_Row& Saved() const { return row_; }
  bool Modified() const { return modified_; }

  QLabel* Room_Label = nullptr;
  QLabel* RxLabel2 = nullptr;
  TMyEdit* MyDBEdit4 = nullptr;      // PERIGRAFI
  TDateEdit* DBDateEdit1 = nullptr;  // DATE_CREATED
  QCheckBox* MyDBCheckBox1 = nullptr;  // IS_FIXED
  TDateEdit* DBDateEdit2 = nullptr;  // DATE_FIXED
  QPushButton* Label13 = nullptr;    // "Reported": a click empties its date
  QPushButton* Label4 = nullptr;     // "Restitution Date": a click empties its date
  QPushButton* SaveBtn = nullptr;
  QPushButton* Close_Btn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool Post();
  QWidget* Control_Of(TBlabi1_Field field) const;

  TFaults_Store store_;
  TRepair_Row row_;
  bool new_fault_ = false;
  int language_ = 0;
  bool modified_ = false;
  bool created_changed_ = false, fixed_changed_ = false;
  bool by_save_ = false;
  bool quiet_close_ = false;
  TBlabi1_Field opening_focus_ = TBlabi1_Field::Description;
};

// A new fault of the room: true when saved, with its AA and IS_FIXED.
bool New_Fault(QWidget* owner, const QRect& at, const TFaults_Store& store, int32_t room_aa, const QString& room_caption,
               int language, bool& is_fixed, int32_t& aa);
// An existing fault, the control of focus_field focused: false at once when it no longer
// exists.
bool Edit_Fault(QWidget* owner, const QRect& at, const TFaults_Store& store, int32_t room_aa, int32_t aa,
                const QString& room_caption, int language, bool& is_fixed, const QString& focus_field = QString());

}  // namespace zento::ws
