#pragma once
// TForm_a_room_CS: the workstation's room window. It shows what the main station sent for
// a room (the room record and cur_room_data) on six pages and, when the operator saves,
// sends the edited room back as requests; the station applies them and pushes the room to
// every workstation. Modal; its handle is in the room-window slot from show to close.

#include <QDialog>
#include <QRect>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "components/cool_hint.h"
#include "platform/messages.h"
#include "roomwindows/room_editor_rules.h"
#include "roomwindows/room_keys_rules.h"
#include "roomwindows/room_outputs_rules.h"
#include "workstation/roomwindow/form_a_room_cs_logic.h"
#include "workstation/roomwindow/form_blabi1_cs_logic.h"
#include "wsserver/wire/wire_sizes.h"

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QLabel;
class QListWidget;
class QProgressBar;
class QTabWidget;
class QTableWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;

namespace zento {
class TDateEdit;
class TMyCheckBox;
class TMyEdit;
class TMyJvHTLabel;
class TMyMemo;
class TTimeEdit;
class TfrPrintStringGrid;
class TStringGridPrintSource;
}  // namespace zento

namespace zento::ws {

class TOutput_Page_CS;

// What the window asks of the program: the link's sender (TForm1.Send_Request_Rec), the
// room command (TForm1.Send_Room_Cmd), the debug list and the operator's rights.
struct TRoom_CS_Link {
  std::function<bool(const TReq_Bytes&)> Send_Request;
  std::function<void(int32_t room_aa, uint8_t command, uint8_t argument)> Send_Room_Cmd;
  std::function<void(const QString&)> Log_Debug;
  std::function<bool(int right)> Is_Action_Allowed;
  int Language = 0;
  // The room faults in the shared database (the data module's, or a test's).
  TFaults_Store Faults;
  // The database connection the guest sheet's print needs, connected when it is not.
  std::function<bool()> Database_Connected;
};

class TForm_a_room_CS : public QDialog, public MessageReceiver {
 public:
  explicit TForm_a_room_CS(TRoom_CS_Link link, QWidget* parent = nullptr);
  ~TForm_a_room_CS() override;

  // The whole opening: prepared, filled, modal, saved and finished; true when saved.
  bool Edit_Room_CS(QWidget* owner, const QRect& cell, TRoom* room, int clicked_column, int flag);

  // The steps of an opening, apart for tests: false when there is no room to show.
  bool Prepare(TRoom* room, int clicked_column, int flag);
  // After an OK close: the save's requests.
  void Send_Save();
  // After the modal loop, on every path.
  void Finish();

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TRoom* Room() const { return room_; }
  int Current_Tab() const;
  // The values of the controls now.
  TRoom_CS_Values Values() const;
  // The rooms that take the automation settings on save (the group list of the
  // automations page fills them).
  std::vector<int32_t> Copy_Rooms;

  // --- the header
  TMyEdit* RoomEdit = nullptr;
  TMyEdit* Room_Letter = nullptr;
  QSpinBox* Orofos_Edit = nullptr;
  TMyEdit* Customer_Edit = nullptr;
  QLabel* Person_Img = nullptr;  // a staff room: the person of the shown slot's member kind
  TDateEdit* Date_In = nullptr;
  TTimeEdit* Time_In = nullptr;
  TDateEdit* Date_Out = nullptr;
  TTimeEdit* Time_Out = nullptr;
  QPushButton* GI_Btn = nullptr;  // "Check In"
  QPushButton* GO_Btn = nullptr;  // "Check Out"
  TMyJvHTLabel* Address_Label = nullptr;
  TMyJvHTLabel* Version_Label = nullptr;
  TMyJvHTLabel* Last_Service_Label = nullptr;
  TMyJvHTLabel* Last_Clean_Label = nullptr;
  QCheckBox* PMS_Enabled = nullptr;  // "Controlled by PMS"
  QPushButton* Copy3_To_Btn = nullptr;  // the PMS flag to other rooms
  QPushButton* Copy2_To_Btn = nullptr;  // the floor
  QPushButton* Copy1_To_Btn = nullptr;  // the facilities
  QPushButton* Copy4_To_Btn = nullptr;  // the temperature offset
  QPushButton* Twin_Btn = nullptr;
  QLabel* Twin_Label = nullptr;         // "with" + the twin's number, "--" without
  QFrame* Family_Panel = nullptr;
  QCheckBox* Family_Check = nullptr;      // "FAMILY ROOM"
  QPushButton* Family_Btn = nullptr;
  QLabel* Family_Label = nullptr;         // the family rooms, "--" without
  QLabel* Family_Master_Label = nullptr;  // "Family room: <b>" + the master's number
  QLabel* Virtual_Mark = nullptr;    // "V"
  QTabBar* TabControl1 = nullptr;
  QStackedWidget* Pages = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* Open_Door_Btn = nullptr;
  QLabel* PROTEL_STOP_PANEL = nullptr;
  QTimer Timer1;  // the output-answer wait, 100 ms
  QTimer Timer2;  // closes the window one second after a sync

