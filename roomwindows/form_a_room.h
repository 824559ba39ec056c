#pragma once
// TForm_a_room: the modal editor of one room of the live room list, opened by a right
// click on its row of the room grid or of the wake-up list. It is made once and reused:
// each edit fills it from the room (Prepare_Room_Editor, then the binding of the header,
// the facilities, the suite partner, the Other and Wake up tabs), opens it on the sheet of
// the clicked column, and leaves to the operator's rights what may change. Save checks the
// entries, asks about a rented suite partner and hands them to the edit layer, which
// applies, saves and announces the room; Cancel gives the outputs switched by hand their
// rules back. When a workstation changes the room meanwhile, it covers itself with
// "CLOSING ROOM WINDOW / NETWORK SYNC", closes its pickers and dialogs and closes about a
// second later as a cancel. What it decides is room_editor_rules.h's and
// form_a_room_logic.h's. The output sheets, keys, device line, faults list and Internet
// account fill their sheets through the hooks below. Main thread.

#include <QPixmap>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "components/cool_hint.h"
#include "components/fr_print_string_grid_logic.h"
#include "roomwindows/form_a_room_logic.h"
#include "roomwindows/room_dialog.h"

class QCheckBox;
class QFrame;
class QProgressBar;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTableView;
class QTimer;
class QUrl;

namespace zento {

class TDateEdit;
class TMyEdit;
class TMyJvHTLabel;
class TMyLabel;
class TMyMemo;
class TMyRxSpinEdit;
class TMyStringGrid;
class TRxCheckListBox;
class TRxSpeedButton;
class TTimeEdit;
struct TOutput_Sheet_Controls;
class TRepairs_Model;
struct TRoom;

class TForm_a_room : public TRoom_Dialog {
 public:
  explicit TForm_a_room(QWidget* parent = nullptr);
  ~TForm_a_room() override;

  // Resets the window for a new edit.
  void Prepare_Room_Editor();
  // Fills it from the room and chooses the first sheet; the room is the edited one until
  // End_Room_Edit.
  void Fill_Room(TRoom* room, bool from_wake_up, int column);
  void Apply_Room_Editor_Rights();
  // Ends the edit (also after an error): no room, no open-room identity.
  void End_Room_Edit();

  // The entries as they stand.
  TRoom_Window_Values Values() const;
  TRoom* EditedRoom() const { return edited_; }
  bool ClosedBySync() const { return closed_by_sync_; }
  // The settings and the operator's rights as the window opened.
  TRoom_Editor_Options& Options() { return options_; }
  // The output rules as the window opened (a cancel gives them back).
  const std::array<uint8_t, 9>& IOKindsAtOpen() const { return io_kinds_at_open_; }

  void OkBtnClick();
  void CloseBtnClick();
  void TabControl1Change();
  void DropDownBtnClick();

  // The output sheets and the group sheet (form_a_room_outputs.cpp).
  void Update_IO_Controls(int n);
  void Update_Thermo_Style(int n);
  void Update_Presence_Timer(int n);
  void Update_Presence_Hours(int n);
  void Apply_Follow_Me(int n);
  void IO_PanelChange();
  void Fill_Group_Rooms();
  void Enable_All_Controls(bool flag);
  void Answer_Received();
  void Timer1Timer();
  void To_All_CheckClick();
  void Invert_SelectedClick();
  // The sheets as they stand (index 0 = IO1), and the switches' positions.
  std::array<TOutput_Sheet, 9> Output_Sheets() const;
  std::array<bool, 9> Switch_Positions() const;
  // The controls of output n (1..9).
  TOutput_Sheet_Controls& IO(int n) const { return *io_[static_cast<std::size_t>(n - 1)]; }
  // True while the window waits for the module's answer to a switch.
  bool Waiting_Answer() const { return waiting_answer_; }
  // After Save's apply: the copy of the rules to the rooms of the group sheet, when asked
  // and confirmed.
  void Run_Group_Copy();

  // The keys panel (form_a_room_keys.cpp); the current slot is Key_Slot().
  int Key_Slot() const { return key_slot_; }
  void Select_Key_Slot(int n);
  void Key_Prev_BtnClick();
  void Key_Next_BtnClick();
  void Show_Key_Slot(int n);
  void Show_Key_Flags(int n);
  void Show_Extra_Rooms(int n);
  void Clear_Extra_Rooms();
  void Show_Slot_Owner();
  void Erase_Key_BtnClick();
  void Add_Extra_Room_BtnClick();
  void Del_Extra_Room_BtnClick(bool all);
  void PMS_Nav_ImgClick();
  void Sharer_Prev_BtnClick();
  void Sharer_Next_BtnClick();
  void Show_Sharer();

