/*
 * Leads an operator through writing key cards, as numbered pages in view_ for a window to draw.
 * The Prepare_ calls pick the route: a plain key goes from the encoder (10) through kind (100),
 * room (150) or staff, and facilities (111) to the insert-key page (199); a customer key goes from
 * 10 to 111, a clone from 10 to 199. Page 2 hands the collected choices to the chosen writer,
 * whose messages then drive the view through handleMessage and Write_Report. Apply_Rights has to
 * follow a change of the clone flags, because the enabled kinds depend on them.
 */
#include "keycards/form_key_write_logic.h"

#include <QSettings>

#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff_keys.h"
#include "core/keys/key_kind_names.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/routines/text_routines.h"
#include "core/services/main_window_flags.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "keycards/key_bytes.h"
#include "keycards/key_write_texts.h"
#include "keycards/key_writer_logic.h"
#include "platform/message_ids.h"

namespace zento::keycards {

std::atomic<WindowHandle> Key_Write_Wizard_Window{No_Window};

namespace {

// The end page when no encoder can be used: the text exists in Greek only.
const QString Write_Set_Up_Quarlen = QStringLiteral("Πρέπει να ρυθμίσετε το/τα QUARLEN");

constexpr int M1 = 1, M2 = 2, M3 = 3, M4 = 4, M5 = 5, M6 = 6, M7 = 7, M8 = 8;

const QString Quarlen_Bold = QStringLiteral("<b>QUARLEN</b>");

QString Write_Red() { return Font_Color_Tag(QStringLiteral("clRed")); }

// With no data module there is no login to ask, so a right is then granted just when MULTI_USER is
// off.
bool Allowed_By_Login(int right) { return dm1 ? dm1->Is_Allowed(right) : !Settings.MULTI_USER; }


}  // namespace

// Numbers count from 1: message 5 takes Write_Messages[4] and the error caption, while 1 to 4 get
// the attention caption. A number outside 1 to 8 gives empty texts.
TWizard_Message Key_Write_Message(int message, int language) {
  if (message < M1 || message > M8) return {};
  return {Text_Of_Language(Write_Messages[message - 1], language),
          Text_Of_Language(message <= M4 ? Write_Attention : Write_Error, language)};
}

TKey_Write_Wizard_Logic::TKey_Write_Wizard_Logic(QObject* parent)
    : QObject(parent), MessageReceiver(this), Is_Allowed(Allowed_By_Login) {
  // Items start enabled because Access_Item_Changed drops ticks on disabled ones; page 111 works
  // out the real state.
  access_enabled_.fill(true);
}

TKey_Write_Wizard_Logic::~TKey_Write_Wizard_Logic() {
  // Cleared if it is still this wizard's own handle, and before that handle is released.
  if (Key_Write_Wizard_Window == handle()) Key_Write_Wizard_Window = No_Window;
  releaseHandle();
}

int TKey_Write_Wizard_Logic::Language() const { return Language_Index; }

void TKey_Write_Wizard_Logic::Changed() const {
  if (View_Changed) View_Changed();
}

// Null for an index outside Writers and for an empty entry. Build_Page relies on this to refuse
// page 2 before Start_Job uses the pointer.
TKey_Writer_Logic* TKey_Write_Wizard_Logic::Writer() const {
  return chosen_writer_ >= 0 && chosen_writer_ < static_cast<int>(Writers.size()) ? Writers[chosen_writer_] : nullptr;
}

// ===== "Layouts.ini"

void TKey_Write_Wizard_Logic::Restore(const QString& ini_path) {
  QSettings file(ini_path, QSettings::IniFormat);
  bool ok = false;
  const int encoder = file.value(QStringLiteral("QUARLEN/SELECT_BOX_ITEM_INDEX"), -1).toInt(&ok);
  remembered_encoder_ = ok ? encoder : -1;
  // The kind later indexes the radio arrays, so a value outside Kind_None to Kind_Count - 1, or
  // one that is not a number, becomes 0. The login's rights are applied to it afterwards, in
  // Prepare_Common.
  const int kind = file.value(QStringLiteral("QUARLEN/SELECT_RADIO_ITEM_INDEX"), 0).toInt(&ok);
  kind_ = ok && kind >= Kind_None && kind < Kind_Count ? kind : 0;
}

void TKey_Write_Wizard_Logic::Save(const QString& ini_path) const {
  QSettings file(ini_path, QSettings::IniFormat);
  file.setValue(QStringLiteral("QUARLEN/SELECT_BOX_ITEM_INDEX"), remembered_encoder_);
  file.setValue(QStringLiteral("QUARLEN/SELECT_RADIO_ITEM_INDEX"), kind_);
}

void TKey_Write_Wizard_Logic::Shown() { Key_Write_Wizard_Window = handle(); }

void TKey_Write_Wizard_Logic::Closed(const QString& ini_path) {
  if (Key_Write_Wizard_Window == handle()) Key_Write_Wizard_Window = No_Window;
  Save(ini_path);
}

// ===== preparation

void TKey_Write_Wizard_Logic::Prepare_Common() {
  // 2, 3. the slot names and the texts of the language
  Name_Slot_Key_Kinds();
  // Cleared for all three modes, so Prepare_Customer has to set it after this call. Prepare_Clone
  // sets clone_mode_ before the call instead, because Apply_Rights reads that flag.
  customer_mode_ = false;
  const int language = Language();
  texts_.caption = Text_Of_Language(Write_Caption, language);
  texts_.clone_check = Text_Of_Language(Write_Clone_Caption, language);
  texts_.persons = Text_Of_Language(Write_Persons, language);
  texts_.access = Access_Word(language) + QStringLiteral(" …");
  for (int kind = 0; kind < Kind_Count; ++kind) texts_.radios[kind] = Key_Kind_Name(kind, language);
  texts_.access_items = Access_Item_Texts(language);
  view_.close_caption = Text_Of_Language(Write_Close, language);
  view_.next_caption = Text_Of_Language(Write_Next, language) + QStringLiteral(" >");
  view_.back_caption = Text_Of_Language(Write_Select_Quarlen, language);
  // 4. the rights, and a remembered kind they exclude
  kind_ = Remembered_Kind_Allowed(kind_, Key_Rights_Of(Is_Allowed));
  Apply_Rights();
  // 5. page 1
  view_.next_shown = true;
  view_.focus = TWizard_Focus::Next;
  // Build_Page replaces these links with those of page 1 when an encoder is configured; otherwise
  // it shows the end page, where Next is hidden.
  back_page_ = 1;
  next_page_ = 199;
  page_ = 1;
  Build_Page();
  // 6.
  remembered_room_ = -1;
  // Drops the room pointers of the last run, so none is used after the rooms may have changed.
  room_list_.clear();
  room_index_ = -1;
  chosen_staff_ = 0;
  key_written_ = false;
  modal_result_ = false;
}

void TKey_Write_Wizard_Logic::Prepare_Plain() {
  clone_mode_ = false;
  clone_check_ = false;
  Prepare_Common();
  chosen_room_ = nullptr;
  view_.persons_enabled = true;
  Apply_Rights();
  Changed();
}

// Room, persons and slot come from the caller, so the kind and room pages are passed over and the
// persons field is locked. A room_aa below 1 means no room, and a slot without a matching kind
// leaves the remembered kind in place. The result fields are zeroed, so closing without a written
// key leaves id 0.
void TKey_Write_Wizard_Logic::Prepare_Customer(int32_t room_aa, int persons, int slot, int32_t arrival_aa) {
  clone_mode_ = false;
  clone_check_ = false;
  Prepare_Common();
  customer_mode_ = true;
  customer_room_aa_ = room_aa;
  given_persons_ = persons;
  given_slot_ = slot;
  arrival_aa_ = arrival_aa;
  result_key_id_ = 0;
  result_access_ = 0;
  view_.persons_enabled = false;
  persons_ = persons;
  Apply_Rights();
  if (Key_Slot_To_Type(slot) >= 0) kind_ = Key_Slot_To_Type(slot);
  chosen_room_ = room_aa < 1 ? nullptr : Get_Room_By_AA(room_aa);
  Changed();
}

// The key id is what page 199 shows, and with the access word and persons it goes into the choices
// of Start_Job. clone_check_ is set as well as clone_mode_, because some steps test just one of
// them. No room is chosen in this mode.
void TKey_Write_Wizard_Logic::Prepare_Clone(int persons, int slot, uint32_t key_id, int32_t access_word) {
  clone_mode_ = true;
  Prepare_Common();
  given_key_id_ = key_id;
  given_access_ = access_word;
  customer_mode_ = false;
  given_persons_ = persons;
  given_slot_ = slot;
  clone_check_ = true;
  Apply_Rights();
  if (Key_Slot_To_Type(slot) >= 0) kind_ = Key_Slot_To_Type(slot);
  chosen_room_ = nullptr;
  view_.persons_enabled = true;
  Changed();
}

void TKey_Write_Wizard_Logic::Finish() {
  room_list_.clear();
  room_index_ = -1;
}

// The enables depend on the login's rights, on either clone flag and on the clone setting, so they
// are worked out again whenever a flag changes.
void TKey_Write_Wizard_Logic::Apply_Rights() {
  enables_ = Kind_Enables(Key_Rights_Of(Is_Allowed), clone_mode_ || clone_check_, Settings.CLONE_ENAB);
}

// ===== the operator

void TKey_Write_Wizard_Logic::Encoder_Line_Chosen(int index) { encoder_index_ = index; }

// Fill_Room_List also calls this for the line it preselects. A room entry offers its own number of
// persons: ATOMA 3 gives 3, and ATOMA 0 gives 2. Other entries, and an index outside the list,
// leave persons_ as it was.
void TKey_Write_Wizard_Logic::Room_Line_Chosen(int index) {
  room_index_ = index;
  const TRoom* room = index >= 0 && index < room_list_.size() ? room_list_[index] : nullptr;
  if (room && room->XPORT_TYPE == XPORT_ROOM) persons_ = room->ATOMA == 0 ? 2 : room->ATOMA;
  Redraw_Clone_Marker();
  Changed();
}

void TKey_Write_Wizard_Logic::Kind_Radio_Click(int kind) {
  if (kind < 0 || kind >= Kind_Count) return;
  kind_ = kind;
  Changed();
}

// Turning cloning on can replace the chosen kind. The enables are refreshed first because the
// focus moves to the radio of the new kind just when that radio is enabled and on screen.
void TKey_Write_Wizard_Logic::Clone_Check_Changed(bool ticked) {
  clone_check_ = ticked;
  Apply_Rights();
  if (clone_mode_ || clone_check_) {
    const int kind = Kind_When_Cloning_Starts(kind_);
    if (kind != kind_) {
      kind_ = kind;
      if (enables_.radio[kind_] && view_.radios) view_.focus = TWizard_Focus::Kind_Radio;
    }
  }
  Redraw_Clone_Marker();
  Changed();
}

// A picture without a kind, or with a kind whose radio is disabled, is ignored, so the pictures
// offer no more than the radios do.
void TKey_Write_Wizard_Logic::Key_Picture_Click(int picture) {
  const int kind = Kind_Of_Slot_Picture(picture);
  if (kind < 0 || !enables_.radio[kind]) return;
  kind_ = kind;
  if (enables_.clone_check && clone_check_ && room_index_ >= 0 && room_index_ < room_list_.size())
    Redraw_Clone_Marker();
  Changed();
}

void TKey_Write_Wizard_Logic::Persons_Changed(int persons) { persons_ = persons; }

// Ticks on disabled or unknown items are dropped, so access_ticked_ keeps the values page 111 gave
// them.
void TKey_Write_Wizard_Logic::Access_Item_Changed(int item, bool ticked) {
  if (item >= 0 && item < Access_Item_Count && access_enabled_[item]) access_ticked_[item] = ticked;
}

// While page 2 waits for the writer, close_enabled is false and the window stays open until a
// report enables it again.
bool TKey_Write_Wizard_Logic::Can_Close(bool application_terminating) const {
  return application_terminating || (view_.close_shown && view_.close_enabled);
}

std::array<int, 7> TKey_Write_Wizard_Logic::Slot_Pictures() const {
  const TRoom* room = room_index_ >= 0 && room_index_ < room_list_.size() ? room_list_[room_index_] : nullptr;
  // The namespace is spelled out because this member hides the free function of the same name.
  // Without a selected line the room passed is null.
  return keycards::Slot_Pictures(room);
}

bool TKey_Write_Wizard_Logic::Clone_Marker_Shown() const { return clone_mode_ || clone_check_; }

void TKey_Write_Wizard_Logic::Redraw_Clone_Marker() {
  const TRoom* room = room_index_ >= 0 && room_index_ < room_list_.size() ? room_list_[room_index_] : nullptr;
  // Without a selected room the marker is picture 2.
  clone_marker_ = room ? Clone_Marker_Picture(room, kind_) : 2;
}

// ===== the lists

void TKey_Write_Wizard_Logic::Fill_Encoder_List() {
  encoder_lines_ = Write_Encoder_Lines(Writers);
  encoder_index_ = Encoder_Selection(static_cast<int>(encoder_lines_.size()), remembered_encoder_, encoder_index_);
  // No writer counts as chosen until Next_Click confirms a line, or Build_Page takes the single
  // one.
  chosen_writer_ = -1;
}

// The list depends on kind_, so page 150 fills it on each build. Going through Room_Line_Chosen
// makes a preselected line act like a clicked one, including its number of persons.
void TKey_Write_Wizard_Logic::Fill_Room_List() {
  room_list_ = Wizard_Room_List(kind_);
  room_index_ = Room_Selection(static_cast<int>(room_list_.size()), remembered_room_, room_index_);
  Room_Line_Chosen(room_index_);
}

QString TKey_Write_Wizard_Logic::Encoder_Text() const {
  return encoder_index_ >= 0 && encoder_index_ < encoder_lines_.size() ? encoder_lines_[encoder_index_].text
                                                                        : QString();
}

QString TKey_Write_Wizard_Logic::Kind_Line() const {
  return Encoder_Text() + QStringLiteral("\r") + Key_Kind_Name(kind_, Language());
}

// ===== pages

void TKey_Write_Wizard_Logic::Hide_Page_Controls() {
  // Labels, captions and the Close and Next buttons are left out on purpose: they keep their last
  // values until a page or a report sets them.
  view_.bar = view_.select_box = view_.room_box = view_.slot_pictures = view_.radios = view_.check_list =
      view_.persons = view_.label3_shown = view_.back_shown = view_.summary_shown = false;
}

void TKey_Write_Wizard_Logic::End_Page() {
  // With Next hidden, closing is all that is left. page_ stays at the 1 or 2 that could not be
  // built.
  Hide_Page_Controls();
  view_.next_shown = false;
  view_.close_shown = view_.close_enabled = true;
  view_.close_caption = Text_Of_Language(Write_Close, Language());
  view_.label1 = Write_Set_Up_Quarlen;
  view_.label1_place = TLabel1_Place::Page;
  view_.focus = TWizard_Focus::Close;
}

// Adds the red text below whatever label1 shows, so the last prompt stays readable. Next returns
// to the insert-key page 199 rather than straight to 2, so the card can be put in again with the
// choices kept; Back leads to the kind page.
void TKey_Write_Wizard_Logic::Next_Failed_Page(const QString& text) {
  const int language = Language();
  view_.label1 += QStringLiteral("<br><br>") + Write_Red() + text;
  view_.close_enabled = true;
  view_.next_shown = view_.next_enabled = true;
  view_.next_caption = Text_Of_Language(Write_Repeat, language);
  view_.focus = TWizard_Focus::Next;
  view_.back_shown = true;
  view_.back_caption = Text_Of_Language(Write_Back, language);
  back_page_ = 100;
  next_page_ = 199;
}

void TKey_Write_Wizard_Logic::Build_Page() {
  const int language = Language();
  int page = page_;
  // With one encoder or none this page is passed over, and page takes the number Next would have
  // led to: 111 for a customer, 199 for a clone, else 100.
  if (page == 10) {
    Fill_Encoder_List();
    if (encoder_lines_.size() <= 1) {
      chosen_writer_ = encoder_lines_.isEmpty() ? -1 : encoder_lines_.first().writer;
      page = customer_mode_ ? 111 : clone_mode_ ? 199 : 100;
    }
  }
  bool configured = false;
  for (TKey_Writer_Logic* writer : Writers)
    if (writer && writer->Encoder().Configured()) configured = true;
  // Page 1 needs at least one configured encoder and page 2 a chosen writer. The second test also
  // covers the line below and Start_Job, which use Writer() without testing it for null.
  if ((page == 1 && !configured) || (page == 2 && !Writer())) {
    page_ = view_.page = page;
    End_Page();
    Changed();
    return;
  }
  // A failed encoder check turns page 2 into page 21 before any job is started; label1 still holds
  // the previous page's text, and the failure is added to it.
  if (page == 2 && Writer()->Check_Encoder() != 0) page = 21;
  page_ = view_.page = page;
  Hide_Page_Controls();
  view_.label1_place = TLabel1_Place::Page;
  const QString back = Text_Of_Language(Write_Back, language);
  switch (page) {
    case 1:
      view_.label1 = Text_Of_Language(Write_Welcome, language);
      view_.label2.clear();
      view_.label5.clear();
      view_.close_enabled = view_.next_enabled = view_.next_shown = true;
      view_.focus = TWizard_Focus::Next;
      back_page_ = 1;
      next_page_ = 10;
      break;
    case 10:
      view_.label1 = Write_With_Argument(Text_Of_Language(Write_Select_Device, language), Quarlen_Bold);
      view_.label5.clear();
      view_.select_box = true;
      view_.focus = TWizard_Focus::Select_Box;
      view_.close_enabled = view_.next_enabled = true;
      back_page_ = 1;
      next_page_ = customer_mode_ ? 111 : clone_mode_ ? 199 : 100;
      break;
    case 100:
      view_.label2 = Encoder_Text();
      view_.label1 = QStringLiteral("<b><u>") + Text_Of_Language(Write_What_Kind, language) + QStringLiteral("</u></b>");
      view_.label5.clear();
      view_.radios = true;
      view_.close_enabled = view_.next_enabled = true;
      view_.back_caption = Text_Of_Language(Write_Select_Quarlen, language);
      view_.back_shown = encoder_lines_.size() > 1;
      // The sign is tested first because kind_ indexes the radio array. A kind that is not enabled
      // falls back to Kind_None, which Next_Click refuses with message 2, so the operator has to
      // pick one.
      if (kind_ >= 0 && enables_.radio[kind_]) {
        view_.focus = TWizard_Focus::Kind_Radio;
      } else {
        kind_ = Kind_None;
        view_.focus = TWizard_Focus::Next;
      }
      back_page_ = 10;
      next_page_ = 199;
      break;
    case 150:
      Fill_Room_List();
      view_.label2 = Kind_Line();
      view_.label1 = QStringLiteral("<b><u>") +
                     Text_Of_Language(kind_ == Kind_Shop ? Write_For_Device : Write_For_Room, language) +
                     QStringLiteral("</u></b>");
      view_.room_box = view_.slot_pictures = true;
      if (kind_ != Kind_Shop) {
        view_.persons = true;
        view_.persons_enabled = !(clone_mode_ || clone_check_);
      }
      view_.focus = TWizard_Focus::Room_Box;
      view_.close_enabled = view_.next_enabled = true;
      view_.back_shown = true;
      view_.back_caption = back;
      back_page_ = 100;
      // New keys go on to the facilities page. Copies pass over it to 199, except those for a shop
      // device.
      if (!(clone_mode_ || clone_check_))
        next_page_ = 111;
      else
        next_page_ = kind_ == Kind_Shop ? 111 : 199;
      break;
    case 111:
      view_.label2 = Kind_Line();
      view_.label1 = QStringLiteral("<b><u>") + Text_Of_Language(Write_Facilities, language) + QStringLiteral("</u></b>");
      view_.check_list = true;
      // The ticks return to the defaults on each build, so leaving this page and coming back loses
      // the operator's changes. The enables are worked out from the new ticks and have to come
      // second.
      access_ticked_ = Default_Access(kind_, Settings.DEF_PROSBA);
      access_enabled_ = Access_Enables(kind_, access_ticked_);
      view_.focus = TWizard_Focus::Check_List;
      view_.close_enabled = view_.next_enabled = true;
      view_.back_shown = true;
      view_.back_caption = back;
      // Customer and clone runs did not come through the kind and room pages, so Back returns them
      // to the encoder list. Otherwise it leads to 150 for kinds that need a room or device and to
      // 100 for the rest.
      if (customer_mode_ || clone_mode_)
        back_page_ = 10;
      else
        back_page_ = Is_Customer_Kind(kind_) || kind_ == Kind_Shop ? 150 : 100;
      next_page_ = 199;
      break;
    case 199: {
      QString line = Kind_Line();
      // The kind is tested along with the room, because chosen_room_ stays set when the operator
      // goes back and picks a kind without a room.
      if (Is_Customer_Kind(kind_) && chosen_room_)
        line += QStringLiteral(" [") + Get_Room_Number_Str(chosen_room_) + QLatin1Char(']');
      else if (kind_ == Kind_Shop && chosen_room_)
        line += QStringLiteral(" [") + Get_Room_Number_Str(chosen_room_) + QStringLiteral("] ") + Settings.S_Names[5];
      view_.label2 = line;
      view_.label5 = clone_mode_ ? QString::number(given_key_id_) : QString();
      view_.label1 = Write_With_Argument(Text_Of_Language(Write_Insert_Key, language), Quarlen_Bold);
      view_.close_enabled = true;
      view_.next_shown = view_.next_enabled = true;
      view_.next_caption = Text_Of_Language(Write_Next, language);
      view_.focus = TWizard_Focus::Next;
      view_.back_shown = !clone_mode_;
      view_.back_caption = back;
      // With a single encoder page 10 is passed over at once, so Back then lands on 100, or on 111
      // for a customer.
      back_page_ = 10;
      next_page_ = 2;
      break;
    }
    case 2:
      view_.label1 = Text_Of_Language(Write_Waiting, language) + Quarlen_Bold;
      view_.close_enabled = view_.next_enabled = false;
      back_page_ = 21;
      // Used after a finished job, when Next starts another key from the kind page. The links are
      // set before Start_Job, which replaces them when the job cannot start.
      next_page_ = 100;
      Start_Job();
      break;
    case 21:
      Next_Failed_Page(Write_With_Argument(Text_Of_Language(Write_No_Response, language), Quarlen_Bold));
      break;
    case 31: Next_Failed_Page(Text_Of_Language(Write_Failed, language)); break;
    case 32: Next_Failed_Page(Text_Of_Language(Write_Busy, language)); break;
    default: break;
  }
  Changed();
}

void TKey_Write_Wizard_Logic::Start_Job() {
  TKey_Writer_Logic* writer = Writer();
  // A busy writer gets no job. page_ stays 2 under the failure text, and Next leads to 199 for
  // another try.
  if (writer->Is_Busy()) {
    Hide_Page_Controls();
    Next_Failed_Page(Text_Of_Language(Write_Busy, Language()));
    return;
  }
  TJob_Choices choices;
  choices.clone_mode = clone_mode_;
  choices.customer_mode = customer_mode_;
  choices.clone_check = clone_check_;
  choices.kind = kind_;
  choices.room = chosen_room_;
  choices.given_access = given_access_;
  choices.given_persons = given_persons_;
  choices.given_key_id = given_key_id_;
  choices.persons_edit = persons_;
  choices.ticked = access_ticked_;
  // The writer gets the room as number and letter, both 0 without a room; the pointer goes to the
  // Job_ helpers through choices.
  const int32_t number = chosen_room_ ? chosen_room_->ROOM_NAME : 0;
  const char letter = chosen_room_ ? chosen_room_->RLETTER : 0;
  const bool started = writer->Start(handle(), Caller_Write_Wizard, number, letter, chosen_staff_, kind_,
                                     Job_Access_Word(choices), Job_Persons(choices), clone_mode_ || clone_check_,
                                     Job_Copy_Key_Id(choices), customer_mode_, arrival_aa_);
  if (started) {
    writer->Begin_Next_Key();
  } else {
    // A refused job frees Close and points Next at page 31, which opens once a report in
    // STATE_IDLE has enabled the button.
    view_.close_enabled = true;
    next_page_ = 31;
  }
}

// ===== Next and Back

void TKey_Write_Wizard_Logic::Show_Message(int message) const {
  const TWizard_Message m = Key_Write_Message(message, Language());
  Message_Box().Show_Message(m.text, m.caption, Msg_Icon_Info);
}

// Decides whether the selected room may get the key and tells the operator when it may not.
// remembered_room_ and chosen_room_ are set before the checks, so they name a refused room too
// until another is picked.
bool TKey_Write_Wizard_Logic::Check_Room_Page() {
  const bool shop = kind_ == Kind_Shop;
  if (room_index_ < 0 || room_index_ >= room_list_.size()) {
    Show_Message(shop ? M3 : M4);
    return false;
  }
  remembered_room_ = room_index_;
  chosen_room_ = room_list_[room_index_];
  const int slot = Copy_Slot_Of_Kind(kind_);
  const TKeySlot& s = chosen_room_->Slot(slot);
  // A copy needs something to copy: a slot with key id 0 is refused, and so is one marked LOCAL.
  // The sharing and PMS checks below do not apply to copies.
  if (clone_check_) {
    if (s.KEY == 0 || s.LOCAL) {
      Show_Message(M5);
      view_.focus = TWizard_Focus::Room_Box;
      Changed();
      return false;
    }
    return true;
  }
  // With both settings on, the reserved slot is refused when its key belongs to a guest in the
  // room, while the other slots and shop devices are refused whenever the room is PMS_ENABLED.
  // With either off, just the shared-list check remains.
  const bool fias_keys = Settings.PROT_SYNC && Settings.FIAS_CKEYS;
  if (!shop && s.SHARE_LIST) {
    Show_Message(M6);
    return false;
  }
  if (!shop && slot == Reserved_Key_Slot) {
    if (fias_keys && Room_Guests_Have_Key(chosen_room_, s.KEY)) {
      Show_Message(M7);
      view_.focus = TWizard_Focus::Room_Box;
      Changed();
      return false;
    }
  } else if (fias_keys && chosen_room_->PMS_ENABLED) {
    Show_Message(M8);
    view_.focus = TWizard_Focus::Room_Box;
    Changed();
    return false;
  }
  return true;
}

void TKey_Write_Wizard_Logic::Next_Click() {
  if (modal_result_) return;
  const int page = page_;
  if (page == 10 && (next_page_ == 100 || next_page_ == 111 || next_page_ == 199)) {
    if (encoder_index_ < 0 || encoder_index_ >= encoder_lines_.size()) {
      chosen_writer_ = -1;
      Show_Message(M1);
      return;
    }
    // The list position is kept for the next opening; the writer's index into Writers comes from
    // the line itself.
    remembered_encoder_ = encoder_index_;
    chosen_writer_ = encoder_lines_[encoder_index_].writer;
    if (!Writer()) {
      Show_Message(M1);
      return;
    }
  } else if (page == 100 && next_page_ == 199) {
    if (kind_ == Kind_None) {
      Show_Message(M2);
      return;
    }
    // Page 100 is built with 199 as its next page, and the real one is found here from the kind:
    // staff kinds ask Pick_Staff and go on to 111. After a finished key next_page_ is 100, so this
    // branch is passed over and the kind page is built anew.
    const int after = Page_After_Kind(kind_);
    if (after == Staff_Picker_Page) {
      int32_t staff_id = chosen_staff_;
      // No picker, a cancelled one, an id of 0 or less, and an id that Find_Staff does not know
      // all stay on page 100 with chosen_staff_ unchanged.
      if (!Pick_Staff || !Pick_Staff(staff_id, Staff_Filter_Of_Kind(kind_)) || staff_id <= 0 || !Find_Staff(staff_id))
        return;
      chosen_staff_ = staff_id;
      next_page_ = 111;
    } else {
      next_page_ = after;
    }
  } else if (page == 150 && (Is_Customer_Kind(kind_) || kind_ == Kind_Shop) && !clone_mode_) {
    if (!Check_Room_Page()) return;
  }
  // Last check before the insert-key page, which Repeat on a failure page reaches without the room
  // page. Customer and clone runs are exempt from the guest-room test because they may have no
  // room.
  if (next_page_ == 199) {
    if (Is_Customer_Kind(kind_) && !clone_mode_ && !customer_mode_ && !chosen_room_) {
      Show_Message(M4);
      return;
    }
    if (kind_ == Kind_Shop && !chosen_room_) {
      Show_Message(M3);
      return;
    }
  }
  page_ = next_page_;
  Build_Page();
}

void TKey_Write_Wizard_Logic::Back_Click() {
  if (modal_result_) return;
  page_ = back_page_;
  Build_Page();
}

// ===== the writer's reports

intptr_t TKey_Write_Wizard_Logic::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_WRITE_KEY_ERROR: Write_Report(wParam, static_cast<int>(lParam)); break;
    case WM_WRITE_KEY_PROGRESS:
      // The message carries the bar's length with 1 and its position with 2. The length has to
      // come first, since it also shows the bar and sets it back to 0.
      if (wParam == 1) {
        view_.bar_position = 0;
        view_.bar_max = static_cast<int>(lParam);
        view_.bar = true;
      } else if (wParam == 2) {
        view_.bar_position = static_cast<int>(lParam);
      }
      Changed();
      break;
    case WM_WRITE_KEY_NUMBER:
      // 16: the new card serial, shown for the kinds that take it as their key id.
      if (wParam == 16 && Takes_Key_Id(kind_)) {
        view_.label5 = QString::number(static_cast<int32_t>(lParam));
        Changed();
      }
      break;
    default: break;
  }
  return 0;
}

