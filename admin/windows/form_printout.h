#pragma once
// TForm_printout: the ready-made lists the reception prints (rooms by state, repairs,
// staff, wake-up calls, technical data), one at a time in the window's grid, printed
// through the grid printing. It reads the live model and never changes it.

#include <array>
#include <functional>
#include <vector>

#include "admin/windows/form_printout_logic.h"
#include "components/form_base.h"
#include "database/repairs_rows.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

namespace zento {

class TDateEdit;
class TLbSpeedButton;
class TMyRadioButton;
class TMyStringGrid;

struct TPrintout_Hooks {
  // The repair records of a filter; false when they could not be read.
  std::function<bool(const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows)> Read_Repairs;
  int Floor_Filter = -1;
  bool Pms_Link = false;
  int Language = 0;
};

// The main station's: the repairs through dm1, its floor filter, PROT_SYNC and language.
TPrintout_Hooks Station_Printout_Hooks();
void Show_Printouts_Form(const TPrintout_Hooks& hooks);

class TForm_printout : public TDialogBase {
 public:
  explicit TForm_printout(TPrintout_Hooks hooks, QWidget* parent = nullptr);

  // The change handler of every list radio, by its tag.
  void Dirty_RadioChange(int tag);
  void Ignore_Filter_RadioClick();
  void Query_Repairs();
  void Repairs_Title_Click(int col);
  void LbSpeedButton1Click();
  // The list radio that is checked (its tag).
  int Checked_Tag() const;

  std::array<TMyRadioButton*, 12> List_Radios{};  // by tag, 1..11
  QGroupBox* Filter_Box1 = nullptr;
  TMyRadioButton* Ignore_Filter_Radio = nullptr;
  TMyRadioButton* Respect_Filter_Radio = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  TMyRadioButton* Sort_IP_Radio = nullptr;
  TMyRadioButton* Sort_Name_Radio = nullptr;
  QWidget* Staff_Radio_Panel = nullptr;
  std::array<TMyRadioButton*, 4> Staff_Radios{};  // by filter: all, cleaners, maintainers, other
  QWidget* Service_Filter_Panel = nullptr;
  QComboBox* SelectBox = nullptr;
  TMyRadioButton* Fixed_Yes_Radio = nullptr;
  TMyRadioButton* Fixed_No_Radio = nullptr;
  TMyRadioButton* Fixed_All_Radio = nullptr;
  TDateEdit* ApoEdit = nullptr;
  TDateEdit* MexriEdit = nullptr;
  TMyStringGrid* Grid1 = nullptr;
  TMyStringGrid* DBGrid1 = nullptr;  // the repairs
  TLbSpeedButton* LbSpeedButton1 = nullptr;
  TLbSpeedButton* Close_Btn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Build_List(int tag);
  void Fill_Room_Box();
  int Staff_Filter() const;

  TPrintout_Hooks hooks_;
  bool room_box_filled_ = false;
  bool shown_ = false;
  TPrintout_Repairs_Order order_ = TPrintout_Repairs_Order::By_Room;
  std::optional<TRepairs_Filter> last_filter_;
};

}  // namespace zento
