/*
 * Turns the two encoder rows, the workstation IDs and the options of a setup window into checked
 * and stored settings. Show_Encoder_Row brings a row to one normal form, and both the comparison
 * with the writers and the save rely on it, so equal settings compare equal. Save_Encoder_Setup
 * goes from the checks to the encoder table, the writers, the terminals and last the options; a
 * refusal or a failed table write returns before the later stages. Terminals_List is shared and is
 * used here only under its guard.
 */
#include "keycards/encoder_setup_logic.h"

#include <QSet>
#include <QSettings>

#include "core/events/language.h"
#include "core/guests/terminals.h"
#include "core/language.h"
#include "core/routines/address_routines.h"
#include "core/routines/text_routines.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "keycards/key_card_logic.h"
#include "keycards/key_writer.h"

namespace zento::keycards {

namespace {

QString Coloured(const char* colour, const QString& text) {
  return QStringLiteral("<b>") + Font_Color_Tag(QLatin1String(colour)) + text;
}

// The device's kind word alone ("QUARLEN"): the row shows it with the device's number,
// not with its title.
QString Encoder_Setup_Kind_Word(const TRoom* device) {
  // The title is cut only when it really ends the text, together with the blank before it:
  // "QUARLEN Lobby" with TITLE "Lobby" leaves "QUARLEN".
  QString title = Room_Kind_Title(device, Active_Language());
  const QString own_title = QLatin1Char(' ') + device->TITLE;
  if (title.endsWith(own_title)) title.chop(own_title.size());
  return title;
}

}  // namespace

TEncoder_Row_Label Encoder_Row_Label(const TEncoder_Row& row) {
  TEncoder_Row_Label label;
  // The ID is tested first, so a row without one reads as none whatever its selector holds. The
  // label keeps its defaults here, tag -1 and radio None.
  if (row.id <= 0 || row.selector < 0) {
    label.html = Coloured("clRed", QStringLiteral("** NONE **"));
    return label;
  }
  if (row.selector == 0) {
    label.html = Coloured("clBlue", row.hid ? QStringLiteral("HID Quarlen") : QStringLiteral("USB Quarlen"));
    label.tag = 0;
    label.radio = row.hid ? TEncoder_Row_Label::Hid : TEncoder_Row_Label::Usb;
    return label;
  }
  // Set before the lookup, so that a device absent from Devices_List keeps its AA in the row and
  // is not lost by a later save.
  label.tag = row.selector;
  if (const TRoom* device = Devices_List.Find_By_AA(row.selector, Any_Kind)) {
    label.html = QStringLiteral("<b>") + Encoder_Setup_Kind_Word(device) + QLatin1Char(' ') + Get_Room_Number_Str(device);
    label.radio = TEncoder_Row_Label::Network;
  } else {
    label.html = Coloured("clRed", QStringLiteral("** NOT FOUND **"));
  }
  return label;
}

// Writes the label's tag and radio back into the row, which makes the result the normal form: {0,
// 5, true} becomes {0, -1, false}, and so does the selector and flag of {2, -7, true}. Comparing
// or storing a row without this step could make equal settings look different.
TEncoder_Row_Label Show_Encoder_Row(TEncoder_Row& row) {
  if (row.id <= 0) {
    row.id = 0;
    row.selector = -1;
  }
  const TEncoder_Row_Label label = Encoder_Row_Label(row);
  row.selector = label.tag;
  row.hid = label.radio == TEncoder_Row_Label::Hid;
  return label;
}

TEncoder_Row Writer_Row(const TEncoder_Config& encoder) {
  TEncoder_Row row{encoder.number, encoder.selector, encoder.hid};
  Show_Encoder_Row(row);
  return row;
}

void Choose_Network(TEncoder_Row& row, int32_t picked_aa) {
  // 0 must not get through as a pick, because selector 0 means a local encoder. With 12 selected,
  // picking 15 gives 15, and picking 12 again gives -1.
  row.selector = picked_aa > 0 && picked_aa != row.selector ? picked_aa : -1;
  row.hid = false;
}

// index must be 0 or 1, since 1 - index finds the other row. One HID and one USB row can stand
// side by side; only the same transport twice is resolved, in favour of the row chosen last.
void Choose_Local(std::array<TEncoder_Row, 2>& rows, int index, bool hid) {
  TEncoder_Row& chosen = rows[index];
  TEncoder_Row& other = rows[1 - index];
  chosen.selector = 0;
  chosen.hid = hid;
  if (other.selector == 0 && other.hid == hid) other.selector = -1;
}

// IDs of 0 or below count as unset and clash with nothing, so terminals 0, 0 and 4 pass. The order
// of the tests decides which message appears when several fail: A against B, then A and B against
// the terminals, then the terminals among themselves.
QString Validate_Ids(const std::array<TEncoder_Row, 2>& rows, const QList<int32_t>& terminal_ids) {
  const int32_t a = rows[0].id, b = rows[1].id;
  if (a > 0 && b > 0 && a == b) return QStringLiteral("Πρέπει να δηλώσετε διαφορετικά ID.");
  if (a > 0 && terminal_ids.contains(a)) return QStringLiteral("Το QUARLEN A έχει ίδιο ID με κάποιο τερματικό.");
  if (b > 0 && terminal_ids.contains(b)) return QStringLiteral("Το QUARLEN B έχει ίδιο ID με κάποιο τερματικό.");
  QSet<int32_t> seen;
  for (int32_t id : terminal_ids) {
    if (id <= 0) continue;
    if (seen.contains(id)) return QStringLiteral("Τα ID των τερματικών πρέπει να είναι διαφορετικά.");
    seen.insert(id);
  }
  return {};
}

QList<TEncoder_Row> Quarlen_Rows(const std::array<TEncoder_Row, 2>& rows) {
  QList<TEncoder_Row> out;
  for (const TEncoder_Row& row : rows)
    if (row.id > 0) out << row;
  return out;
}

// Items 0 and 3 checked give 1 + 8 = 9.
int32_t Default_Facilities_Mask(const std::array<bool, 12>& checked) {
  int32_t mask = 0;
  for (int i = 0; i < 12; ++i)
    if (checked[i]) mask |= 1 << i;
  return mask;
}

// The order must match the mask bits: two fixed items, four translated ones, five access names and
// the automation item make the twelve positions 0 to 11. An item inserted in between would shift
// the meaning of stored masks.
QStringList Facility_Items(int language) {
  const bool greek = language == 1;
  QStringList items{QStringLiteral("air condition"), QStringLiteral("parking")};
  if (greek)
    items << QStringLiteral("πρωινό") << QStringLiteral("γεύμα") << QStringLiteral("βραδινό")
          << QStringLiteral("κεντρική είσοδος");
  else
    items << QStringLiteral("breakfast") << QStringLiteral("lunch") << QStringLiteral("dinner")
          << QStringLiteral("main door");
  for (int i = 1; i <= 5; ++i) items << QStringLiteral("access ") + Settings.S_Names[i];
  items << Text_Of_Language({"automation access", "πρόσβαση αυτοματισμού", "Automatisierung Zugang"}, language);
  return items;
}

// Copies the fields while the guard is held, so the caller can edit the result without the lock.
QList<TTerminal_Encoder_Id> Live_Terminal_Ids() {
  QList<TTerminal_Encoder_Id> ids;
  const TMyThreadList<TTerminal_Rec>::ListGuard terminals(Terminals_List);
  for (const TTerminal_Rec* terminal : terminals.list())
    ids << TTerminal_Encoder_Id{terminal->PC_IP, terminal->ONOMA, terminal->QUARLEN_ID};
  return ids;
}

QString Terminal_Ip_Text(uint32_t pc_ip) { return pc_ip == 0 ? QString() : IP_Int_To_Str(pc_ip); }

std::array<bool, 12> Facilities_Of_Mask(int32_t mask) {
  std::array<bool, 12> checked{};
  // The shift binds tighter than &, so bit i is moved down and then isolated: mask 9 checks items
  // 0 and 3.
  for (int i = 0; i < 12; ++i) checked[i] = (mask >> i & 1) != 0;
  return checked;
}

TEncoder_Setup_Texts Encoder_Setup_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  TEncoder_Setup_Texts texts;
  texts.caption = QStringLiteral("Quarlen devices for FIAS communication");
  texts.save = table[107];
  texts.close = table[108];
  texts.inject_items << Text_Of_Language({"NO", "OXI", "NEIN"}, language)
                     << Text_Of_Language({"YES", "NAI", "JA"}, language);
  texts.inject_label = language == 1
                           ? QStringLiteral("Ανάγνωση κλειδιού/κάρτας\nεμφανίζει τον αριθμό δωματίου\nστο ενεργό παράθυρο;")
                           : QStringLiteral("Reading key/card\nwill show room number\non active Window?");
  texts.db_lost = table[115];
  texts.db_lost_caption = table[2];
  texts.error_caption = QStringLiteral("ΛΑΘΟΣ");
  return texts;
}

