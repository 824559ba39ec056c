/*
 * Takes an operator through reading one key card: an intro, a read command to the encoder, a wait
 * for the card, then a result or failure page. Run_Step is the hub: it draws the page for step_
 * into view_ and sets fail_step_ and next_step_, which Next_Click, Timer_Tick and handleMessage
 * then follow. A running timer is the sign that an answer is awaited, so echo and card frames that
 * come while it is stopped are dropped. Prepare starts a run, Shown registers the handle for those
 * frames, and Closed gives up the reservation and the handle.
 */
#include "workstation/form_key_read_logic.h"

#include <QSettings>

#include <cstring>

#include "core/language.h"
#include "platform/message_ids.h"
#include "workstation/services/ws_key_writer.h"
#include "workstation/ws_key_display.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

struct TRead_Text {
  const char* name;
  TLang_Triple texts;
};

const TRead_Text Read_Texts[] = {
    {"Intro",
     {"Remote <b>QUARLEN</b>\ris ready to read a key\r\rPress the \"<font color=\"clBlue\"><b>Next<font "
      "color=\"clBlack\"></b>\" button to continue.\r\rPress \"<font color=\"clBlue\"><b>Close<font "
      "color=\"clBlack\"></b>\" to cancel the process.",
      "Πρόκειται να γίνει ανάγνωση κλειδιού\rαπό το <b>QUARLEN</b>\r\rΠατήστε το κουμπί \"<font "
      "color=\"clBlue\"><b>Συνέχεια<font color=\"clBlack\"></b>\" για να συνεχίσετε.\r\rΠατήστε \"<font "
      "color=\"clBlue\"><b>Κλείσιμο<font color=\"clBlack\"></b>\" για ακύρωση της διαδικασίας.",
      "<b>QUARLEN</b> ist bereit,\reinen Schluessel lesen\r\rDruecke \"<font color=\"clBlue\"><b>Weiter<font "
      "color=\"clBlack\"></b>\" zum fortfahren\r\rDruecke \"<font color=\"clBlue\"><b>Schliessen<font "
      "color=\"clBlack\"></b>\" um den Prozess zu stoppen"}},
    {"Waiting answer from ", {"Waiting answer from ", "Αναμένεται απάντηση από το ", "Warte auf Antwort von "}},
    {"Key data in ", {"Key data in ", "Στοιχεία κλειδιού που βρίσκεται στο ", "Daten vom Schluessel "}},
    {"does not respond", {"%s does not respond …", "Το %s δεν ανταποκρίνεται …", "%s reagiert nicht …"}},
    {"No key", {"No key or not a valid key …", "Απουσία ή μη έγκυρο κλειδί …", "Abwesenheit oder ungueltiger Schluessel …"}},
    {"QUARLEN is BUSY", {"QUARLEN is BUSY", "Η συσκευή QUARLEN ήδη χρησιμοποιείται", "QUARLEN ist beschaeftigt"}},
    {"QUARLEN not found or busy",
     {"QUARLEN not found or busy", "Δε βρέθηκε ή χρησιμοποιείται η συσκευή QUARLEN",
      "QUARLEN nicht gefunden oder beschaeftigt"}},
    {"Next", {"Next", "Συνέχεια", "Weiter"}},
    {"Repeat", {"Repeat", "Επανάληψη", "Weiderholen"}},
    {"Close", {"Close", "Κλείσιμο", "Schliessen"}},
    {"Caption", {"QUARLEN read key", "Ανάγνωση κλειδιού από QUARLEN", "Schluessel lesen vomn einem QUARLEN"}},
};

const QString Read_Quarlen = QStringLiteral("<b>QUARLEN</b>");
const QString Read_Red_Break = QStringLiteral("<br><br><font color=\"clRed\">");

}  // namespace

// Needs an exact, case-sensitive name. A name without a row comes back as its own text, so a
// mistyped one shows on the page instead of leaving an empty label.
QString Ws_Read_Text(const char* name, int language) {
  for (const TRead_Text& t : Read_Texts)
    if (std::strcmp(t.name, name) == 0) return Text_Of_Language(t.texts, language);
  return QString::fromUtf8(name);
}

TWs_Key_Read_Logic::TWs_Key_Read_Logic(QObject* parent) : QObject(parent), MessageReceiver(this) {
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, [this] { Timer_Tick(); });
}

TWs_Key_Read_Logic::~TWs_Key_Read_Logic() {
  timer_.stop();
  // Withdraws the handle only if the slot still holds this one; another wizard may have registered
  // its own since.
  if (Window_Handles[WIN_KEY_READ] == handle()) Window_Handles[WIN_KEY_READ] = No_Window;
  releaseHandle();
}