  // The device line (form_a_room_device.cpp); closed: the room's link closed just now.
  void Show_Device_Info(bool closed = false);
  void Label7Click();
  void OpenPortBtnClick();
  void UdpTest_BtnClick();
  void GI_BtnClick();
  void GO_BtnClick();

  // The faults list (form_a_room_faults.cpp).
  void Apply_Fault_Filter();
  void Add_BtnClick();
  void Edit_BtnClick();
  // The delete button's click: Alt deletes all of the room's faults.
  void Del_BtnClick(Qt::KeyboardModifiers modifiers);
  TRepairs_Model* Faults() const { return faults_; }
  // Prn_Btn: left click previews the list as shown, Alt-click opens the page options.
  void Prn_BtnClick(Qt::KeyboardModifiers modifiers);

  // The family panel of the Other tab (form_a_room_tabs.cpp).
  void Show_Family();
  void Show_Family_Members();
  void Select_Family_Rooms_BtnClick();
  void Family_CheckClick();
  void Virtual_CheckClick();
  QFrame* Family_Panel1 = nullptr;
  QCheckBox* Family_Check = nullptr;
  TMyLabel* Family_Rooms_Label = nullptr;
  TRxSpeedButton* Select_Family_Rooms_Btn = nullptr;
  TMyLabel* Family_Leader_Room_Label = nullptr;

  // The Room data, Other and Wake up tabs (form_a_room_tabs.cpp).
  void MyCheckBox1Click();
  // Enter on "Wakeup enable": "Daily" takes the focus when the call is on.
  void MyCheckBox1ByPressedEnterEvent();
  void MyCheckBox2Click();
  void Wakeup_Limits();
  void Label31Click();
  void Zesto_Alarm_CheckChanged();
  void Copy_To_BtnClick();
  void Copy2_To_BtnClick();
  void Copy3_To_BtnClick();
  void Copy4_To_BtnClick();
  TMyLabel* Label6 = nullptr;
  TRxSpeedButton* Copy2_To_Btn = nullptr;
  TRxSpeedButton* Copy3_To_Btn = nullptr;
  TRxSpeedButton* Copy_To_Btn = nullptr;
  TRxSpeedButton* Copy4_To_Btn = nullptr;

  // The Internet panel (form_a_room_internet.cpp).
  void Enable_Internet_Panel(bool allowed);
  void NewInternet_BtnClick();
  void DelInternet_BtnClick();
  // The print buttons: "internet.frf" or "internet1.frf" of the program folder.
  void Print_Internet(const char* template_name, bool design);
  // Opens a template for editing: the desktop's editor (QDesktopServices::openUrl).
  std::function<bool(const QUrl&)> Open_Template_File;
  QFrame* Internet_Panel = nullptr;
  TMyLabel* Label28 = nullptr;
  TMyLabel* Label29 = nullptr;
  TMyLabel* Label30 = nullptr;
  TMyLabel* username_label = nullptr;
  TMyLabel* password_Label = nullptr;
  TRxSpeedButton* NewInternet_Btn = nullptr;
  TRxSpeedButton* DelInternet_Btn = nullptr;
  TRxSpeedButton* PrintInternet_Btn = nullptr;
  TRxSpeedButton* PrintInternetBtn2 = nullptr;
  TCoolHint2KControl CoolHint1;

