/*
 * Walks an operator through reading one key card, as numbered pages held in view_ for a window to
 * draw. Next_Click and Back_Click move page_ along next_page_ and back_page_, and Build_Page fills
 * the view for the new page and sets both links again. Building page 2 sends the read command and
 * starts the timer; from then on handleMessage and Timer_Tick pick the page. request_ carries the
 * command out and later holds the card's bytes, which page 4 turns into a summary. The writer
 * stays reserved until the card frame, a failure page or Closed releases it.
 */
#include "keycards/form_key_read_logic.h"

#include <QSettings>

#include "core/events/language.h"
#include "core/language.h"
#include "core/routines/text_routines.h"
#include "core/services/main_window_flags.h"
#include "database/services/message_box.h"
#include "keycards/key_card_fill.h"
#include "keycards/key_writer_logic.h"
#include "platform/message_ids.h"

namespace zento::keycards {

std::atomic<WindowHandle> Key_Read_Wizard_Window{No_Window};

namespace {

// Each triple holds the English, Greek and German text, in that order.
const TLang_Triple Read_Welcome{
    "<b>QUARLEN</b> is ready to read a key<br><br>Press the [<font color=\"clBlue\"><b>Next<font "
    "color=\"clBlack\"></b>] button to continue.<br><br>Press [<font color=\"clBlue\"><b>Close<font "
    "color=\"clBlack\"></b>] to cancel the process.",
    "Πρόκειται να γίνει ανάγνωση κλειδιού<br>από το <b>QUARLEN</b><br><br>Πατήστε το κουμπί [<font "
    "color=\"clBlue\"><b>Συνέχεια<font color=\"clBlack\"></b>] για να συνεχίσετε.<br><br>Πατήστε [<font "
    "color=\"clBlue\"><b>Κλείσιμο<font color=\"clBlack\"></b>] για ακύρωση της διαδικασίας.",
    "<b>QUARLEN</b> ist bereit,<br>einen Schluessel lesen<br><br>Druecke [<font color=\"clBlue\"><b>Weiter<font "
    "color=\"clBlack\"></b>] zum fortfahren<br><br>Druecke [<font color=\"clBlue\"><b>Schliessen<font "
    "color=\"clBlack\"></b>] um den Prozess zu stoppen"};
const TLang_Triple Read_Select_Device{"Select <b>QUARLEN</b> device", "Επιλέξτε συσκευή <b>QUARLEN</b>",
                                      "Geraet auswaehlen <b>QUARLEN</b>"};
// Ends in a blank because the bold device name is appended straight after it; Read_Key_Data does
// the same.
const TLang_Triple Read_Waiting{"Waiting answer from ", "Αναμένεται απάντηση από το ", "Warte auf Antwort von "};
const TLang_Triple Read_Key_Data{"Key data in ", "Στοιχεία κλειδιού που βρίσκεται στο ", "Daten vom Schluessel "};
const TLang_Triple Read_No_Response{"<b>QUARLEN</b> does not respond …", "Το <b>QUARLEN</b> δεν ανταποκρίνεται …",
                                    "<b>QUARLEN</b> reagiert nicht …"};
const TLang_Triple Read_No_Card{"No key or not a valid key …", "Απουσία ή μη έγκυρο κλειδί …",
                                "Abwesenheit oder ungueltiger Schluessel …"};
const TLang_Triple Read_Busy{"QUARLEN is BUSY", "Η συσκευή QUARLEN ήδη χρησιμοποιείται", "QUARLEN ist beschaeftigt"};
const TLang_Triple Read_Next{"Next", "Συνέχεια", "Weiter"};
const TLang_Triple Read_Repeat{"Repeat", "Επανάληψη", "Weiderholen"};
const TLang_Triple Read_Close{"Close", "Κλείσιμο", "Schliessen"};
const TLang_Triple Read_Back{"< Select another QUARLEN", "< Επιλογή άλλου QUARLEN", "< Auswahl anderen QUARLEN"};
const TLang_Triple Read_Caption{"QUARLEN read key", "Ανάγνωση κλειδιού από QUARLEN",
                                "Schluessel lesen vomn einem QUARLEN"};
const TLang_Triple Read_Access{"Access", "Πρόσβαση", "Zugang"};

const QString Read_Quarlen_Bold = QStringLiteral("<b>QUARLEN</b>");

}  // namespace

TKey_Read_Wizard_Logic::TKey_Read_Wizard_Logic(QObject* parent)
    : QObject(parent), MessageReceiver(this), Arrival_Lookup(Data_Module_Arrival_Lookup()) {
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, [this] { Timer_Tick(); });
}

