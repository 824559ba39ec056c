#pragma once
// The names of the outputs (IO_Names_List, table IO_NAMES) and the column captions of
// automation controllers (TRoom::AUTO_COL_NAMES, table AUTO_COL_NAMES). Main thread.

#include <QString>

#include <cstdint>

namespace zento {

// The name of output IO_IDX of the record ROOM_AA.
struct TIO_Name_Rec {
  int32_t ROOM_AA = 0;
  int32_t IO_IDX = 0;
  QString NAME;
};

// The longest output name the table keeps.
constexpr int IO_Name_Max_Length = 30;

// The record of that output, or none.
TIO_Name_Rec* Find_IO_Name(int32_t room_aa, int32_t io_idx);
// Updates the output's record or adds one; with save the row is written. A name is cut
// to IO_Name_Max_Length characters first, so memory and table agree.
void Set_IO_Name(int32_t room_aa, int32_t io_idx, const QString& name, bool save);
// When the output has a name: its row is deleted and the record freed.
void Delete_IO_Name(int32_t room_aa, int32_t io_idx);
// Frees the records of every output of ROOM_AA; the table is left alone (the caller has
// deleted the rows in its own transaction).
void Forget_IO_Names(int32_t room_aa);
// Frees every record of IO_Names_List and empties it (end of the program).
void Clear_IO_Names_List();

// Sets the captions of column 3..9 of the automation grid for the controller with that
// AA in Devices_List (nothing when absent or for another column); its caption table is
// made when missing. Each line is cut to 6 characters before anything else. With save:
// two empty lines delete the row and empty both captions; otherwise the row is inserted
// when the table was just made or the column had no captions, else updated.
void Set_Auto_Col_Names(int32_t controller_aa, int column, const QString& line1, bool save,
                        const QString& line2);

}  // namespace zento
