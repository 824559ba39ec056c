#pragma once
// What the bulk clean/dirty choice TForm_Sel_Bro decides without widgets: its texts by
// language and its result. The result names the rooms (1 rented, 2 vacant, 3 all) and the
// state (plus Sel_Bro_Clean for "clean", else dirty); -1 when the choice was cancelled.
// The main station and the workstation show the same window.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento {

constexpr int Sel_Bro_Cancelled = -1;
constexpr int Sel_Bro_Rented = 1;
constexpr int Sel_Bro_Vacant = 2;
constexpr int Sel_Bro_All = 3;
constexpr int Sel_Bro_Clean = 256;

struct TSel_Bro_Texts {
  QString Label1;
  QString Label2;
  QStringList Groups;  // the items of `L`
  QStringList States;  // the items of `ComboBox1`: dirty, clean
  QString Ok;
  QString Cancel;
};

// English for language 0, German for 2, Greek for every other value.
TSel_Bro_Texts Sel_Bro_Texts(int language);

// OK with the list's selected index (0 ..) and the state combo's index (1: clean).
int Sel_Bro_Result(int group_index, int state_index);

// What the dirty command sends for a result: 128 clean, 129 dirty, and the group.
uint8_t Sel_Bro_Dirty_Parameter(int result);
int Sel_Bro_Group(int result);

}  // namespace zento