  // --- "Automations": the output pages in page order (outputs 3, 1, 2, 4..9), then
  // "Copy automations"
  QTabWidget* IO_Panel = nullptr;
  std::array<TOutput_Page_CS*, 9> IO_Pages{};  // by output number - 1
  QListWidget* Group_List = nullptr;
  QCheckBox* To_All_Check = nullptr;
  QPushButton* Invert_Btn = nullptr;
  QProgressBar* Bar32 = nullptr;
  // The output-answer wait: the controls it disabled come back on its end.
  void Enable_Room_Controls(bool on);
  bool Waiting_For_Outputs() const { return Timer1.isActive(); }

  // --- "Room data": the flag table, each control with its picture
  std::array<QRadioButton*, 4> Capacity{};   // single, double, triple, quadruple
  std::array<TMyCheckBox*, 8> Facility{};    // key flags 1..8
  TMyCheckBox* AmeaAccess = nullptr;
  // --- "Facilities"
  // The keys panel: one key slot at a time, its access ticks and extra rooms.
  QPushButton* Key_Prev_Btn = nullptr;
  QPushButton* Key_Next_Btn = nullptr;
  QLabel* Key_Num_Label = nullptr;
  QLabel* Key_Id_Label = nullptr;
  std::array<QCheckBox*, 12> Access{};  // in the order of Key_Access_Flags
  // The pictures of the first four ticks, grey while their flag is off.
  std::array<QLabel*, Key_Access_Pictures> Access_Images{};
  QLabel* Key_Settings_Note = nullptr;  // the ticks come with the key
  QPushButton* Erase_Key_Btn = nullptr;
  QLabel* Erasing_Keys_Label = nullptr;
  QListWidget* Extra_Rooms_Grid = nullptr;
  QPushButton* Extra_Add_Btn = nullptr;
  QPushButton* Extra_Del_Btn = nullptr;
  QPushButton* Extra_Del_All_Btn = nullptr;
  int Shown_Slot() const { return slot_; }
  void Show_Key_Slot(int n);
  void Erase_Key_BtnClick();
  void Extra_Add_BtnClick();
  void Extra_Remove(bool all);
  // The Internet panel (INTER_TYPE above 1).
  QWidget* Internet_Panel = nullptr;
  TMyJvHTLabel* Net_User_Label = nullptr;
  TMyJvHTLabel* Net_Pass_Label = nullptr;
  QPushButton* Net_New_Btn = nullptr;
  QPushButton* Net_Del_Btn = nullptr;
  QPushButton* Net_Print_Btn = nullptr;   // "print": the guest sheet
  QPushButton* Net_Print2_Btn = nullptr;  // "*": the user name and password alone
  void Show_Net_Credentials();
  // The balloon of the Internet button under the mouse.
  TCoolHint2KControl CoolHint1;
  // The guest sheet ("internet.frf") or the pair ("internet1.frf") of the program folder
  // in the report preview, with a room and an account (the buttons take the left button
  // alone).
  void Print_Net_Credentials(const char* template_name);
  // The PMS customers box: the room's sharers one at a time, and the key slots of each.
  QPushButton* PMS_Image = nullptr;   // in the header: opens and closes the box
  QWidget* PMS_Cust_Panel = nullptr;
  QLabel* PMS_Cust_Name = nullptr;
  QLabel* PMS_Cust_Dates = nullptr;
  QLabel* PMS_Cust_Counter = nullptr;
  QLabel* PMS_Cust_Id = nullptr;
  QPushButton* PMS_Prev_Btn = nullptr;
  QPushButton* PMS_Next_Btn = nullptr;
  std::array<QLabel*, 7> Slot_Marks{};
  int Customer_Index() const { return customer_; }
  void Show_Customer(int index);
  // --- "Maintenance": the room's faults
  QTableWidget* Faults_Grid = nullptr;
  TDateEdit* Faults_From = nullptr;
  TDateEdit* Faults_To = nullptr;
  QCheckBox* Faults_Unfixed = nullptr;
  QPushButton* Fault_Add_Btn = nullptr;
  QPushButton* Fault_Edit_Btn = nullptr;
  QPushButton* Fault_Del_Btn = nullptr;
  QPushButton* Fault_Print_Btn = nullptr;
  TMyJvHTLabel* Faults_Reported_Label = nullptr;     // "Reported" of the selected fault
  TMyJvHTLabel* Faults_Restitution_Label = nullptr;  // "Restitution" of the selected fault
  // The list as shown, titled "Room: " + the number; Alt (or the button's context menu)
  // opens the page options instead.
  void Fault_Print(Qt::KeyboardModifiers modifiers);
  TfrPrintStringGrid* Faults_Print() const { return faults_print_.get(); }
  // The list anew from the filter; false (the list kept) when the dates contradict.
  bool Refresh_Faults();
  void Fault_Add();
  void Fault_Edit();
  void Fault_Delete(Qt::KeyboardModifiers modifiers);
  std::vector<TRepair_Row> Fault_Rows;
  // --- "Wake up"
  TMyCheckBox* MyCheckBox1 = nullptr;  // wake-up on
  TMyCheckBox* MyCheckBox2 = nullptr;  // daily
  TDateEdit* DateEdit1 = nullptr;
  TTimeEdit* TimeEdit1 = nullptr;
  TMyEdit* Wake_Msg_Edit = nullptr;
  QLabel* Wake_Msg_Caption = nullptr;  // "Msg"
  // the message shown when the customer enters
  TMyMemo* In_Msg_Memo = nullptr;
  QPushButton* In_Msg_Caption = nullptr;  // a click empties the message
  // --- "Other"
  TMyCheckBox* Virtual_Check = nullptr;  // "VIRTUAL ROOM"
  QLabel* Temp_Ofs_Caption = nullptr;
  QLabel* Virtual_Note = nullptr;
  void GI_BtnClick();
  void GO_BtnClick();
  QDoubleSpinBox* Temp_Ofs_Edit = nullptr;
  TMyCheckBox* Zesto_Check = nullptr;  // the thermostat as a high-temperature alarm
  QDoubleSpinBox* Zesto_Edit = nullptr;
  TMyJvHTLabel* Zesto_Limit_Label = nullptr;      // "Upper limit to wake the alarm"
  TMyJvHTLabel* Zesto_Attention_Label = nullptr;  // the alarm is hotel-wide

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Build();
  QWidget* Build_Header();
  QWidget* Build_Facilities_Page();
  QWidget* Build_Wake_Up_Page();
  QWidget* Build_Room_Data_Page();
  QGridLayout* Build_Flag_Table(QWidget* page);
  QWidget* Build_Other_Page();
  void Set_Captions();
  void Fill_Header();
  void Fill_Pages(const TRoom_CS_Values& values);
  void Apply_Rights();
  void Show_Tab(int tab);
  void OkBtnClick();
  void Sync_Came(int32_t room_aa, bool gone);
  QWidget* Build_Automations_Page();
  void Fill_Outputs();
  bool Follow_Offered(int output) const;
  void Update_Output(int output);
  void Apply_IO9_Follow(int output);
  void Send_Output_Switch(int output, bool on);
  void Show_Output_States(int64_t bits);
  void Timer1Timer();
  void End_Output_Wait(bool timed_out);
  void Fill_Group_List();
  void Show_Twin();
  void Show_Family();
  void Show_Family_Members();
  QWidget* Build_Keys_Panel(QWidget* page);
  QWidget* Build_Internet_Panel(QWidget* page);
  QWidget* Build_Maintenance_Page();
  void Show_Fault_Dates();
  QWidget* Build_Customers_Box();
  void Net_Credentials(bool create);

  TRoom_CS_Link link_;
  TRoom* room_ = nullptr;
  int flag_ = 0;
  TRoom_Editor_Options editor_;
  TRoom_CS_Values opened_;  // what the window opened with (the outputs travel as they are)
  std::array<int32_t, 2> family_{};
  std::array<TOutput_Fields, 9> stored_{};  // the output records as the station sent them
  std::vector<QWidget*> locked_;            // what the output-answer wait disabled
  std::unique_ptr<TStringGridPrintSource> faults_print_source_;
  std::unique_ptr<TfrPrintStringGrid> faults_print_;
  int bar_ = 0;
  int slot_ = 1;
  int customer_ = 0;
};

}  // namespace zento::ws
