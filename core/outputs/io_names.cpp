/*
 * Keeps output names and grid captions in memory and, on request, writes the same change to the
 * database. Names live in a flat list whose records are owned here, created by the setter and
 * freed by the delete, forget and clear routines; captions belong to their controller's record.
 * Without a data module the memory is still changed and the write is left out.
 */
#include "core/outputs/io_names.h"

#include "core/rooms/global_lists.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/room.h"
#include "core/services/data_module.h"

namespace zento {

TIO_Name_Rec* Find_IO_Name(int32_t room_aa, int32_t io_idx) {
  for (TIO_Name_Rec* rec : IO_Names_List)
    if (rec->ROOM_AA == room_aa && rec->IO_IDX == io_idx) return rec;
  return nullptr;
}

void Set_IO_Name(int32_t room_aa, int32_t io_idx, const QString& name, bool save) {
  const QString kept = name.left(IO_Name_Max_Length);
  TIO_Name_Rec* rec = Find_IO_Name(room_aa, io_idx);
  if (!rec) {
    // The list holds a raw pointer and is its owner, so whatever takes a record out must also
    // delete it.
    rec = new TIO_Name_Rec{room_aa, io_idx, {}};
    IO_Names_List.append(rec);
  }
  rec->NAME = kept;
  if (save)
    if (TDataModuleService* db = Data_Module()) db->Save_IO_Name_Row(room_aa, io_idx, kept);
}

void Delete_IO_Name(int32_t room_aa, int32_t io_idx) {
  TIO_Name_Rec* rec = Find_IO_Name(room_aa, io_idx);
  if (!rec) return;
  if (TDataModuleService* db = Data_Module()) db->Delete_IO_Name_Row(room_aa, io_idx);
  IO_Names_List.removeOne(rec);
  delete rec;
}

void Forget_IO_Names(int32_t room_aa) {
  // Walks from the end, because takeAt shifts the later records down and a forward walk would pass
  // over the one that follows a removed record.
  for (qsizetype i = IO_Names_List.size() - 1; i >= 0; --i) {
    if (IO_Names_List[i]->ROOM_AA != room_aa) continue;
    delete IO_Names_List.takeAt(i);
  }
}

void Clear_IO_Names_List() {
  qDeleteAll(IO_Names_List);
  IO_Names_List.clear();
}

void Set_Auto_Col_Names(int32_t controller_aa, int column, const QString& line1, bool save,
                        const QString& line2) {
  if (column < First_Caption_Column || column > Last_Caption_Column) return;
  TRoom* controller = Devices_List.Find_By_AA(controller_aa, Any_Kind);
  if (!controller) return;
  // The table keeps 6 characters a line: a longer line would make the statement fail.
  const QString first = line1.left(Caption_Max_Length);
  const QString second = line2.left(Caption_Max_Length);

  // Remembered before the table is made, since afterwards a new table looks like one whose columns
  // are all empty.
  const bool just_made = !controller->AUTO_COL_NAMES;
  if (just_made) controller->AUTO_COL_NAMES = std::make_unique<TAuto_Col_Names>();
  TAuto_Col_Name& caption = controller->AUTO_COL_NAMES->Column(column);

  if (save) {
    TDataModuleService* db = Data_Module();
    if (first.isEmpty() && second.isEmpty()) {
      if (db) db->Delete_Auto_Col_Names_Row(controller_aa, column);
      caption = TAuto_Col_Name{};
      return;
    }
    if (db) {
      // The old captions tell whether a row exists, so they must be tested before the assignments
      // below. From empty to "POOL" inserts; from "POOL" to "BAR" updates.
      if (just_made || (caption.LINE1.isEmpty() && caption.LINE2.isEmpty()))
        db->Insert_Auto_Col_Names_Row(controller_aa, column, first, second);
      else
        db->Update_Auto_Col_Names_Row(controller_aa, column, first, second);
    }
  }
  caption.LINE1 = first;
  caption.LINE2 = second;
}

}  // namespace zento