  // The header.
  TMyEdit* RoomEdit = nullptr;
  TMyEdit* Room_Letter = nullptr;
  TMyRxSpinEdit* Orofos_Edit = nullptr;
  TMyEdit* CustomerEdit = nullptr;
  TDateEdit* RentDateEdit = nullptr;
  TTimeEdit* RentTimeEdit = nullptr;
  TDateEdit* LeaveDateEdit = nullptr;
  TTimeEdit* LeaveTimeEdit = nullptr;
  TRxSpeedButton* GI_Btn = nullptr;
  TRxSpeedButton* GO_Btn = nullptr;
  TMyJvHTLabel* Label7 = nullptr;
  TRxSpeedButton* OpenPortBtn = nullptr;
  TRxSpeedButton* UdpTest_Btn = nullptr;
  QCheckBox* PMS_Enabled = nullptr;
  QCheckBox* Virtual_Check = nullptr;
  TMyLabel* V_Label = nullptr;
  TMyLabel* PmsIs_Label = nullptr;
  TMyLabel* Label1 = nullptr;
  TMyLabel* Label2 = nullptr;
  TMyLabel* Label3 = nullptr;
  TMyLabel* Label4 = nullptr;
  TMyLabel* Label5 = nullptr;
  TMyLabel* Label41 = nullptr;
  // The sheets.
  QTabBar* TabControl1 = nullptr;
  QStackedWidget* Sheets = nullptr;
  QFrame* Paroxes_Panel = nullptr;
  QFrame* Afipnisi_Panel = nullptr;
  QFrame* Auto_Panel = nullptr;
  QFrame* RoomStoixeiaPanel = nullptr;
  QFrame* Temp_Panel = nullptr;
  QFrame* Maintance_Panel = nullptr;
  QTabWidget* IO_Panel = nullptr;
  std::array<QWidget*, 9> IO_Sheets{};
  QWidget* CopyTabSheet = nullptr;
  TRxCheckListBox* Select_Rooms_Box = nullptr;
  TRxSpeedButton* Invert_Selected = nullptr;
  QCheckBox* To_All_Check = nullptr;
  TMyJvHTLabel* Underline_Explanation_Label = nullptr;
  QProgressBar* Bar32 = nullptr;
  QTimer* Timer1 = nullptr;
  // The keys panel.
  TRxSpeedButton* Key_Prev_Btn = nullptr;
  TRxSpeedButton* Key_Next_Btn = nullptr;
  TMyLabel* Key_Num_Label = nullptr;
  TMyLabel* Image_Key = nullptr;
  TMyLabel* Key_Code_Label = nullptr;
  TRxSpeedButton* Erase_Key_Btn = nullptr;
  TMyLabel* Erasing_Keys_Label = nullptr;
  TMyLabel* Person_Img = nullptr;
  std::array<QCheckBox*, 12> Access_Checks{};  // AirAccess .. Aytomato_Access_Check
  std::array<TMyLabel*, 4> Access_Images{};    // Image7 .. Image10
  TMyLabel* Label9 = nullptr;
  TMyLabel* Label50 = nullptr;
  TMyStringGrid* Extra_Rooms_Grid = nullptr;
  TRxSpeedButton* Add_Extra_Room_Btn = nullptr;
  TRxSpeedButton* Del_Extra_Room_Btn = nullptr;
  TRxSpeedButton* Del_All_Extra_Btn = nullptr;
  TRxSpeedButton* PMS_Nav_Img = nullptr;
  QFrame* SharersBox = nullptr;
  TMyLabel* Sharer_Name_Label = nullptr;
  TMyLabel* Sharer_Arrived_Label = nullptr;
  TMyLabel* Sharer_Leaving_Label = nullptr;
  TMyLabel* Sharers_Counter_Label = nullptr;
  TMyLabel* PMS_Label2 = nullptr;
  TRxSpeedButton* Sharer_Prev_Btn = nullptr;
  TRxSpeedButton* Sharer_Next_Btn = nullptr;
  TRxSpeedButton* small_close_btn = nullptr;
  std::array<TMyLabel*, 7> Image_Keys{};       // Image_Key1 .. Image_Key7
  // The faults list.
  TMyLabel* Filtro_Label = nullptr;
  TMyLabel* Apo_Label = nullptr;
  TDateEdit* Filter_Apo = nullptr;
  TMyLabel* Mexri_Label = nullptr;
  TDateEdit* Filter_Mexri = nullptr;
  QCheckBox* Filter_Check = nullptr;
  QTableView* DBGrid1 = nullptr;
  TMyLabel* Anaferthike_Label = nullptr;
  TMyLabel* DBText1 = nullptr;
  TMyLabel* Apokatasta_Label = nullptr;
  TMyLabel* DBText3 = nullptr;
  TRxSpeedButton* Add_Btn = nullptr;
  TRxSpeedButton* Edit_Btn = nullptr;
  TRxSpeedButton* Del_Btn = nullptr;
  TRxSpeedButton* Prn_Btn = nullptr;
  // Facilities and the room's data.
  TMyLabel* Label31 = nullptr;
  TMyMemo* In_Msg_Memo = nullptr;
  std::array<QCheckBox*, 8> Facility_Checks{};  // Kitchen_Has .. DoubleBed
  QCheckBox* AmeaAccess = nullptr;
  std::array<QRadioButton*, 4> Capacity_Radios{};  // Monoklino_Radio .. Tetraklino_Radio
  TRxSpeedButton* DropDownBtn = nullptr;
  TMyLabel* Label42 = nullptr;
  TMyLabel* Label43 = nullptr;
  QFrame* Bevel16 = nullptr;
  // Other.
  TMyLabel* Label8 = nullptr;
  TMyRxSpinEdit* Temp_Edit = nullptr;
  QCheckBox* Zesto_Alarm_Check = nullptr;
  TMyLabel* Label39 = nullptr;
  TMyRxSpinEdit* Zesto_Alarm_Spin = nullptr;
  TMyJvHTLabel* Label40 = nullptr;
  // Wake up.
  QCheckBox* MyCheckBox1 = nullptr;
  QCheckBox* MyCheckBox2 = nullptr;
  TDateEdit* DateEdit1 = nullptr;
  TTimeEdit* TimeEdit1 = nullptr;
  TMyEdit* MyEdit1 = nullptr;
  // The foot and the network-sync cover.
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;
  QFrame* PROTEL_STOP_PANEL = nullptr;
  TMyLabel* Label44 = nullptr;
  QTimer* Timer2 = nullptr;
  // The two faces every output switch takes.
  QPixmap Switch_On_Picture;
  QPixmap Switch_Off_Picture;

