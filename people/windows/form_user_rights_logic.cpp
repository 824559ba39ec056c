/*
 * Works out the ticks of the rights window over plain values, without widgets or database calls.
 * Build_Rights_Tree joins windows with their commands and keeps each right twice, as loaded and as
 * ticked; later edits touch the ticked value alone, and Rights_Changes compares the two for a
 * save. Single ticks, whole windows and copies all pass through Set_Command_Tick, so the grant
 * rule is kept in one place.
 */
#include "people/windows/form_user_rights_logic.h"

#include <algorithm>

#include "core/events/language.h"
#include "core/language.h"
#include "people/operator_rules/rights_tree_rules.h"

namespace zento {

namespace {

constexpr int Name_Width = 50;

}  // namespace

TRights_Tree Build_Rights_Tree(const QList<TRights_Window_In>& windows, const QList<TRights_Command_In>& commands,
                               const TRights_Granter& granter) {
  TRights_Tree tree;
  for (const TRights_Window_In& window : windows) {
    TRights_Window_Node node{window.AA, window.Name.left(Name_Width), {}};
    for (const TRights_Command_In& command : commands) {
      // A command whose WIN_AA matches none of the windows never enters the tree.
      if (command.WIN_AA != window.AA) continue;
      // Allowed fills both Loaded and Ticked, so a freshly built tree has no changes to save.
      node.Commands.append({command.AA, command.Name.left(Name_Width), command.Command_Id, command.Allowed,
                            command.Allowed, granter.May_Grant(command.Command_Id)});
    }
    if (node.Commands.isEmpty()) continue;
    // Being stable, the sort leaves commands with equal ids in the order they were read.
    std::stable_sort(node.Commands.begin(), node.Commands.end(),
                     [](const TRights_Command_Node& a, const TRights_Command_Node& b) {
                       return a.Command_Id < b.Command_Id;
                     });
    tree.append(node);
  }
  return tree;
}

// Two ticked out of three gives Partly. The zero test comes first, so a window without commands is
// Unchecked and not Checked by 0 == 0.
TRights_Check Window_Check(const TRights_Window_Node& window) {
  int ticked = 0;
  for (const TRights_Command_Node& command : window.Commands) ticked += command.Ticked ? 1 : 0;
  if (ticked == 0) return TRights_Check::Unchecked;
  return ticked == window.Commands.size() ? TRights_Check::Checked : TRights_Check::Partly;
}

void Set_Command_Tick(TRights_Command_Node& command, bool ticked) {
  if (command.Grantable) command.Ticked = ticked;
}

void Set_Window_Ticks(TRights_Window_Node& window, bool ticked) {
  for (TRights_Command_Node& command : window.Commands) Set_Command_Tick(command, ticked);
}

// A row with false clears the tick, while a missing row leaves it alone; the two are not the same.
void Apply_Rights_Copy(TRights_Tree& tree, const QMap<int32_t, bool>& rows_by_energeia_aa) {
  for (TRights_Window_Node& window : tree) {
    for (TRights_Command_Node& command : window.Commands) {
      const auto row = rows_by_energeia_aa.constFind(command.AA);
      if (row != rows_by_energeia_aa.constEnd()) Set_Command_Tick(command, row.value());
    }
  }
}

QList<TRights_Change> Rights_Changes(const TRights_Tree& tree) {
  QList<TRights_Change> changes;
  for (const TRights_Window_Node& window : tree) {
    for (const TRights_Command_Node& command : window.Commands) {
      // A tick set and then cleared again equals Loaded and is not reported.
      if (command.Ticked != command.Loaded) changes.append({command.AA, command.Ticked});
    }
  }
  return changes;
}

// A logged AA of 0 never counts as oneself, even when the edited AA is 0 too.
bool Rights_Of_Self_Refused(bool multi_user, int32_t logged_aa, int32_t edited_aa) {
  return multi_user && logged_aa != 0 && logged_aa == edited_aa;
}

TRights_Texts Rights_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  TRights_Texts t;
  t.Tree_Title = Rights_Tree_Title(language);
  t.Save = QStringLiteral("[F9] ") + table[107];
  t.Close = QStringLiteral("[Esc] ") + table[108];
  t.Copy = Rights_Copy_Caption(language);
  t.Expand_All = Rights_Expand_Caption(language);
  t.Collapse_All = Rights_Collapse_Caption(language);
  t.Legend = Rights_Legend_Caption(language);
  t.Own_Rights_Refused = Text_Of_Language({"You cannot edit your own rights", "Δεν μπορείτε να αλλάξετε τα δικά σας δικαιώματα",
                                           "Sie koennen Ihre eigenen Rechte nicht aendern"},
                                          language);
  t.Copy_Code = Text_Of_Language({"Code", "Κωδικός", "Code"}, language);
  t.Copy_Name = Text_Of_Language({"Name", "Όνομα", "Vorname"}, language);
  t.Copy_Erased = QStringLiteral("ERASED");
  return t;
}

}  // namespace zento