void TKey_Write_Wizard_Logic::Write_Report(uintptr_t state, int code) {
  const int language = Language();
  // The code is handled first and the idle state after the switch, so a refusal in STATE_IDLE can
  // replace label1 and leaves both buttons enabled.
  switch (code) {
    case KR_Room_Timeout:
      // The error goes to label3, so the text in label1 stays on screen with it.
      view_.bar = false;
      view_.label3 = Write_With_Argument(Text_Of_Language(Write_Room_Error, language),
                                   Text_Of_Language(kind_ == Kind_Shop ? Write_Device_Word : Write_Room_Word, language));
      view_.label3_shown = true;
      view_.next_enabled = true;
      break;
    case KR_No_Echo:
      page_ = 21;
      Build_Page();
      break;
    case KR_No_Confirmation:
    case KR_Lost_Between_Keys:
    case KR_Write_Failed:
    case KR_Shared_Slot:
      page_ = 31;
      Build_Page();
      break;
    case KR_Busy:
      page_ = 32;
      Build_Page();
      break;
    case KR_All_Written: {
      // Customer and clone runs end with this key, so just Close is left; a plain run offers the
      // next key.
      if (customer_mode_ || clone_mode_) {
        view_.next_enabled = view_.next_shown = false;
        view_.focus = TWizard_Focus::Close;
      } else {
        view_.next_shown = view_.next_enabled = true;
        view_.focus = TWizard_Focus::Next;
      }
      view_.close_enabled = true;
      view_.bar = false;
      if (TKey_Writer_Logic* writer = Writer()) {
        // The results are taken from the writer, and a key id of 0 counts as no key written.
        result_key_id_ = writer->Key_Id();
        result_access_ = Packet_Access_Bits(writer->Packet());
        key_written_ = result_key_id_ != 0;
      }
      // Set without Build_Page, so the written key's summary stays on screen until Next builds the
      // kind page. The return passes over the idle block, which would enable Next again for
      // customer and clone runs.
      page_ = 100;
      Changed();
      return;
    }
    case KR_Frame_Sent:
      // Clears the last step's controls and locks both buttons until a later report.
      Hide_Page_Controls();
      view_.label1_place = TLabel1_Place::Person_Top;
      view_.label1 = Text_Of_Language(Write_Waiting, language) + Quarlen_Bold;
      view_.close_caption = Text_Of_Language(Write_Close, language);
      view_.close_enabled = view_.next_enabled = false;
      break;
    case KR_Key_Stored:
      if (TKey_Writer_Logic* writer = Writer()) {
        TWritten_Key_Context context;
        context.mode = clone_mode_ ? TWrite_Mode::Clone : customer_mode_ ? TWrite_Mode::Customer : TWrite_Mode::Plain;
        context.slot = given_slot_;
        context.room = chosen_room_;
        context.clone_check = clone_check_;
        view_.summary = Written_Key_Summary(writer->Packet(), context, language, Main_Window_Flags().Debug_Panel_Shown());
        // Appended rather than assigned, so the heading stays above the key's data.
        view_.label1 += view_.summary.markup;
        view_.summary_shown = true;
        // A negative marker means the summary has none to set, and the present picture stays.
        if (view_.summary.clone_marker >= 0) clone_marker_ = view_.summary.clone_marker;
      }
      break;
    case KR_Rooms_Begun:
      // Replaces label1 and hides the summary, so a KR_Key_Stored report has to come after this
      // one for its summary to stay visible.
      Hide_Page_Controls();
      view_.label1_place = TLabel1_Place::Below_Person;
      view_.label1 = Text_Of_Language(Write_Complete, language) + QStringLiteral("<br>");
      if (Main_Window_Flags().Debug_Panel_Shown())
        view_.label1 = Text_Of_Language(Write_Complete, language) +
                       Write_With_Argument(Text_Of_Language(Write_Key_Data, language), Quarlen_Bold) + QStringLiteral("<br>");
      view_.close_caption = Text_Of_Language(Write_Close, language);
      view_.close_enabled = true;
      view_.next_caption = Text_Of_Language(Write_New, language) + QStringLiteral(" >");
      view_.next_enabled = !customer_mode_ && !clone_mode_;
      view_.back_caption = QStringLiteral("< ") + Text_Of_Language(Write_New, language);
      view_.back_shown = false;
      view_.focus = view_.next_enabled ? TWizard_Focus::Next : TWizard_Focus::Close;
      break;
    default: break;
  }
  if (state == STATE_IDLE) {
    // Used by the two room messages: room 101 gives "(101) ", and no room gives an empty text.
    const QString room = chosen_room_ ? QStringLiteral("(") + Get_Room_Number_Str(chosen_room_) + QStringLiteral(") ")
                                      : QString();
    switch (code) {
      case KR_No_Encoder: view_.label1 = Text_Of_Language(Write_Not_Found, language); break;
      case KR_Encoder_Offline:
      case KR_Not_Configured: view_.label1 = Text_Of_Language(Write_Not_Alive, language); break;
      case KR_Wrong_Room: view_.label1 = Write_With_Argument(Text_Of_Language(Write_Room_Not_Found, language), room); break;
      case KR_Room_Offline: view_.label1 = Write_With_Argument(Text_Of_Language(Write_Room_Offline, language), room); break;
      default: break;
    }
    // An idle report other than KR_Accepted leaves nothing to wait for, so both buttons come back
    // and the bar goes.
    if (code != KR_Accepted) {
      view_.close_enabled = view_.next_enabled = true;
      view_.bar = false;
    }
  }
  Changed();
}

}  // namespace zento::keycards