int TWs_Key_Read_Logic::Language() const { return Active_Language(); }

void TWs_Key_Read_Logic::Changed() const {
  if (View_Changed) View_Changed();
}

void TWs_Key_Read_Logic::Restore(const QString& ini_path) {
  QSettings file(ini_path, QSettings::IniFormat);
  bool ok = false;
  const int index = file.value(QStringLiteral("QUARLEN/SELECT_BOX_ITEM_INDEX"), -1).toInt(&ok);
  box_index_ = ok ? index : -1;
}

void TWs_Key_Read_Logic::Save(const QString& ini_path) const {
  QSettings file(ini_path, QSettings::IniFormat);
  file.setValue(QStringLiteral("QUARLEN/SELECT_BOX_ITEM_INDEX"), box_index_);
}

// Resets the wizard for a new run. The close caption, window caption and access text are set here
// alone, while label1 and the Next caption are written again by Run_Step for step 1.
void TWs_Key_Read_Logic::Prepare() {
  const int language = Language();
  view_.close_caption = Ws_Read_Text("Close", language);
  view_.next_caption = Ws_Read_Text("Next", language) + QStringLiteral(" >");
  view_.label1 = Ws_Read_Text("Intro", language);
  view_.access_text = Ws_Key_Text("Access", language) + QStringLiteral(" …");
  view_.caption = Ws_Read_Text("Caption", language);
  view_.next_focused = true;
  modal_result_ = false;
  packet_ = TPacketo();
  fail_step_ = 1;
  next_step_ = 2;
  step_ = 1;
  Run_Step();
}

void TWs_Key_Read_Logic::Shown() { Window_Handles[WIN_KEY_READ] = handle(); }

void TWs_Key_Read_Logic::Closed(const QString& ini_path) {
  timer_.stop();
  Ws_Key_Writer().Release_Read(handle());
  if (Window_Handles[WIN_KEY_READ] == handle()) Window_Handles[WIN_KEY_READ] = No_Window;
  Save(ini_path);
}

// Steps 2 and 3 disable Close, so the window stays until an answer, a timeout or the abort, unless
// the application itself is ending.
bool TWs_Key_Read_Logic::Can_Close(bool application_terminating) const {
  return application_terminating || view_.close_enabled;
}

// label5 holds the last card's key id and Run_Step does not clear it, so that happens here. On
// step 4 and the failure pages next_step_ is 2, so the same button repeats the read.
void TWs_Key_Read_Logic::Next_Click() {
  view_.label5.clear();
  if (modal_result_) return;
  step_ = next_step_;
  Run_Step();
}

// Goes to the failure page of the waiting step: 21 from step 2, 31 from step 3. Callers stop the
// timer and release the writer first.
void TWs_Key_Read_Logic::Fail() {
  step_ = fail_step_;
  Run_Step();
}

