#pragma once
// What the room PLC window decides without widgets: its controls as plain values (eight
// input rows of a kind box, a "push" and a "hold" line of eight boxes and a presence box;
// the follow radios of outputs 2..8; D1..D3), how a PLC packet fills them and how they
// fill a packet, the rules between the inputs' kinds and the outputs they may drive, and
// the window's texts. QtCore only.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

#include "devicelink/connection/plc_packeto.h"

namespace zento {

constexpr int PLC_Outputs = 8;
constexpr int PLC_Kind_Count = 13;  // kinds 0..12
constexpr int PLC_Delay_Max_Secs = 255 * PLC_Delay_Unit_Secs;  // 3825

// A check box or radio of the window.
struct TPLC_Box {
  bool Enabled = false;
  bool Checked = false;
  bool Visible = true;
  bool operator==(const TPLC_Box&) const = default;
};

// The presence box's caption.
enum class TPLC_Presence { Always, By_Presence, By_Absence };

struct TPLC_Input {
  int Kind = PLC_INPUT_NONE;
  bool Kind_Enabled = true;
  // The items of the kind box that may be chosen.
  std::array<bool, PLC_Kind_Count> Kind_Items{true, true, true, true, true, true, true,
                                              true, true, true, true, true, true};
  std::array<TPLC_Box, PLC_Outputs> Push{};
  std::array<TPLC_Box, PLC_Outputs> Hold{};
  bool Hold_Line = true;  // the "hold" line and its label are shown
  TPLC_Box Presence{};
  TPLC_Presence Presence_Caption = TPLC_Presence::Always;
  bool operator==(const TPLC_Input&) const = default;
};

struct TPLC_Controls {
  std::array<TPLC_Input, PLC_Inputs> Inputs{};
  // The radios of outputs 2..8 under "1st output will follow the output:".
  std::array<TPLC_Box, PLC_Outputs - 1> Follow{};
  std::array<int, 3> Delay_Secs{};  // D1..D3
  uint8_t Input_States = 0;         // bit i-1: input i active
  uint8_t Output_States = 0;        // bit j-1: output j on
  bool operator==(const TPLC_Controls&) const = default;
};

// The rules between the kinds and the boxes; run after every change of a kind, a click
// on a push, hold or presence box, a read answer and Clear.
void Apply_PLC_Rules(TPLC_Controls& controls);
// A new kind for input i (1..8): its boxes are unchecked first, then the rules run.
void Change_PLC_Kind(TPLC_Controls& controls, int input, int kind);
// "Clear": no kinds, nothing checked, D1..D3 0, every state off; then the rules.
void Clear_PLC_Controls(TPLC_Controls& controls);
// A box clicked by the operator (line 0 push, 1 hold, 2 presence; output 1..8): checked
// as asked, then the rules.
void Click_PLC_Box(TPLC_Controls& controls, int input, int line, int output, bool checked);
// A follow radio (output 2..8) chosen.
void Choose_PLC_Follow(TPLC_Controls& controls, int output);

// A packet with no command byte has nothing to show.
bool PLC_Packet_Empty(const TPLC_Packeto& packet);
// The packet into the controls (a kind above 12 shows as none); false for an empty packet,
// which changes nothing.
bool Packet_To_Controls(const TPLC_Packeto& packet, TPLC_Controls& controls);
// The controls into a write packet (command 221).
void Controls_To_Packet(const TPLC_Controls& controls, TPLC_Packeto& packet);
// The D boxes: seconds in steps of 15, at most 3825 (a value between steps is written as
// the step below).
int PLC_Delay_Units(int secs);

// ===== the print

// What the printed PLC program shows besides the controls.
struct TPLC_Print_Facts {
  QString Room_Title;                           // empty without a room: "???"
  std::array<QString, PLC_Inputs> Input_Names;
  std::array<QString, PLC_Outputs> Output_Names;
  int Language = 0;
};
constexpr int PLC_Report_Rows = PLC_Inputs;
// The value of report variable `name` for the record of input row+1 (row 0..7); false for
// a name the print does not know. Boxes print "X" when enabled or checked, else nothing.
bool PLC_Report_Value(const TPLC_Controls& controls, const TPLC_Print_Facts& facts, const QString& name, int row,
                      QString& value);

// ===== texts

// The kind box's items (German shows the English ones).
QStringList PLC_Kind_Texts(int language);
QString PLC_Presence_Text(TPLC_Presence caption, int language);
QString PLC_Title_Text(const QString& room_title, int language);
QString PLC_Window_Caption();
QString PLC_Push_Label(int language);
QString PLC_Hold_Label(int language);
QString PLC_Operating_Label(int language);
QString PLC_Kind_Label(int language);
QString PLC_Follow_Caption(int language);
QString PLC_Follow_Hint();
QString PLC_Delay_Hint(int d, int language);  // d 1..3
QString PLC_Cover_Text(int language);
enum class TPLC_Button { Read, Clear, Print, Copy_To };
QString PLC_Button_Caption(TPLC_Button button, int language);
// The name of input or output n from its setting (PLC_IN1.., PLC_OUT1..): the digit unless
// named.
QString PLC_Name(const QString& setting, int n);
// An output's name is drawn rotated by 45 degrees when longer than one character.
inline bool PLC_Name_Rotated(const QString& name) { return name.size() > 1; }
// The print's failures: the template missing, or not loadable (%s the full path).
QString PLC_Template_Missing_Text(const QString& path, int language);
QString PLC_Template_Broken_Text(const QString& path, int language);

}  // namespace zento
