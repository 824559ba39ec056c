#pragma once
// What the write-key wizard TForm_key_write decides, without widgets: its three entries
// (plain, customer, clone), its numbered pages with their back and next pages, texts and
// controls, the checks of its Next button (the messages M1..M8), the job it hands to the
// chosen key writer and its reactions to the writer's reports (1639, 1640, 1641), which
// the writer posts to this object's handle. The window shows View() and the lists, and
// hands the operator's choices back.
//
// The pages: 1 welcome, 10 encoder, 100 key kind, 150 room or device, 111
// facilities/access, 199 insert key, 2 write, 21 no answer, 31 write failed, 32 busy.

#include <QObject>

#include <atomic>
#include <QString>

#include <cstdint>
#include <functional>

#include "core/frames/packeto.h"
#include "keycards/key_summaries.h"
#include "keycards/key_wizard_focus.h"
#include "keycards/key_write_choices_rooms.h"
#include "platform/messages.h"

namespace zento::keycards {

// Where Label1 stands: at the page's place, at the top of Person_Img, or 2 pixels below it.
enum class TLabel1_Place { Page, Person_Top, Below_Person };

struct TKey_Write_View {
  int page = 1;  // Bima_Label
  QString label1, label2, label3, label5;
  TLabel1_Place label1_place = TLabel1_Place::Page;
  // --- the page controls
  bool label3_shown = false;
  bool select_box = false;
  bool room_box = false;
  bool slot_pictures = false;
  bool radios = false;         // the kind radios and CloneKey_Check
  bool check_list = false;
  bool persons = false;        // Label4 and AtomaEdit
  bool persons_enabled = true;
  bool bar = false;
  int bar_max = 100, bar_position = 0;
  bool summary_shown = false;  // Person_Img, Paroxes_Img, Prosbasi_Label of the summary
  TKey_Summary summary;
  // --- the buttons
  bool back_shown = false;
  QString back_caption;
  bool next_shown = true, next_enabled = true;
  QString next_caption;
  bool close_shown = true, close_enabled = true;
  QString close_caption;
  TWizard_Focus focus = TWizard_Focus::Next;
};

// The texts set at every preparation, in the active language.
struct TKey_Write_Texts {
  QString caption;             // the window's caption
  QString clone_check;         // CloneKey_Check
  QString persons;             // Label4
  QString access;              // Prosbasi_Label before a summary
  std::array<QString, Kind_Count> radios;  // by kind
  QStringList access_items;    // ProsbasiList
};

class TKey_Write_Wizard_Logic : public QObject, public MessageReceiver {
 public:
  explicit TKey_Write_Wizard_Logic(QObject* parent = nullptr);
  ~TKey_Write_Wizard_Logic() override;

  // --- what the wizard uses
  TWizard_Writers Writers{};
  // The operator's right to a command (default: the data module's login).
  std::function<bool(int right)> Is_Allowed;
  // The staff picker (filter 1 cleaner, 2 maintainer, 3 network-access keys; the id in
  // and out); true when a member was picked.
  std::function<bool(int32_t& staff_id, int filter)> Pick_Staff;
  // The view or a list changed: the window shows them again.
  std::function<void()> View_Changed;

  // --- "Layouts.ini" [QUARLEN]
  void Restore(const QString& ini_path);  // once, when the form is made
  void Save(const QString& ini_path) const;

  // --- the three entries: the wizard prepared for a modal showing
  void Prepare_Plain();
  void Prepare_Customer(int32_t room_aa, int persons, int slot, int32_t arrival_aa);
  void Prepare_Clone(int persons, int slot, uint32_t key_id, int32_t access_word);
  // FormShow: the wizard's handle is published. FormClose: withdrawn, and the remembered
  // encoder and kind written to "Layouts.ini".
  void Shown();
  void Closed(const QString& ini_path);
  // The modal showing ended (the room list is freed).
  void Finish();