void TWs_Key_Read_Logic::Run_Step() {
  const int language = Language();
  timer_.stop();
  view_.step = step_;
  view_.bar = false;
  view_.summary_shown = false;
  const auto buttons = [this](bool enabled) { view_.close_enabled = view_.next_enabled = enabled; };
  const auto failed = [&](const QString& red_text) {
    view_.label1 += Read_Red_Break + red_text;
    buttons(true);
    view_.next_caption = Ws_Read_Text("Repeat", language);
    view_.next_focused = true;
    fail_step_ = 1;
    next_step_ = 2;
  };
  switch (step_) {
    case 1:
      view_.label1 = Ws_Read_Text("Intro", language);
      buttons(true);
      view_.next_caption = Ws_Read_Text("Next", language);
      view_.next_focused = true;
      fail_step_ = 1;
      next_step_ = 2;
      break;
    case 2: {
      view_.label1 = Ws_Read_Text("Waiting answer from ", language) + Read_Quarlen;
      buttons(false);
      view_.bar = true;
      view_.bar_position = 0;
      view_.bar_max = 8;
      fail_step_ = 21;
      next_step_ = 3;
      TWs_Key_Writer_Service& writer = Ws_Key_Writer();
      if (writer.Exists() && writer.Check_Encoder_Link() == 0) {
        // A refused reservation counts as busy too. Next then runs step 2 again, and there is no
        // reservation of ours to release.
        if (writer.Is_Busy() || !writer.Reserve_For_Read(handle())) {
          next_step_ = 2;
          view_.label1 += Read_Red_Break + Ws_Read_Text("QUARLEN is BUSY", language);
          buttons(true);
          view_.bar = false;
        } else {
          // handleMessage drops an echo while the timer is stopped, so the timer starts before the
          // command goes out. packet_ keeps the command for comparison with the echo.
          timer_.start();
          packet_ = TPacketo();
          packet_.Set_Byte(Pos_X, Read_Command);
          writer.Send_To_Encoder(packet_);
        }
      } else {
        next_step_ = 31;
        view_.label1 = Ws_Read_Text("QUARLEN not found or busy", language);
        buttons(true);
        view_.bar = false;
      }
      break;
    }
    // The writer stays reserved from step 2 through this wait, and the timer starts a full count
    // of its own.
    case 3:
      view_.label1 = Ws_Read_Text("Waiting answer from ", language) + Read_Quarlen;
      buttons(false);
      view_.bar = true;
      view_.bar_position = 0;
      view_.bar_max = 100;
      fail_step_ = 31;
      next_step_ = 4;
      timer_.start();
      break;
    case 4:
      view_.label1 = Ws_Read_Text("Key data in ", language) + Read_Quarlen + QStringLiteral("\r");
      view_.summary = Ws_Read_Key_Display(packet_, language);
      view_.label1 += view_.summary.markup;
      view_.label5 = view_.summary.key_id_text;
      view_.summary_shown = true;
      buttons(true);
      view_.next_caption = Ws_Read_Text("Repeat", language);
      view_.next_focused = true;
      fail_step_ = 1;
      next_step_ = 2;
      break;
    case 21: failed(QString(Ws_Read_Text("does not respond", language)).replace(QStringLiteral("%s"), Read_Quarlen)); break;
    case 31: failed(Ws_Read_Text("No key", language)); break;
    case 32: failed(Ws_Read_Text("QUARLEN is BUSY", language)); break;
    default: break;
  }
  Changed();
}

void TWs_Key_Read_Logic::Timer_Tick() {
  if (!timer_.isActive()) return;
  ++view_.bar_position;
  TWs_Key_Writer_Service& writer = Ws_Key_Writer();
  // The position is raised first, so with bar_max 8 the eighth tick makes it 8 and ends the wait
  // after about 0.8 s. A lost encoder link ends it at the next tick, whatever the count.
  if (view_.bar_position >= view_.bar_max || !writer.Exists() || writer.Check_Encoder_Link() != 0) {
    timer_.stop();
    Ws_Key_Writer().Release_Read(handle());
    Fail();
    return;
  }
  Changed();
}

// For the echo and the card wParam is the address of a TPacketo, so zero is refused before it is
// dereferenced, and the needed bytes are copied during the call.
intptr_t TWs_Key_Read_Logic::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  (void)lParam;
  switch (msg) {
    case WM_QUARLEN_ANSWER: {
      if (!timer_.isActive() || wParam == 0) return 0;
      timer_.stop();
      const auto& answer = *reinterpret_cast<const TPacketo*>(wParam);
      TPacketo echo;
      for (int pos = Pos_X; pos <= Pos_W; ++pos) echo.Set_Byte(pos, answer.Get_Byte(pos));
      // Only the command byte is compared. On a match the writer stays reserved, because step 3
      // still waits for the card.
      if (echo.Get_Byte(Pos_X) == packet_.Get_Byte(Pos_X)) {
        step_ = next_step_;
        Run_Step();
      } else {
        Ws_Key_Writer().Release_Read(handle());
        Fail();
      }
      break;
    }
    case WM_QUARLEN_OK: {
      if (!timer_.isActive() || wParam == 0) return 0;
      timer_.stop();
      Ws_Key_Writer().Release_Read(handle());
      const auto& answer = *reinterpret_cast<const TPacketo*>(wParam);
      packet_ = TPacketo();
      for (int pos = Pos_X; pos <= Pos_W; ++pos) packet_.Set_Byte(pos, answer.Get_Byte(pos));
      // A refusal goes straight to page 31; another first byte counts as a card, and from step 3
      // that leads to 4. packet_ must be filled by now, because step 4 displays it.
      step_ = packet_.Get_Byte(Pos_X) == Refusal_Command ? 31 : next_step_;
      Run_Step();
      break;
    }
    case WM_XPORT_ANSWER:
      if (wParam != 3) return 0;
      timer_.stop();
      Ws_Key_Writer().Release_Read(handle());
      view_.bar = false;
      view_.close_enabled = true;
      // Close is enabled and the view published before the window is asked to close, since
      // Can_Close would otherwise refuse.
      Changed();
      if (Close_Window) Close_Window();
      break;
    default: break;
  }
  return 0;
}

}  // namespace zento::ws
