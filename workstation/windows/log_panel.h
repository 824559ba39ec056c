#pragma once
// The event-history panel Log_Panel of the main window: the filter on the left (dates,
// room, staff choice, the event categories), the rows in R_Grid1 on the right with the
// current row's text above them, and Show, Print, Delete and Close. What it decides is in
// workstation/log_panel_logic.h; its rows are the history dataset over the data module's
// connection (workstation/models/log_history_set.h).

#include <QFrame>
#include <QString>

#include <functional>
#include <memory>

#include "components/data_source_logic.h"
#include "database/fb/fb_transaction.h"
#include "workstation/log_panel_logic.h"
#include "workstation/models/log_history_set.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidgetItem;
class QPushButton;

namespace zento {
class TDateEdit;
class TLbSpeedButton;
class TRxCheckListBox;
class TRxDBGrid;
}  // namespace zento

namespace zento::ws {

class Tdm1;

class TLog_Panel : public QFrame {
 public:
  TLog_Panel(Tdm1& dm, QString program_folder, QWidget* parent = nullptr);
  ~TLog_Panel() override;

  // Opening the history (BOOK_BTN, after its gate): connects the database (false when that
  // failed: the main window shows its server panel) and fills the room choice.
  bool Open_History();
  // Closing it (LOG_Close_Btn, message 1595, the session closed): Q1 closed, its
  // transaction ended, the database disconnected; then On_Closed.
  void Close_History();
  std::function<void()> On_Closed;
  void Set_Language(int language);

  TLog_Panel_Logic& Logic() { return logic_; }
  TLog_History_Set* Q1() const { return q1_.get(); }

  // The children, by their names in the window.
  QLabel* Label1 = nullptr;
  TDateEdit* ApoEdit = nullptr;
  QLabel* Label2 = nullptr;
  TDateEdit* MexriEdit = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* SelectBox = nullptr;
  QPushButton* Clear_Room_Btn = nullptr;
  QPushButton* Refresh_Rooms_Btn = nullptr;
  QComboBox* Empl_Combo = nullptr;
  QLabel* Empl_Label = nullptr;
  TRxCheckListBox* Types_List = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  TLbSpeedButton* LbSpeedButton2 = nullptr;  // Show
  TLbSpeedButton* LbSpeedButton1 = nullptr;  // Print
  TLbSpeedButton* EraseBtn = nullptr;
  QPushButton* LOG_Close_Btn = nullptr;
  QLabel* Label3 = nullptr;
  TRxDBGrid* R_Grid1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void Wire_Logic();
  // Q1's rows through the report template `file` (its fields are Q1's); false when the
  // template does not load, the reason in the debug list.
  bool Print_History_Report(const QString& file);
  void Fill_Rooms();
  void Fill_Types();
  void Take_Checks();
  void Show_Checks();
  void Show_Staff();
  void Take_Dates();
  bool Open_Q1(const TLog_Filter& filter, int data_column);
  void Close_Q1();
  void Row_Changed();

  Tdm1& dm_;
  QString program_folder_;
  TLog_Panel_Logic logic_;
  std::unique_ptr<FbTransaction> q1_transaction_;
  std::unique_ptr<TLog_History_Set> q1_;
  TDataSource source_;
  bool filling_ = false;
};

}  // namespace zento::ws