TKey_Read_Wizard_Logic::~TKey_Read_Wizard_Logic() {
  timer_.stop();
  // Withdraws the handle if it is still this object's, so another wizard that has published its
  // own since is left alone. This comes before releaseHandle, so the published value does not
  // outlive the handle.
  if (Key_Read_Wizard_Window == handle()) Key_Read_Wizard_Window = No_Window;
  releaseHandle();
}

int TKey_Read_Wizard_Logic::Language() const { return Language_Index; }

void TKey_Read_Wizard_Logic::Changed() const {
  if (View_Changed) View_Changed();
}

// Null both for an index outside Writers, such as the -1 of no choice, and for an empty entry, so
// callers need one test.
TKey_Writer_Logic* TKey_Read_Wizard_Logic::Writer() const {
  return chosen_writer_ >= 0 && chosen_writer_ < static_cast<int>(Writers.size()) ? Writers[chosen_writer_] : nullptr;
}

// A missing value and one that is not a number both end as -1, no earlier choice. No upper limit
// is checked here, because the encoder list is not read until page 10, where Encoder_Selection
// gets this value together with the list's size.
void TKey_Read_Wizard_Logic::Restore(const QString& ini_path) {
  QSettings file(ini_path, QSettings::IniFormat);
  bool ok = false;
  const int encoder = file.value(QStringLiteral("QUARLEN/SELECT_BOX_ITEM_INDEX"), -1).toInt(&ok);
  remembered_encoder_ = ok ? encoder : -1;
}

void TKey_Read_Wizard_Logic::Save(const QString& ini_path) const {
  QSettings file(ini_path, QSettings::IniFormat);
  file.setValue(QStringLiteral("QUARLEN/SELECT_BOX_ITEM_INDEX"), remembered_encoder_);
}

// Resets the wizard for a new entry but keeps the remembered encoder. The texts are fetched again
// each time, so a changed language shows at the next opening. modal_result_ has to go back to
// false, or Next_Click and Back_Click would stay blocked.
void TKey_Read_Wizard_Logic::Prepare() {
  const int language = Language();
  view_.close_caption = Text_Of_Language(Read_Close, language);
  view_.next_caption = Text_Of_Language(Read_Next, language) + QStringLiteral(" >");
  view_.access_text = Text_Of_Language(Read_Access, language) + QStringLiteral(" …");
  view_.back_caption = Text_Of_Language(Read_Back, language);
  view_.caption = Text_Of_Language(Read_Caption, language);
  view_.label5.clear();
  view_.focus = TWizard_Focus::Next;
  request_.Clear();
  modal_result_ = false;
  back_page_ = 1;
  next_page_ = 2;
  page_ = 1;
  Build_Page();
}

void TKey_Read_Wizard_Logic::Shown() { Key_Read_Wizard_Window = handle(); }

// Stopping the timer first makes handleMessage ignore a late frame. The writer is then released
// while chosen_writer_ still names it, so it does not stay reserved for a closed window.
void TKey_Read_Wizard_Logic::Closed(const QString& ini_path) {
  Stop_Timer();
  Release_Writer();
  if (Key_Read_Wizard_Window == handle()) Key_Read_Wizard_Window = No_Window;
  Save(ini_path);
}

void TKey_Read_Wizard_Logic::Release_Writer() {
  if (TKey_Writer_Logic* writer = Writer()) writer->Release_Read(handle());
}

// close_enabled is false while pages 2 and 3 await an answer, so the window stays open until a
// frame or the timer ends the wait.
bool TKey_Read_Wizard_Logic::Can_Close(bool application_terminating) const {
  return application_terminating || view_.close_enabled;
}

void TKey_Read_Wizard_Logic::Encoder_Line_Chosen(int index) { encoder_index_ = index; }

// ===== pages

void TKey_Read_Wizard_Logic::Hide_Page_Controls() {
  view_.bar = view_.select_box = view_.summary_shown = view_.back_shown = false;
}