 protected:
  bool Form_Key(QKeyEvent* key) override;
  void Net_Sync(int32_t aa) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

 private:
  // The output sheets (form_a_room_outputs.cpp).
  void Build_Output_Sheets();
  void Set_Output_Captions(int language);
  void Prepare_Output_Sheets();
  void Fill_Output_Sheets(const TRoom& room);
  void Show_Output_Sheet(int n, const TOutput_Sheet& sheet);
  void Show_Coded_Labels(TOutput_Sheet_Controls& io);
  void Show_Switches_From_Room();
  void Show_Switch_State(int n);
  void Output_Switched(int n, bool on);
  void End_Answer_Wait(bool show_message);
  void Show_Old_Values();
  void Draw_IO_Tabs();
  bool IO9_Exists() const;
  // The keys panel (form_a_room_keys.cpp).
  void Build_Keys_Panel();
  void Set_Key_Captions(int language);
  void Prepare_Keys_Panel();
  void Fill_Keys_Panel();
  void Keys_Changed(int32_t aa, int slot);
  // The device line (form_a_room_device.cpp).
  void Build_Device_Line();
  void Set_Device_Captions(int language);
  // The faults list (form_a_room_faults.cpp).
  void Build_Faults_Panel();
  void Build_Faults_Print();
  void Build_Facility_Pictures();
  void Set_Fault_Captions(int language);
  void Show_Fault_Row();
  void Refresh_Faults(int32_t keep_aa);
  // The tabs (form_a_room_tabs.cpp).
  void Build_Tab_Handlers();
  void Set_Tab_Captions(int language);
  void Fill_Tabs();
  void Tabs_Changed(int tab);
  void Wakeup_Controls();
  // The Internet panel (form_a_room_internet.cpp).
  void Build_Internet_Panel();
  void Set_Internet_Captions(int language);
  void Fill_Internet_Panel();
  void Show_No_Internet();

  void Set_Captions();
  void Show_Suite_Partner();
  // SuitBedChanged's layout: the bevel `bevel_margin` wider than the number, the button
  // 4 pixels left of it.
  void Layout_Suite_Partner(int bevel_margin);
  void Show_Flag_Labels();

  TRoom* edited_ = nullptr;
  int32_t twin_aa_ = 0;  // SuiteTwin
  bool closed_by_sync_ = false;
  bool opened_virtual_ = false;
  std::array<uint8_t, 9> io_kinds_at_open_{};
  QList<int32_t> family_;
  TRoom_Editor_Options options_;
  TRoom_Check_Result last_check_;
  std::array<std::unique_ptr<TOutput_Sheet_Controls>, 9> io_;
  bool filling_outputs_ = false;   // the sheets are set from the room: no handlers
  bool waiting_answer_ = false;    // Timer1 runs
  bool three_outputs_ = false;
  std::vector<std::pair<QWidget*, bool>> locked_;  // Enable_All_Controls(false) and what it found
  QList<int32_t> group_aas_;       // the rooms of Select_Rooms_Box's entries
  int key_slot_ = 1;               // Key_Num_Label's Tag
  int sharer_index_ = 0;           // SharerIndex
  TRepairs_Model* faults_ = nullptr;
  std::unique_ptr<TStringGridPrintSource> faults_print_source_;
  std::unique_ptr<TfrPrintStringGrid> faults_print_;
};

// The window, made on first use.
TForm_a_room& Room_Window();
// Frees it (the program's end); the next use makes it again.
void Free_Room_Window();

// Edits the room at rect of owner (the clicked row's first cell), opened on the sheet of
// the clicked column or, from the wake-up list, on "Wake up"; true when the operator saved
// and the edit was applied.
bool Edit_Room(QWidget* owner, const QRect& rect, TRoom* room, bool from_wake_up, int column);

}  // namespace zento
