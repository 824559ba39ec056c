/*
 * Carries out what the settings window asks for, apart from any widget. One group converts between
 * the memory table's rows and fc_cl_data_rec; another adds, updates and deletes an interface,
 * keeping its database row, its queue table and its live link in step; and TFC_Debug_Keys
 * recognises the key sequence for the debug flag. AA ties all of these together: it finds the
 * table row, the link and the queue table alike. Adding and updating write the database row first
 * and stop there if that fails.
 */
#include "pms/windows/form_fc_srv_settings_logic.h"

#include <algorithm>
#include <set>

#include "core/language.h"
#include "database/mem_data_set.h"
#include "pms/fc_list_handler.h"
#include "pms/fc_srv_client_obj.h"

namespace zento {
namespace {

const TLang_Triple Delete_Interface_Question = {"Do you realy want to delete current record?",
                                                "Να διαγραφεί η τρέχουσα εγγραφή;",
                                                "Do you realy want to delete current record?"};

// The digit of a key of the debug sequence, also as Shift makes it on the common
// layouts (7 gives "&" or "/", 1 gives "!"); 0 for any other key.
int Fc_Debug_Digit(int key) {
  switch (key) {
    case Qt::Key_7:
    case Qt::Key_Ampersand:
    case Qt::Key_Slash: return 7;
    case Qt::Key_1:
    case Qt::Key_Exclam: return 1;
    default: return 0;
  }
}

constexpr int Fc_Debug_First_Digit = 7;
constexpr int Fc_Debug_Second_Digit = 1;

}  // namespace

// The order of the fields is the order of the values in FC_Mem_Row, and the text sizes 40, 15 and
// 80 are the lengths it cuts to; change them together, also in FC_Write_Mem.
void FC_Add_Mem_Fields(TMemDataSet& mem) {
  mem.AddField(QStringLiteral("AA"), TFieldType::ftInteger);
  mem.AddField(QStringLiteral("Name"), TFieldType::ftString, 40);
  mem.AddField(QStringLiteral("IP"), TFieldType::ftString, 15);
  mem.AddField(QStringLiteral("Port"), TFieldType::ftInteger);
  mem.AddField(QStringLiteral("Active"), TFieldType::ftBoolean);
  mem.AddField(QStringLiteral("DR_RecPerSec"), TFieldType::ftInteger);
  mem.AddField(QStringLiteral("RE_EXEC"), TFieldType::ftString, 80);
  mem.AddField(QStringLiteral("DONT_ReDO_if_Card_Present"), TFieldType::ftBoolean);
}

// Active comes from the link itself and not from the IS_ACTIVE of its data, so the grid shows
// whether the link is switched on now.
QList<FbValue> FC_Mem_Row(const Tfc_srv_Client_obj& link) {
  const fc_cl_data_rec& d = link.Data();
  return {FbValue::int32(d.AA),     d.NAME.left(40),           d.IP.left(15),
          FbValue::int32(d.PORT),   FbValue::boolean(link.Active()), FbValue::int32(d.DR_REC_PER_SEC),
          d.RE_EXEC.left(80),       FbValue::boolean(d.DONT_ReDO)};
}

fc_cl_data_rec FC_Record_Of_Mem(const TDataSet& mem) {
  fc_cl_data_rec rec;
  auto field = [&mem](const char* name) { return mem.FieldByName(QString::fromLatin1(name)); };
  rec.AA = field("AA")->AsInteger();
  rec.NAME = field("Name")->AsString();
  rec.IP = field("IP")->AsString();
  rec.PORT = static_cast<uint16_t>(field("Port")->AsInteger());
  rec.IS_ACTIVE = field("Active")->AsBoolean();
  rec.DR_REC_PER_SEC = field("DR_RecPerSec")->AsInteger();
  rec.RE_EXEC = field("RE_EXEC")->AsString();
  rec.DONT_ReDO = field("DONT_ReDO_if_Card_Present")->AsBoolean();
  return rec;
}

// Finds the row by AA, which moves the cursor, and after posting goes back to the bookmarked row
// if it is still valid. Returns false when no row has that number or the table refuses to be
// edited.
bool FC_Write_Mem(TDataSet& mem, const fc_cl_data_rec& rec) {
  const TBookmark current = mem.GetBookmark();
  if (!mem.Locate(QStringLiteral("AA"), rec.AA) || !mem.Edit()) return false;
  auto field = [&mem](const char* name) { return mem.FieldByName(QString::fromLatin1(name)); };
  field("Name")->SetAsString(rec.NAME.left(40));
  field("IP")->SetAsString(rec.IP.left(15));
  field("Port")->SetAsInteger(rec.PORT);
  field("Active")->SetAsBoolean(rec.IS_ACTIVE);
  field("DR_RecPerSec")->SetAsInteger(rec.DR_REC_PER_SEC);
  field("RE_EXEC")->SetAsString(rec.RE_EXEC.left(80));
  field("DONT_ReDO_if_Card_Present")->SetAsBoolean(rec.DONT_ReDO);
  const bool posted = mem.Post();
  if (!current.isEmpty() && mem.BookmarkValid(current)) mem.GotoBookmark(current);
  return posted;
}

// Takes the lowest gap: with the first, second and fourth number in use it returns the third, so
// the number of a deleted interface is given out again. 0 means that none is free.
int32_t FC_New_Interface_Number(const std::vector<fc_cl_data_rec>& rows) {
  std::set<int32_t> used;
  for (const fc_cl_data_rec& row : rows) used.insert(row.AA);
  for (int32_t aa = FC_Min_Interface; aa <= FC_Max_Interface; ++aa)
    if (!used.count(aa)) return aa;
  return 0;
}

// The pointer is borrowed from the list and ends with the link, so it must not be kept across
// FC_Delete_Interface.
Tfc_srv_Client_obj* FC_Find_Client(int32_t aa) {
  if (!FC_Clients()) return nullptr;
  for (const std::unique_ptr<Tfc_srv_Client_obj>& link : *FC_Clients())
    if (link->AA() == aa) return link.get();
  return nullptr;
}

bool FC_Add_Interface(Tifc_dm1& db, fc_cl_data_rec& rec, int32_t aa) {
  if (!db.Insert_FC_Client(rec, aa)) return false;
  // The number is set before the link is made, so that the link carries it and FC_Find_Client can
  // find it.
  rec.AA = aa;
  FC_Add_Client(rec);
  db.Create_Queue_Table(aa);
  return true;
}

bool FC_Update_Interface(Tifc_dm1& db, const fc_cl_data_rec& rec) {
  if (!db.Update_FC_Client(rec)) return false;
  if (!db.Queue_Table_Exists(rec.AA)) db.Create_Queue_Table(rec.AA);
  if (Tfc_srv_Client_obj* link = FC_Find_Client(rec.AA)) {
    // Settings go in before the active state, so that a link being switched on already has its new
    // values.
    link->Set_Settings(rec);
    link->Set_Active(rec.IS_ACTIVE);
  }
  return true;
}

// The link is switched off before its queue table is dropped, and it leaves the list last. Without
// a live link nothing is deleted and false is returned.
bool FC_Delete_Interface(Tifc_dm1& db, int32_t aa) {
  Tfc_srv_Client_obj* link = FC_Find_Client(aa);
  if (!link) return false;
  link->Set_Active(false);
  db.Drop_Queue_Table(aa);
  db.Delete_FC_Client(aa);
  TFC_Client_List& links = *FC_Clients();
  // Erasing the unique_ptr destroys the link, so the pointer found above is dead from here on.
  links.erase(std::remove_if(links.begin(), links.end(),
                             [link](const std::unique_ptr<Tfc_srv_Client_obj>& l) { return l.get() == link; }),
              links.end());
  return true;
}

QString FC_Delete_Question() { return Active_Text(Delete_Interface_Question); }

// state_ counts the steps done: 7 moves it from 0 to 1, the first 1 to 2, and the second 1 back to
// 0 with Debug_On. A 7 in the middle resets it, so 7, 7, 1, 1 does not turn the flag on. Other
// keys are ignored and leave the count alone.
TFC_Debug_Keys::TResult TFC_Debug_Keys::Key(int key, Qt::KeyboardModifiers modifiers, bool debug_on) {
  // Other modifiers, such as the keypad flag, are masked out, so that the two exact comparisons
  // below do not fail because of them.
  const Qt::KeyboardModifiers held = modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
  const bool alt_form = held == Qt::AltModifier;
  const bool ctrl_shift_form = held == (Qt::ControlModifier | Qt::ShiftModifier);
  if (!alt_form && !ctrl_shift_form) return TResult::Ignored;
  if (key == Qt::Key_F12) {
    if (!debug_on) return TResult::Ignored;
    state_ = 0;
    return TResult::Debug_Off;
  }
  const int digit = Fc_Debug_Digit(key);
  // With Alt alone the digit keys keep their codes.
  if (digit == 0 || (alt_form && key != Qt::Key_7 && key != Qt::Key_1)) return TResult::Ignored;
  if (digit == Fc_Debug_First_Digit) {
    const bool starts = state_ == 0;
    state_ = starts ? 1 : 0;
    return starts ? TResult::Consumed : TResult::Ignored;
  }
  if (digit != Fc_Debug_Second_Digit) return TResult::Ignored;
  if (state_ == 1) {
    state_ = 2;
    return TResult::Consumed;
  }
  const bool turns_on = state_ == 2;
  state_ = 0;
  return turns_on ? TResult::Debug_On : TResult::Consumed;
}

}  // namespace zento