// Shared by pages 21 and 31 and by a send that cannot start. The red text is appended, so the
// waiting line stays above it. Next repeats the read on the same writer, and Back is offered when
// there is more than one encoder to choose from.
void TKey_Read_Wizard_Logic::Failed_Page(const QString& text) {
  view_.label1 += QStringLiteral("<br><br>") + Font_Color_Tag(QStringLiteral("clRed")) + text;
  view_.close_enabled = view_.next_enabled = true;
  view_.next_caption = Text_Of_Language(Read_Repeat, Language());
  view_.focus = TWizard_Focus::Next;
  view_.back_shown = encoder_lines_.size() > 1;
  back_page_ = 10;
  next_page_ = 2;
}

void TKey_Read_Wizard_Logic::Build_Page() {
  const int language = Language();
  // Stopped before anything else, so no tick or frame meant for the previous page acts on the new
  // one; pages 2 and 3 start it again.
  Stop_Timer();
  Hide_Page_Controls();
  int page = page_;
  // The list is read afresh on each visit. With one encoder there is nothing to choose, so the
  // read starts at once; with none, chosen_writer_ stays -1 and page 2 ends in the no-response
  // text.
  if (page == 10) {
    encoder_lines_ = Read_Encoder_Lines(Writers);
    encoder_index_ = Encoder_Selection(static_cast<int>(encoder_lines_.size()), remembered_encoder_, encoder_index_);
    chosen_writer_ = -1;
    if (encoder_lines_.size() <= 1) {
      chosen_writer_ = encoder_lines_.isEmpty() ? -1 : encoder_lines_.first().writer;
      page = 2;
    }
  }
  page_ = view_.page = page;
  switch (page) {
    case 1:
      view_.label1 = Text_Of_Language(Read_Welcome, language);
      view_.close_enabled = view_.next_enabled = true;
      view_.next_caption = Text_Of_Language(Read_Next, language);
      view_.focus = TWizard_Focus::Next;
      back_page_ = 1;
      next_page_ = 10;
      break;
    case 10:
      view_.label1 = Text_Of_Language(Read_Select_Device, language);
      view_.select_box = true;
      view_.focus = TWizard_Focus::Select_Box;
      view_.close_enabled = view_.next_enabled = true;
      view_.next_caption = Text_Of_Language(Read_Next, language);
      back_page_ = 1;
      next_page_ = 2;
      break;
    case 2:
      view_.label1 = Text_Of_Language(Read_Waiting, language) + Read_Quarlen_Bold;
      view_.close_enabled = view_.next_enabled = false;
      view_.bar_position = 0;
      view_.bar_max = 8;
      view_.bar = true;
      // Both links are set before the send, because a send that fails replaces them with those of
      // the failure page.
      back_page_ = 21;
      next_page_ = 3;
      Send_Read_Command();
      break;
    case 3:
      view_.label1 = Text_Of_Language(Read_Waiting, language) + Read_Quarlen_Bold;
      view_.close_enabled = view_.next_enabled = false;
      view_.bar_position = 0;
      view_.bar_max = 100;
      view_.bar = true;
      // The echo has come, and the count starts again from 0: about ten seconds for the card
      // before page 31.
      back_page_ = 31;
      next_page_ = 4;
      Start_Timer();
      break;
    case 4:
      // request_ no longer holds the command here; handleMessage has copied the card's bytes into
      // it.
      view_.summary = Read_Key_Summary(request_, language, Main_Window_Flags().Debug_Panel_Shown(), Arrival_Lookup);
      view_.label1 = Text_Of_Language(Read_Key_Data, language) + Read_Quarlen_Bold + QStringLiteral("\r") +
                     view_.summary.markup;
      if (!view_.summary.key_id_text.isEmpty()) view_.label5 = view_.summary.key_id_text;
      view_.summary_shown = true;
      view_.close_enabled = view_.next_enabled = true;
      view_.next_caption = Text_Of_Language(Read_Repeat, language);
      view_.focus = TWizard_Focus::Next;
      view_.back_shown = encoder_lines_.size() > 1;
      back_page_ = 10;
      next_page_ = 2;
      break;
    case 21:
      Failed_Page(Text_Of_Language(Read_No_Response, language));
      // Ends the reservation made for the failed read; Repeat goes through page 2 and reserves the
      // writer again.
      Release_Writer();
      break;
    case 31:
      Failed_Page(Text_Of_Language(Read_No_Card, language));
      Release_Writer();
      break;
    default: break;
  }
  Changed();
}

