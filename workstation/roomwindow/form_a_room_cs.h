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
#include <vector>

#include "platform/messages.h"
#include "roomwindows/room_editor_rules.h"
#include "workstation/roomwindow/form_a_room_cs_logic.h"
#include "wsserver/wire/wire_sizes.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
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
}  // namespace zento

namespace zento::ws {

// What the window asks of the program: the link's sender (TForm1.Send_Request_Rec), the
// room command (TForm1.Send_Room_Cmd), the debug list and the operator's rights.
struct TRoom_CS_Link {
  std::function<bool(const TReq_Bytes&)> Send_Request;
  std::function<void(int32_t room_aa, uint8_t command, uint8_t argument)> Send_Room_Cmd;
  std::function<void(const QString&)> Log_Debug;
  std::function<bool(int right)> Is_Action_Allowed;
  int Language = 0;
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
  QPushButton* Copy3_To_Btn = nullptr;
  QLabel* Virtual_Mark = nullptr;    // "V"
  QTabBar* TabControl1 = nullptr;
  QStackedWidget* Pages = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* Open_Door_Btn = nullptr;
  QLabel* PROTEL_STOP_PANEL = nullptr;
  QTimer Timer1;  // the output-answer wait, 100 ms
  QTimer Timer2;  // closes the window one second after a sync

  // --- "Facilities"
  std::array<QRadioButton*, 4> Capacity{};   // single, double, triple, quadruple
  std::array<TMyCheckBox*, 8> Facility{};    // key flags 1..8
  TMyCheckBox* AmeaAccess = nullptr;
  // --- "Wake up"
  TMyCheckBox* MyCheckBox1 = nullptr;  // wake-up on
  TMyCheckBox* MyCheckBox2 = nullptr;  // daily
  TDateEdit* DateEdit1 = nullptr;
  TTimeEdit* TimeEdit1 = nullptr;
  TMyEdit* Wake_Msg_Edit = nullptr;
  // --- "Room data"
  TMyCheckBox* Virtual_Check = nullptr;  // "VIRTUAL ROOM"
  // --- "Other"
  TMyMemo* In_Msg_Memo = nullptr;
  QDoubleSpinBox* Temp_Ofs_Edit = nullptr;
  TMyCheckBox* Zesto_Check = nullptr;
  QDoubleSpinBox* Zesto_Edit = nullptr;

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
  QWidget* Build_Other_Page();
  void Set_Captions();
  void Fill_Header();
  void Fill_Pages(const TRoom_CS_Values& values);
  void Apply_Rights();
  void Show_Tab(int tab);
  void OkBtnClick();
  void Sync_Came(int32_t room_aa, bool gone);

  TRoom_CS_Link link_;
  TRoom* room_ = nullptr;
  int flag_ = 0;
  TRoom_Editor_Options editor_;
  TRoom_CS_Values opened_;  // what the window opened with (the outputs travel as they are)
  std::array<int32_t, 2> family_{};
};

}  // namespace zento::ws