  // --- the operator
  void Next_Click();
  void Back_Click();
  void Encoder_Line_Chosen(int index);
  void Room_Line_Chosen(int index);  // Select_Room_BoxChange
  void Kind_Radio_Click(int kind);   // RadioUser1Click
  void Clone_Check_Changed(bool ticked);
  void Key_Picture_Click(int picture);  // key_img_Click, picture 1..7
  void Persons_Changed(int persons);
  void Access_Item_Changed(int item, bool ticked);
  // The window's modal result is set (it is closing): the buttons do nothing.
  void Set_Modal_Result(bool set) { modal_result_ = set; }
  // The close box, Escape or Close_Btn may close the window.
  bool Can_Close(bool application_terminating) const;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // --- state, for the window and tests
  const TKey_Write_View& View() const { return view_; }
  const TKey_Write_Texts& Texts() const { return texts_; }
  // The current page (the step label shows the page last built).
  int Page() const { return page_; }
  int Back_Page() const { return back_page_; }
  int Next_Page() const { return next_page_; }
  int Key_Kind() const { return kind_; }
  int Remembered_Encoder() const { return remembered_encoder_; }
  bool Clone_Mode() const { return clone_mode_; }
  bool Customer_Mode() const { return customer_mode_; }
  bool Clone_Check() const { return clone_check_; }
  int Chosen_Writer() const { return chosen_writer_; }  // -1 none
  TRoom* Chosen_Room() const { return chosen_room_; }
  int32_t Chosen_Staff() const { return chosen_staff_; }
  const TKind_Enables& Enables() const { return enables_; }
  const QList<TEncoder_Line>& Encoder_Lines() const { return encoder_lines_; }
  int Encoder_Index() const { return encoder_index_; }
  const QList<TRoom*>& Room_List() const { return room_list_; }
  int Room_Index() const { return room_index_; }
  int Persons() const { return persons_; }
  const TAccess_Items& Access_Ticked() const { return access_ticked_; }
  const TAccess_Items& Access_Enabled() const { return access_enabled_; }
  std::array<int, 7> Slot_Pictures() const;
  int Marker_Position() const { return Kind_Marker_Position(kind_); }
  int Clone_Marker() const { return clone_marker_; }  // -1 cleared
  bool Clone_Marker_Shown() const;
  // The job's result (customer mode returns it).
  bool Key_Written() const { return key_written_; }
  uint32_t Result_Key_Id() const { return result_key_id_; }
  int32_t Result_Access() const { return result_access_; }

 private:
  void Prepare_Common();
  void Apply_Rights();
  void Build_Page();
  void Hide_Page_Controls();
  void End_Page();
  void Next_Failed_Page(const QString& text);
  void Start_Job();
  bool Check_Room_Page();
  void Fill_Encoder_List();
  void Fill_Room_List();
  void Redraw_Clone_Marker();
  void Show_Message(int message) const;
  void Changed() const;
  void Write_Report(uintptr_t state, int code);
  QString Encoder_Text() const;
  QString Kind_Line() const;
  TKey_Writer_Logic* Writer() const;
  int Language() const;

  TKey_Write_View view_;
  TKey_Write_Texts texts_;
  int page_ = 1;
  TKind_Enables enables_;
  int back_page_ = 1, next_page_ = 199;
  int kind_ = Kind_None;
  int remembered_encoder_ = -1;
  int remembered_room_ = -1;
  bool clone_mode_ = false, customer_mode_ = false, clone_check_ = false;
  int given_persons_ = 0, given_slot_ = 0;
  uint32_t given_key_id_ = 0;
  int32_t given_access_ = 0;
  int32_t customer_room_aa_ = 0, arrival_aa_ = 0;
  int chosen_writer_ = -1;
  TRoom* chosen_room_ = nullptr;
  int32_t chosen_staff_ = 0;
  QList<TEncoder_Line> encoder_lines_;
  int encoder_index_ = -1;
  QList<TRoom*> room_list_;
  int room_index_ = -1;
  int persons_ = 2;
  TAccess_Items access_ticked_{}, access_enabled_{};
  int clone_marker_ = -1;
  bool modal_result_ = false;
  bool key_written_ = false;
  uint32_t result_key_id_ = 0;
  int32_t result_access_ = 0;
};

// The write wizard's message texts M1..M8 and their captions in a language (0 English,
// 1 Greek, 2 German).
struct TWizard_Message {
  QString text;
  QString caption;
};
TWizard_Message Key_Write_Message(int message, int language);

// The handle the write wizard publishes while it is shown; No_Window otherwise.
extern std::atomic<WindowHandle> Key_Write_Wizard_Window;

}  // namespace zento::keycards