void TKey_Read_Wizard_Logic::Send_Read_Command() {
  TKey_Writer_Logic* writer = Writer();
  if (!writer || writer->Check_Encoder() != 0) {
    Stop_Timer();
    Hide_Page_Controls();
    Failed_Page(Text_Of_Language(Read_No_Response, Language()));
    return;
  }
  // A busy writer is left alone: no timer, no reservation. page_ stays 2 and Next builds page 2
  // again, which is a new attempt.
  if (writer->Is_Busy()) {
    next_page_ = 2;
    view_.label1 += QStringLiteral("<br><br>") + Font_Color_Tag(QStringLiteral("clRed")) +
                    Text_Of_Language(Read_Busy, Language());
    view_.close_enabled = view_.next_enabled = true;
    view_.bar = false;
    return;
  }
  // Runs before the frame goes out because handleMessage drops frames while the timer is stopped;
  // an echo delivered during the send would be lost.
  Start_Timer();
  request_.Clear();
  request_.Set_Byte(Pos_X, Encoder_Read_Command);
  writer->Reserve_For_Read(handle());
  writer->Packet().Assign(request_);
  writer->Send_To_Encoder();
}

// ===== the timer and the encoder's frames

void TKey_Read_Wizard_Logic::Timer_Tick() {
  // On page 2 the eighth tick reaches bar_max 8 and leads to page 21; on page 3 the hundredth
  // leads to 31. An encoder that drops out ends the wait at the next tick, whatever the count.
  ++view_.bar_position;
  TKey_Writer_Logic* writer = Writer();
  if (view_.bar_position >= view_.bar_max || (writer && writer->Check_Encoder() != 0)) {
    Stop_Timer();
    page_ = back_page_;
    Build_Page();
    return;
  }
  Changed();
}

intptr_t TKey_Read_Wizard_Logic::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  // A stopped timer means that no answer is awaited, so a frame arriving after a timeout or a
  // close is ignored.
  if ((msg != WM_QUARLEN_ANSWER && msg != WM_QUARLEN_OK) || !timer_.isActive()) return 0;
  Stop_Timer();
  // The packet belongs to the sender and is read during this call only.
  const auto* packet = reinterpret_cast<const TPacketo*>(wParam);
  if (msg == WM_QUARLEN_ANSWER) {
    // The echo has to repeat the command byte still held in request_; a different byte or a null
    // packet counts as a failure.
    if (packet && packet->Get_Byte(Pos_X) == request_.Get_Byte(Pos_X)) {
      page_ = next_page_;
    } else {
      page_ = back_page_;
      if (packet) Release_Writer();
    }
  } else {
    // The card frame ends the exchange, so the writer is freed at once; the pages that follow work
    // from the copy in request_.
    Release_Writer();
    if (packet) {
      for (int pos = 1; pos <= Pos_W; ++pos) request_.Set_Byte(pos, packet->Get_Byte(pos));
      // The no-card answer goes straight to page 31 instead of letting the timer run out.
      page_ = packet->Get_Byte(Pos_X) == Encoder_No_Card_Answer ? 31 : next_page_;
    } else {
      page_ = back_page_;
    }
  }
  Build_Page();
  return 0;
}

// ===== the buttons

void TKey_Read_Wizard_Logic::Next_Click() {
  view_.label5.clear();
  if (modal_result_) {
    Changed();
    return;
  }
  // An index outside the list and a line without a writer give the same message and stay on page
  // 10. remembered_encoder_ holds the list position, chosen_writer_ the index into Writers, and
  // the two need not be equal.
  if (page_ == 10 && next_page_ == 2) {
    const TWizard_Message message = Key_Write_Message(1, Language());
    if (encoder_index_ < 0 || encoder_index_ >= encoder_lines_.size()) {
      chosen_writer_ = -1;
      Message_Box().Show_Message(message.text, message.caption, Msg_Icon_Info);
      Changed();
      return;
    }
    remembered_encoder_ = encoder_index_;
    chosen_writer_ = encoder_lines_[encoder_index_].writer;
    if (!Writer()) {
      Message_Box().Show_Message(message.text, message.caption, Msg_Icon_Info);
      Changed();
      return;
    }
  }
  page_ = next_page_;
  Build_Page();
}

void TKey_Read_Wizard_Logic::Back_Click() {
  if (modal_result_) return;
  page_ = back_page_;
  Build_Page();
}

// Stopping the timer also makes handleMessage ignore further frames; the reservation itself is
// given up in Closed.
void TKey_Read_Wizard_Logic::Close_Click() { Stop_Timer(); }

}  // namespace zento::keycards
