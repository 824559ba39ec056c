#pragma once
// TForm_printout: "Print outs", one printable list at a time, chosen by the radios on the
// left: rooms by cleaning, letting and out-of-order state, the rooms' technical data and
// the staff from the workstation's model; the wake-up calls and the faults of rooms from
// the shared database, through the reads the program gives it. The lists are snapshots:
// a change of the model shows after Refresh or another choice. Modal, made for one use.
// Main thread.

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "components/form_base.h"
#include "database/repairs_rows.h"
#include "database/wake_up_rows.h"
#include "platform/messages.h"
#include "workstation/printouts/form_printout_logic.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zento {
class TMyStringGrid;
}

namespace zento::ws {

// The shared database's reads of the window; false when the database is not connected or
// the read failed.
struct TPrintout_Reads {
  std::function<bool(std::vector<TWake_Up_Row>& rows)> Wake_Ups;
  std::function<bool(const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows, int64_t& count)> Repairs;
};

class TForm_printout : public TDialogBase, public MessageReceiver {
 public:
  TForm_printout(QWidget* parent, TPrintout_Reads reads);
  ~TForm_printout() override;

  // The list of a radio's tag, built anew.
  void Choose(int tag);
  void Refresh();
  void Print();
  void Set_Repairs_Filter();
  void Repairs_Title_Click(int col);
  int Current_Tag() const { return tag_; }
  bool Wake_Ups_Loaded() const { return wake_ups_loaded_; }
  int Repairs_Count() const { return static_cast<int>(repairs_count_); }
  const std::optional<TRepairs_Filter>& Repairs_Filter() const { return filter_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  std::array<QRadioButton*, 10> Radios{};  // by the table's order: tags 1, 2, 3, 5, 6, 7, 8, 9, 10, 11
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* Sort_IP_Radio = nullptr;
  QRadioButton* Sort_Name_Radio = nullptr;
  QPushButton* LbSpeedButton1 = nullptr;
  QPushButton* CLIENT_Refresh_Btn = nullptr;
  QPushButton* Close_Btn = nullptr;
  TMyStringGrid* Grid1 = nullptr;
  QFrame* Staff_Radio_Panel = nullptr;
  std::array<QRadioButton*, 4> Staff_Radios{};  // cleaner, maintainer, other staff, All
  QFrame* Service_Panel = nullptr;
  QComboBox* SelectBox = nullptr;
  QRadioButton* Fixed_Yes_Radio = nullptr;
  QRadioButton* Fixed_No_Radio = nullptr;
  QRadioButton* Fixed_All_Radio = nullptr;
  QDateEdit* ApoEdit = nullptr;
  QDateEdit* MexriEdit = nullptr;
  QLabel* Count_Label = nullptr;
  TMyStringGrid* DBGrid1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Show_Table(const TPrintout_Table& table);
  void Fill_Repairs_Rooms();
  void Show_Repairs(const std::vector<TRepair_Row>& rows);
  int Staff_Kind() const;

  TPrintout_Reads reads_;
  int language_ = 0;
  int tag_ = 0;
  bool repairs_first_use_ = true;
  bool wake_ups_loaded_ = false;
  bool repairs_by_date_ = false;
  std::optional<TRepairs_Filter> filter_;
  int64_t repairs_count_ = 0;
};

// Placed below rect of parent, stretched to its width; modal.
void Show_Printouts_Form_CS(QWidget* parent, const QRect& rect, TPrintout_Reads reads);

}  // namespace zento::ws