void Write_Layouts_Inject(const QString& path, bool on) {
  QSettings file(path, QSettings::IniFormat);
  file.setValue(QStringLiteral("ROOMS/INJECT"), on);
  // setValue only changes the settings in memory; sync writes them out before the return.
  file.sync();
}

namespace encoder_setup_save {

bool Rows_Equal_Writers(const std::array<TEncoder_Row, 2>& rows, const std::array<Tkey_writer*, 2>& writers) {
  for (int i = 0; i < 2; ++i) {
    // A slot without a writer has nothing to compare with and is passed over.
    if (!writers[i]) continue;
    // Normalised on a copy, as the caller's rows are const and Writer_Row gives the writer's side
    // in the same form.
    TEncoder_Row shown = rows[i];
    Show_Encoder_Row(shown);
    if (!(shown == Writer_Row(writers[i]->Logic().Encoder()))) return false;
  }
  return true;
}

// Pairs rows with live terminals by PC_IP, so a row whose terminal has left the list is ignored.
// Only changed IDs reach the database, and the list stays locked during those writes.
void Save_Terminal_Ids(const QList<TTerminal_Encoder_Id>& rows) {
  const TMyThreadList<TTerminal_Rec>::ListGuard terminals(Terminals_List);
  for (TTerminal_Rec* terminal : terminals.list()) {
    for (const TTerminal_Encoder_Id& row : rows) {
      if (row.pc_ip != terminal->PC_IP || row.id == terminal->QUARLEN_ID) continue;
      dm1->Save_Terminal_Quarlen_Id(terminal->PC_IP, row.id);
      terminal->QUARLEN_ID = row.id;
      break;
    }
  }
}

}  // namespace encoder_setup_save

