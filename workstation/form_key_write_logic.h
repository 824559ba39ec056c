#pragma once
// What the workstation's write-key wizard TForm_key_write decides, without widgets: its
// three entries (plain, an arrival customer's key, a copy of a customer's key), the
// operator's rights on the thirteen key-type radios, its numbered steps (1, 10, 100, 150,
// 111, 199, 2, 21, 31, 44) with their back and next steps, the checks of Next, the room
// list of step 150, the access preset of step 111, the values it hands to the key writer
// and its reactions to the writer's messages 1624, 1625, 1626 and the dispatcher's 1608,
// 1609 and 1620, which arrive at this object's handle. The window shows View().
//
// The workstation has one encoder, so there is no encoder step: step 10 only chooses
// between 111 (arrival), 199 (clone) and 100.

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "keycards/key_summary_logic.h"
#include "keycards/key_wizard_focus.h"
#include "keycards/key_write_choices_logic.h"
#include "platform/messages.h"

namespace zento::ws {

struct TRoom;

constexpr int Key_Type_Count = 13;
constexpr int Access_Items = keycards::Access_Item_Count;
using TAccess_Checks = keycards::TAccess_Items;

// The radios top to bottom (RadioUser1..3, RadioCleaner, RadioWorker, RadioMaster,
// RadioAccess, RadioShop, RadioNetKey, RadioUser4..7), each by its Tag.
constexpr std::array<int, Key_Type_Count> Key_Radio_Order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// ===== rights (23, 24, 25, 36)
// The workstation's reserved key slot is record 3's, not the station's fixed one: the
// shared rules with the customer radios and the fallback type of that slot.
using TWs_Key_Rights = keycards::TKey_Rights;
using TWs_Radio_Enables = keycards::TKind_Enables;
// The radios the rights enable; copying: clone mode or CloneKey_Check.
TWs_Radio_Enables Ws_Radio_Enables(const TWs_Key_Rights& rights, bool copying, bool clone_enab, int reserved_slot);
// The key type after the rights were applied (3..7, or 3..8 and the reserved slot's type,
// become 0).
int Ws_Type_After_Rights(int type, const TWs_Key_Rights& rights, int reserved_slot);

// The captions of the radios in the language: the reserved slot "Emergency Key", the
// others "Customer Key " + n.
std::array<QString, Key_Type_Count> Ws_Radio_Captions(int language, int reserved_slot);
// The access list's items in the language (area and shop names from the kind names).
QStringList Ws_Access_Item_Texts(int language);
// Step 111's preset: customer keys from DEF_PROSBA in room-flag numbering (flags 24, 20,
// 15, 14, 13, 25..30 are items 0..10), only with a room or in arrival mode; air
// condition and Main Door for staff keys. Enabling: keycards::Access_Enables.
TAccess_Checks Ws_Access_Preset(int type, bool has_room_or_arrival, int32_t def_prosba);

// ===== the room list of step 150
// The rooms (kind 0, no staff-owned slot, a twin once) or for type 7 the shop devices
// (kind 9), sorted by Compare_Rooms. The caller holds the lock of Rooms_List.
std::vector<TRoom*> Ws_Wizard_Room_List(int type);
QString Ws_Room_Line_Text(const TRoom* room, int type);
// The pictures in front of a line (each column 18 pixels).
struct TWs_Room_Line_Look {
  bool pms_indent = false;  // PROT_SYNC: 8 pixels further right, the PMS picture for PMS rooms
  bool pms = false;
  bool twin = false;
  bool rented = false;
};
TWs_Room_Line_Look Ws_Room_Line_Look(const TRoom* room);

using TWs_Focus = keycards::TWizard_Focus;

struct TWs_Key_Write_View {
  int step = 1;  // Bima_Label
  QString label1, label2, label3, label5;
  bool label3_shown = false;
  bool radios = false;      // the radios and CloneKey_Check
  bool room_box = false;
  bool slot_pictures = false;
  bool access_list = false;
  bool persons = false;     // Label4 and AtomaEdit
  bool persons_enabled = true;
  bool bar = false;
  int bar_max = 100, bar_position = 0;
  bool summary_shown = false;
  keycards::TKey_Summary summary;
  bool back_shown = false;
  QString back_caption;
  bool next_shown = true, next_enabled = true;
  QString next_caption;
  bool close_shown = true, close_enabled = true;
  QString close_caption;
  TWs_Focus focus = TWs_Focus::Next;
};

class TWs_Key_Write_Logic : public QObject, public MessageReceiver {
 public:
  explicit TWs_Key_Write_Logic(QObject* parent = nullptr);
  ~TWs_Key_Write_Logic() override;

