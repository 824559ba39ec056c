#pragma once
// What the list of the other FIAS interfaces (form_fc_srv_settings.h) decides without
// widgets: its memory table MEM_IFCs and the record of one of its rows, the number of a
// new interface, what "Add IFC", "Edit IFC" and "Delete IFC" do to the interface database
// and the live links, the delete question, and the hidden keys of the debug flag.

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

#include "database/fb/fb_value.h"
#include "database/ifc_dm1.h"

namespace zento {

class TDataSet;
class TMemDataSet;
class Tfc_srv_Client_obj;

// MEM_IFCs' fields: AA, Name (40), IP (15), Port, Active, DR_RecPerSec, RE_EXEC (80) and
// DONT_ReDO_if_Card_Present.
void FC_Add_Mem_Fields(TMemDataSet& mem);
// One link's row: its number, name, address, port, whether it is switched on, its resync
// rate, its exec template and its door rule.
QList<FbValue> FC_Mem_Row(const Tfc_srv_Client_obj& link);
// The record of the current row (port, rate and flags as stored); the rest of the record
// keeps the defaults.
fc_cl_data_rec FC_Record_Of_Mem(const TDataSet& mem);
// Writes the record into the row of its AA (the current row stays current).
bool FC_Write_Mem(TDataSet& mem, const fc_cl_data_rec& rec);

// The smallest interface number of 1..255 that no row uses; 0 when there is none.
int32_t FC_New_Interface_Number(const std::vector<fc_cl_data_rec>& rows);
// The live link of that number, or none.
Tfc_srv_Client_obj* FC_Find_Client(int32_t aa);

// "Add IFC" once the editor closed with OK: inserts the row under the number, which the
// record then carries, makes the link and its queue table. False, with nothing made, when
// the insert failed.
bool FC_Add_Interface(Tifc_dm1& db, fc_cl_data_rec& rec, int32_t aa);
// "Edit IFC" once the editor closed with a change: updates the row, makes a missing queue
// table, and gives the live link of that number the new name, address, port (from its
// next connect), on/off state, resync rate, exec template and door rule. False, with
// nothing changed, when the update failed.
bool FC_Update_Interface(Tifc_dm1& db, const fc_cl_data_rec& rec);
// "Delete IFC" after its question: the link of that number is switched off, its queue
// table dropped, its row deleted, and it leaves the list and is freed. False, with
// nothing deleted, when there is no link of that number.
bool FC_Delete_Interface(Tifc_dm1& db, int32_t aa);

// "Do you realy want to delete current record?" (English and German) or its Greek text.
QString FC_Delete_Question();
// Shown once "RT" wrote "rooms.txt".
inline const QString Rooms_Txt_Created = QStringLiteral("Rooms.Txt created");
inline const QString No_New_IFC_Text = QStringLiteral("Cannot Create new IFC record");

// The debug flag's hidden keys: Alt+7, Alt+1, Alt+1 turns it on; Alt+F12 turns it off
// (window managers often keep Alt for themselves, so Ctrl+Shift with the same keys does
// the same).
class TFC_Debug_Keys {
 public:
  enum class TResult { Ignored, Consumed, Debug_On, Debug_Off };
  // A key with its modifiers; debug_on: the flag now.
  TResult Key(int key, Qt::KeyboardModifiers modifiers, bool debug_on);
  int State() const { return state_; }

 private:
  int state_ = 0;
};

}  // namespace zento