TEncoder_Setup_Save Save_Encoder_Setup(const TEncoder_Setup_Choices& choices, const std::array<Tkey_writer*, 2>& writers,
                                       QString& message) {
  message.clear();
  if (!dm1 || !DB_INIT) return TEncoder_Setup_Save::Database_Lost;
  QList<int32_t> terminal_ids;
  for (const TTerminal_Encoder_Id& terminal : choices.terminals) terminal_ids << terminal.id;
  // The IDs are checked before anything is written; an empty message means that they passed.
  message = Validate_Ids(choices.rows, terminal_ids);
  if (!message.isEmpty()) return TEncoder_Setup_Save::Ids_Refused;
  if (!encoder_setup_save::Rows_Equal_Writers(choices.rows, writers)) {
    std::array<TEncoder_Row, 2> rows = choices.rows;
    for (TEncoder_Row& row : rows) Show_Encoder_Row(row);
    // The table first, in one transaction: a failure leaves its rows and the writers as
    // they were.
    QList<Tdm1::TQuarlen_Row> stored;
    // Rows without an ID are left out of the table, but their writers still receive ID 0 and
    // selector -1 below, which takes the device away from them.
    for (const TEncoder_Row& row : Quarlen_Rows(rows)) stored << Tdm1::TQuarlen_Row{row.id, row.selector, row.hid};
    if (!dm1->Save_Quarlen_Rows(stored)) return TEncoder_Setup_Save::Encoders_Failed;
    for (int i = 0; i < 2; ++i) {
      if (!writers[i]) continue;
      writers[i]->Set_Device(rows[i].id, rows[i].selector);
      writers[i]->Set_Hid(rows[i].hid);
    }
  }
  encoder_setup_save::Save_Terminal_Ids(choices.terminals);
  const int32_t mask = Default_Facilities_Mask(choices.facilities);
  if (mask != Settings.DEF_PROSBA) {
    Settings.DEF_PROSBA = mask;
    dm1->Set_Int_Var(QStringLiteral("DEF_PROSBA"), mask);
  }
  Key_Card_Inject = choices.inject;
  Write_Layouts_Inject(Program_Folder + QStringLiteral("Layouts.ini"), choices.inject);
  return TEncoder_Setup_Save::Saved;
}

}  // namespace zento::keycards