  // --- what the wizard asks
  // A right of the operator (default: the main view's Is_Action_Allowed).
  std::function<bool(int right)> Is_Allowed;
  // The staff list as a picker (filter 1 maids, 2 maintainers, 3 all); true when one was
  // picked (default: the staff picker service over no window).
  std::function<bool(int32_t& staff_id, int filter)> Pick_Staff;
  // A message box with the icon flag 64.
  std::function<void(const QString& text, const QString& caption)> Show_Message;
  // The main window's debug panel is shown (the complete text adds "Key data in").
  std::function<bool()> Debug_Panel_Shown;
  // 1620: the window closes now (Close_Btn enabled and shown first).
  std::function<void()> Close_Window;
  std::function<void()> View_Changed;

  // --- "Layouts.ini" [QUARLEN] SELECT_RADIO_ITEM_INDEX
  void Restore(const QString& ini_path);
  void Save(const QString& ini_path) const;

  // --- the three entries
  void Prepare_Plain();
  void Prepare_For_Customer(int32_t room_aa, int persons, int slot, int32_t arrival_cust_aa);
  void Prepare_Clone(int persons, int slot, uint32_t magic, uint16_t access);
  // FormShow / FormClose.
  void Shown();
  void Closed(const QString& ini_path);

  // --- the operator
  void Next_Click();
  void Back_Click();
  void Radio_Click(int type);
  void Clone_Check_Changed(bool checked);
  void Room_Selected(int index);
  void Persons_Changed(int persons) { persons_edit_ = persons; }
  void Access_Checked(int item, bool checked);
  void Set_Modal_Result(bool set) { modal_result_ = set; }
  bool Can_Close(bool application_terminating) const;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // --- state
  const TWs_Key_Write_View& View() const { return view_; }
  const std::array<QString, Key_Type_Count>& Radio_Captions() const { return radio_captions_; }
  const QStringList& Access_Texts() const { return access_texts_; }
  int Step() const { return step_; }
  int Back_Step() const { return back_step_; }
  int Next_Step() const { return next_step_; }
  int Key_Type() const { return key_type_; }
  const TWs_Radio_Enables& Enables() const { return enables_; }
  bool Clone_Mode() const { return clone_mode_; }
  bool Arrival_Mode() const { return arrival_mode_; }
  bool Copying() const { return clone_check_; }
  TRoom* Selected_Room() const { return room_; }
  int32_t Staff_AA() const { return staff_aa_; }
  const std::vector<TRoom*>& Room_List() const { return room_list_; }
  const QStringList& Room_Lines() const { return room_lines_; }
  int Room_Index() const { return room_index_; }
  int Remembered_Index() const { return remembered_index_; }
  int Persons_Edit() const { return persons_edit_; }
  const TAccess_Checks& Access_Checks() const { return access_checks_; }
  const TAccess_Checks& Access_Enabled() const { return access_enabled_; }
  std::array<int, 7> Slot_Images() const { return slot_images_; }
  int Copy_Image() const { return copy_image_; }
  int Marker_Slot() const;  // the slot Key_Num_writing_Label stands under
  // What the caller of the customer entry gets.
  uint32_t Written_Magic() const { return written_magic_; }
  uint16_t Written_Access() const { return written_access_; }

 private:
  void Prepare_Common();
  void Set_Room(TRoom* room);
  void Apply_Rights();
  void Run_Step();
  void Hide_Step_Controls();
  void Failed_Step(const QString& red_text, int back, int next);
  void Fill_Room_List();
  void Selection_Changed();
  bool Check_Room_Step();
  void Start_Write();
  void Writer_Result(uintptr_t state, int code);
  void Message(const char* text_name);
  void Changed() const;
  QString Key_Caption() const;
  QString Room_Text_In_Brackets() const;
  int Language() const;

  TWs_Key_Write_View view_;
  std::array<QString, Key_Type_Count> radio_captions_;
  QStringList access_texts_;
  int step_ = 1, back_step_ = 1, next_step_ = 199;
  TRoom* room_ = nullptr;
  int32_t room_aa_ = 0;
  int key_type_ = -1;
  int remembered_index_ = -1;
  std::vector<TRoom*> room_list_;
  std::vector<int32_t> room_list_aas_;
  QStringList room_lines_;
  int room_index_ = -1;
  int32_t staff_aa_ = 0;
  bool clone_mode_ = false;
  uint32_t clone_magic_ = 0;
  uint16_t clone_access_ = 0;
  bool arrival_mode_ = false;
  int32_t given_room_aa_ = 0;
  int given_persons_ = 0, given_slot_ = 0;
  int32_t arrival_cust_aa_ = 0;
  uint32_t written_magic_ = 0;
  uint16_t written_access_ = 0;
  bool clone_check_ = false;
  TWs_Radio_Enables enables_;
  int persons_edit_ = 2;
  TAccess_Checks access_checks_{}, access_enabled_{};
  std::array<int, 7> slot_images_{2, 2, 2, 2, 2, 2, 2};
  int copy_image_ = 2;
  bool modal_result_ = false;
};

// The wizard's texts by name in the language (0 English, 1 Greek, 2 German).
QString Ws_Write_Text(const char* name, int language);

}  // namespace zento::ws
