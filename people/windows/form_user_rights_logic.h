#pragma once
// What the operator rights window decides, over plain values: the tree of windows and
// their commands with the edited operator's ticks, which commands the operator at the
// station may tick, the ticks a copy from another operator brings, the rows a save
// writes, and the window's texts. The window is form_user_rights.h.

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <functional>
#include <set>

namespace zento {

struct TRights_Command_Node {
  int32_t AA = 0;  // ENERGEIES.AA
  QString Name;
  int32_t Command_Id = 0;
  bool Loaded = false;  // ALLOWED as read (false without a row)
  bool Ticked = false;
  bool Grantable = true;  // the operator at the station may change the tick
};

struct TRights_Window_Node {
  int32_t AA = 0;
  QString Name;
  QList<TRights_Command_Node> Commands;  // by command id
};

using TRights_Tree = QList<TRights_Window_Node>;

// The rows as the database gives them.
struct TRights_Window_In {
  int32_t AA = 0;
  QString Name;
};
struct TRights_Command_In {
  int32_t AA = 0;
  int32_t WIN_AA = 0;
  QString Name;
  int32_t Command_Id = 0;
  bool Allowed = false;
};

// Who ticks: with MULTI_USER off anyone may change every tick; with it on an
// administrator may, anyone else only the commands he holds himself.
struct TRights_Granter {
  bool Multi_User = false;
  bool Is_Admin = false;
  std::set<int> Held_Commands;
  bool May_Grant(int command_id) const {
    return !Multi_User || Is_Admin || Held_Commands.count(command_id) != 0;
  }
};

// Windows in the order given, each with its commands by command id; windows without a
// command are left out; names cut to 50 characters.
TRights_Tree Build_Rights_Tree(const QList<TRights_Window_In>& windows, const QList<TRights_Command_In>& commands,
                               const TRights_Granter& granter);

// A window's box: checked with every command ticked, unchecked with none, else partly.
enum class TRights_Check { Unchecked, Partly, Checked };
TRights_Check Window_Check(const TRights_Window_Node& window);
// Ticking a window ticks (or clears) each of its commands the granter may change.
void Set_Window_Ticks(TRights_Window_Node& window, bool ticked);
// One command's tick; nothing for a command the granter may not change.
void Set_Command_Tick(TRights_Command_Node& command, bool ticked);

// The copy from another operator: each command that has a row there takes its ALLOWED
// (when the granter may change it); the others keep their ticks.
void Apply_Rights_Copy(TRights_Tree& tree, const QMap<int32_t, bool>& rows_by_energeia_aa);

// What a save writes: the commands whose tick differs from what was read, in tree order.
struct TRights_Change {
  int32_t Energeia_AA = 0;
  bool Allowed = false;
};
QList<TRights_Change> Rights_Changes(const TRights_Tree& tree);

// Opening for an operator: with MULTI_USER on, one's own rights are refused.
bool Rights_Of_Self_Refused(bool multi_user, int32_t logged_aa, int32_t edited_aa);

struct TRights_Texts {
  QString Tree_Title;
  QString Save;   // "[F9] " + entry 107
  QString Close;  // "[Esc] " + entry 108
  QString Copy;
  QString Expand_All;
  QString Collapse_All;
  QString Legend;  // "Hint"
  QString Own_Rights_Refused;
  QString Copy_Code, Copy_Name, Copy_Erased;  // the pick list's column titles
};
TRights_Texts Rights_Texts(int language);

}  // namespace zento
