#pragma once
// The station's side of the room window TForm_a_room: the settings and rights it reads
// (for room_editor_rules.h), what it shows of a live room, and the edit it hands to the
// edit layer on Save (Apply_Room_Edit of core/edits/room_edit.h, which a workstation's
// room upload runs too: it applies, saves and announces the room). The output rules stay
// as they are here; the output sheets of the panels fill them in. Main thread.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "core/edits/edit_caller.h"
#include "core/edits/room_edit.h"
#include "roomwindows/room_editor_rules.h"
#include "roomwindows/room_outputs_rules.h"

namespace zento {

struct TRoom;

// What the window reaches of the station around it (its adapter fills them): the grid
// column of each output.
struct TRoom_Window_Station {
  std::function<std::array<int, 9>()> Grid_IO_Columns;
};
extern TRoom_Window_Station Room_Window_Station;

// The settings and the logged-in operator's rights 3 and 41.
TRoom_Editor_Options Station_Room_Editor_Options();
// What the rules read of the room as the window opens.
TRoom_Sheet_State Room_Sheet_State_Of(const TRoom& room);

// The entries of the window's header, facilities, Other and Wake up tabs.
struct TRoom_Window_Values {
  int32_t Number = 0;
  char Letter = 0;
  int16_t Floor = 0;
  QString Customer;
  TDateTime Arrival_Date = 0, Arrival_Time = 0;
  TDateTime Departure_Date = 0, Departure_Time = 0;
  bool Pms_Enabled = false, Is_Virtual = false;
  // Kitchen_Has, AirC_Has, MinBar_Has, TV_Has, SuitBed, AddBed, TwoBeds, DoubleBed.
  std::array<bool, 8> Facilities{};
  bool Amea_Access = false;
  int Category = 1;            // 1 single .. 4 quadruple
  int32_t Twin_AA = 0;         // SuiteTwin, 0 none
  double Temp_Offset = 0;
  bool Zesto_Show = false;
  double Zesto_Orio = 0;
  QString Message;             // In_Msg_Memo
  bool Wake_Up = false, Wake_Daily = false;
  TDateTime Wake_Date = 0, Wake_Time = 0;
  QString Wake_Message;
  QList<int32_t> Family;       // the members of a family room, at most 2
  // The nine output sheets (index 0 = IO1); without them the outputs keep their rules.
  bool Has_Outputs = false;
  std::array<TOutput_Sheet, 9> Outputs{};
};

// The values the window opens with (today: the current date and time).
TRoom_Window_Values Room_Window_Values_Of(const TRoom& room, const TRoom_Editor_Options& options, TDateTime today);
// The edit of the room from the entries; the outputs take their sheets' rules when the
// entries have them, else they keep theirs.
TRoom_Edit Room_Edit_Of(const TRoom& room, const TRoom_Window_Values& values);
// The entries Save checks.
TRoom_Entries Room_Entries_Of(const TRoom& room, const TRoom_Window_Values& values);
// Save's checks over the live list.
TRoom_Check_Result Check_Room_Window(const TRoom& room, const TRoom_Window_Values& values, TDateTime now,
                                     int language);
// Applies the entries to the room (saved and announced); true when it was applied.
bool Apply_Room_Window(TRoom& room, const TRoom_Window_Values& values);

}  // namespace zento
