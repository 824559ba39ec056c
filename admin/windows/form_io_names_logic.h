#pragma once
// What the IO names window and the PLC IO names window decide, over plain values: the
// rows they show (row n of the IO names is the channel of room-grid column n), the
// checks and what a save makes of the names, and their texts. The windows are
// form_io_names.h and form_plc_io_names.h.

#include <QString>

#include <array>

namespace zento {

constexpr int IO_Name_Rows = 9;
constexpr int Access_Name_Rows = 5;
constexpr int IO_Name_Width = 13;
constexpr int PLC_Name_Rows = 8;
constexpr int PLC_Name_Typed = 25;
constexpr int PLC_Name_Width = 20;

// The names and flags the IO names window edits.
struct TIO_Names_Values {
  std::array<QString, 10> Channel_Names;  // [1..9], by channel
  std::array<bool, 4> Save_To_Log{};      // [1..3], by channel
  bool IO2_Auto_Off = false;
  std::array<QString, 10> Device_Kind_Names;  // [5..9] edited
};

// The channel of edit row 1..9: the room grid's column order 3, 1, 2, 4, ... 9.
int IO_Channel_Of_Row(int row);

// The first empty row (1..9) of the channel edits, 0 when all are filled.
int First_Empty_IO_Row(const std::array<QString, IO_Name_Rows>& rows);

// A save of filled rows: each row's name (cut to 13) to its channel, the flags, and
// each access name that is not empty (cut to 13) to its device kind 5..9.
void Apply_IO_Names(TIO_Names_Values& values, const std::array<QString, IO_Name_Rows>& rows,
                    const std::array<bool, 4>& save_to_log, bool auto_off,
                    const std::array<QString, Access_Name_Rows>& access_names);

// A PLC name as stored: the first 20 characters of the trimmed text.
QString PLC_Name_Stored(const QString& typed);

struct TIO_Names_Texts {
  QString Inputs_Heading, Outputs_Heading;
  QString Save_To_Log, Auto_Off;
  QString Save, Close;  // entry 107, "[Esc] " + entry 108
  QString Error_Caption;  // entry 4
};
TIO_Names_Texts IO_Names_Texts(int language);
// The PLC window's headings are Greek in every language.
TIO_Names_Texts PLC_Names_Texts(int language);
// The empty-row message with its row number.
QString IO_Name_Empty_Text(int language, int row);

}  // namespace zento
