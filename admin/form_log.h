#pragma once
// TForm_Log: "EVENTS  LOG", the window in which the operators browse the event history
// newest first, filtered by a period, a room or device, an employee and the event
// categories, delete what it shows and print it. Modal, made on first use and kept for
// the program's life (Show_Log_Form). Its queries and deletes run on a worker with an
// attachment of its own (event_log_worker.h); meanwhile the window is locked and cannot
// be closed. The grid holds at most a window of 500 rows, read a page at a time by AA as
// the operator scrolls. Main thread.

#include <QList>

#include <functional>

#include <memory>

#include "admin/event_log_worker.h"
#include "admin/form_log_logic.h"
#include "components/form_base.h"

class QComboBox;
class QKeyEvent;
class QLabel;

namespace zento {

class TDateEdit;
class TFormStorage;
class TMyCheckBox;
class TMyLabel;
class TMyStringGrid;
class TRxCheckListBox;
class TRxSpeedButton;

// The grid's columns.
enum : int { Log_Col_Room = 0, Log_Col_Date, Log_Col_Time, Log_Col_Event, Log_Col_Data, Log_Col_Count };

class TForm_Log : public TDialogBase {
 public:
  // params: the main connection's; ini_file: "Layouts.ini" of the program folder.
  TForm_Log(QWidget* parent, const FbConnectParams& params, const QString& ini_file);
  ~TForm_Log() override;

  // Show_Log_Form's preparation (before each showing).
  void Prepare();
  void ProboliBtnClick();
  void EraseBtnClick();
  void PrintBtnClick();
  void CheckBox1Click();
  // The export of a period into a new archive (right 17), and the view of an archive.
  void LogExport_BtnClick();
  void OldLogBtnClick();
  void Empl_Combo_Closed(int item);
  void Empl_Label_Click();

  TForm_Log_Logic& Logic() { return logic_; }
  // The export dialog (tests answer it): true with the file and description on OK.
  std::function<bool(QString& file, QString& description)> Ask_Export_File;
  // The export's last result (tests).
  const TEvent_Export_Result& Last_Export() const { return last_export_; }
  // A job of the worker is out (the window is locked).
  bool Busy() const { return busy_; }
  // The rows the grid shows, newest first.
  const QList<TLog_Row>& Shown_Rows() const { return rows_; }
  bool Query_Open() const { return query_open_; }
  // The worker's jobs still out (tests wait for 0).
  int Jobs_Out() const { return worker_ ? worker_->Pending() : 0; }

  TRxCheckListBox* Types_List = nullptr;
  TMyCheckBox* CheckBox1 = nullptr;
  TMyLabel* Room_Label = nullptr;
  QComboBox* SelectBox = nullptr;
  TRxSpeedButton* Clear_Room_Btn = nullptr;
  TMyLabel* Empl_Caption = nullptr;
  QComboBox* Empl_Combo = nullptr;
  TMyLabel* Empl_Label = nullptr;
  TMyLabel* Apo_Label = nullptr;
  TDateEdit* ApoEdit = nullptr;
  TMyLabel* Mexri_Label = nullptr;
  TDateEdit* MexriEdit = nullptr;
  TRxSpeedButton* ProboliBtn = nullptr;
  TRxSpeedButton* EraseBtn = nullptr;
  TRxSpeedButton* LbSpeedButton1 = nullptr;
  TRxSpeedButton* LogExport_Btn = nullptr;
  TRxSpeedButton* OldLogBtn = nullptr;
  TMyLabel* Start_Label = nullptr;
  TMyLabel* Current_Label = nullptr;
  TMyLabel* Thread_Mark = nullptr;
  TMyStringGrid* Grid1 = nullptr;
  TMyLabel* Data_Label = nullptr;
  TMyLabel* Counter_Label = nullptr;
  TMyLabel* Wait_Label = nullptr;
  QWidget* Top_Panel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void Apply_Texts();
  void Fill_Rooms();
  void Read_State();
  void Show_Employee_State();
  void Lock(bool locked);
  void Start_Query(const TLog_Filter& filter, int data_column);
  void Start_Delete(const TLog_Filter& filter, int32_t max_aa);
  void Close_Query();
  void Query_Ended(const TLog_Job_Result& result);
  void Fill_Grid(const TLog_Job_Result& result, int32_t keep_aa, int step);
  void Grid_Key(int& key, Qt::KeyboardModifiers modifiers);
  void Page(int direction, int step);
  bool Print_Report(const QString& file);
  void Show_Time(TMyLabel* label, const char* text);
  void Debug_Line(const QString& color, const QString& sql, const FbParams& params);
  uint32_t Checks_Mask() const;
  void Set_Checks(uint32_t mask);
  void Restore_Live_View();
  void Export_Progress(const TLog_Export_Progress& step);
  void Save_Placement();
  void Restore_Placement();

  TForm_Log_Logic logic_;
  FbConnectParams params_;
  std::unique_ptr<TEvent_Log_Worker> worker_;
  std::unique_ptr<TFormStorage> storage_;
  QList<TLog_Row> rows_;
  bool at_newest_ = true;
  bool at_oldest_ = true;
  int32_t max_aa_seen_ = 0;
  bool query_open_ = false;
  bool busy_ = false;
  bool paging_ = false;
  TEvent_Export_Result last_export_;
};

// The category mask of the window ("Layouts.ini" [LOG_CHECKS] GEGONOTA_CHECK); 0 at start.
extern uint32_t Log_Checks_Mask;

// Prepares the window (made on first use) and shows it modally; the main window checks
// the connection and right 16 first.
void Show_Log_Form(QWidget* owner);
// The kept window, null before the first use; freed at program end.
TForm_Log* Log_Form();
void Free_Log_Form();

}  // namespace zento
