// TRoom_Grids: the room grid's mouse and keys, its button actions, the row clicks that
// open other windows, the balloons, the deletion, the sort and the floor filter.
#include <QAction>
#include <QSpinBox>

#include "components/my_edit.h"
#include "core/edits/room_orders.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_state.h"
#include "core/routines/text_routines.h"
#include "core/services/debug_log.h"
#include "core/settings.h"
#include "database/services/message_box.h"
#include "devicelink/connection/client_thread.h"
#include "mainwindow/alarm_acknowledge.h"
#include "mainwindow/grid_balloons.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/room_commands_logic.h"
#include "mainwindow/room_delete.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_state_reactions.h"
#include "mainwindow/services/operator_rights.h"
#include "mainwindow/services/device_windows.h"
#include "mainwindow/services/people_windows.h"
#include "mainwindow/services/room_windows.h"
#include "mainwindow/services/sel_bro_window.h"

namespace zento {

namespace {

// The modal flag for a scope.
class TModal_Scope {
 public:
  // Raises the caller's flag for as long as the scope lives, so an early return still lowers it.
  // The destructor writes false and does not restore an earlier value, so when an inner scope on
  // the same flag ends, the flag is down for the outer one too.
  explicit TModal_Scope(bool& flag) : flag_(flag) { flag_ = true; }
  ~TModal_Scope() { flag_ = false; }
  TModal_Scope(const TModal_Scope&) = delete;
  TModal_Scope& operator=(const TModal_Scope&) = delete;

 private:
  // A reference, so the flag must outlive the scope; here it is the modal_ member of the grid
  // object.
  bool& flag_;
};

// Only Box_Answer_Yes counts as consent. Any other answer is taken as a refusal, and the callers
// then leave the room untouched.
bool Ask(const TGrid_Question& question) {
  return Message_Box().Show_Message(question.Text, question.Caption, question.Flags) == Box_Answer_Yes;
}

}  // namespace

// ===== the button cells

void TRoom_Grids::Grid1_Mouse_Down(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
  // Runs for every mouse button and every cell, before it is known whether the press hit a button.
  Search_Edit_Clear();
  // room_press_ remembers the pressed cell until Grid1_Mouse_Up. Room_Click_Cols ties the
  // clickable columns to the current layout, so a press elsewhere returns false and nothing is
  // repainted.
  const bool pressed = room_press_.Mouse_Down(button == Qt::LeftButton, col, row, Room_Click_Cols(layout_));
  if (!pressed) return;
  // The pressed button draws sunken at once.
  Grid1->InvalidateCell(col, row);
  if (col == 0)
    if (TRoom* room = Room_Of_Row(row)) {
      const TRoomLive live = room->Live_Snapshot();
      if (live.AMEA_ALARM && Test_FAC_Flag(room->FAC1(), Wheelchair_Key_Flag)) Grid1->InvalidateCell(col, row);
    }
}

void TRoom_Grids::Grid1_Mouse_Up(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // Alt with a left release on the header of column 1 is the bulk variant of the dirty button. It
  // is tested first, so it never reaches the single room path below.
  if (button == Qt::LeftButton && (modifiers & Qt::AltModifier) && col == 1 && row == 0 && !layout_.MON_IO) {
    // Ends the pending press with -1, which is no grid column, before the selection window opens.
    room_press_.Mouse_Up(-1);
    if (Allow_Clean_Edit) Bulk_Dirty_Click();
    return;
  }
  // The action of the pressed button, as its cell looks with the mouse where it is now.
  int action = 0;
  // This must run before Mouse_Up, while room_press_ still holds the pressed cell. Pressed at
  // column 2 and released over column 5, the columns differ, so action stays 0 and no command
  // runs. The test on the row keeps the header out.
  if (room_press_.Pressed() && room_press_.Row() > 0 && room_press_.Col() == col) {
    const TCell_Look look = Room_Look(room_press_.Col(), room_press_.Row());
    if (look.Pressed) action = look.Action;
  }
  // Copied before Mouse_Up ends the press, because the cell still has to be repainted afterwards.
  const int pressed_col = room_press_.Col();
  const std::optional<int> pressed_row = room_press_.Mouse_Up(col);
  if (pressed_col >= 0 && pressed_row) Grid1->InvalidateCell(pressed_col, *pressed_row);
  if (!pressed_row || action == 0) return;
  // The room is the one of the pressed row, not of the row the mouse was released on. It is looked
  // up only now, and a row without a room does nothing.
  if (TRoom* room = Room_Of_Row(*pressed_row)) Run_Room_Action(room, action, col, *pressed_row);
}

// Shared by the room grid and the special-devices grid. False means nothing was acknowledged here,
// either because no alarm sounds are linked, the action is not one of the four alarms, or the
// acknowledgement itself returned false; both callers then repaint the cell.
bool TRoom_Grids::Run_Ack(TRoom* room, int action) {
  if (!links_.Alarm_Sounds) return false;
  switch (action) {
    case ACTION_BALCONY: return Ack_Balcony_Alarm(room, *links_.Alarm_Sounds);
    case ACTION_BATH: return Ack_Bath_Alarm(room, *links_.Alarm_Sounds);
    case ACTION_RADAR: return Ack_Radar_Alarm(room, *links_.Alarm_Sounds);
    case ACTION_FIRE: return Ack_Fire_Alarm(room, *links_.Alarm_Sounds);
    default: return false;
  }
}

// Carries out the action that the cell's look gave at release. The state changes go through
// links_.Reactions, which may be unset; those actions then do nothing.
void TRoom_Grids::Run_Room_Action(TRoom* room, int action, int col, int row) {
  switch (action) {
    case ACTION_DIRTY: Dirty_Click(room, col, row); break;
    case ACTION_BALCONY:
    case ACTION_BATH:
    case ACTION_RADAR:
    case ACTION_FIRE:
      if (!Run_Ack(room, action)) Grid1->InvalidateCell(col, row);
      break;
    case ACTION_OUT_OF_ORDER:
      // The order matters: the permission is tested before the question, so an operator without it
      // is never asked.
      if (Allow_Out_Of_Order_Edit && Ask(Out_Of_Order_Question(Language_Index)) && links_.Reactions)
        links_.Reactions->Handle_Out_Of_Order(room);
      break;
    case ACTION_WHEELCHAIR:
      // Rooms without the wheelchair key flag leave here, with neither an acknowledgement nor a
      // repaint.
      if (!Test_FAC_Flag(room->FAC1(), Wheelchair_Key_Flag)) break;
      Acknowledge_Wheelchair_Alarm(room);
      Grid1->InvalidateCell(col, row);
      break;
    case ACTION_SERVICE:
      if (links_.Reactions) links_.Reactions->Stop_Need_Service(room);
      break;
    case ACTION_MAKE_MY_ROOM:
      if (links_.Reactions) links_.Reactions->Send_Make_My_Room_If_Set(room);
      break;
    default:
      // The outputs are tested as one closed range, so ACTION_OUTPUT_1 to ACTION_OUTPUT_9 must
      // stay consecutive. The action value itself is passed on and tells which output to toggle.
      if (action >= ACTION_OUTPUT_1 && action <= ACTION_OUTPUT_9 && links_.Reactions)
        links_.Reactions->Toggle_Manual_Output(room, action);
      break;
  }
}

// Toggles the cleaning state of one room. The permission comes first, then a question if
// Dirty_Click_Question wants one for this room.
void TRoom_Grids::Dirty_Click(TRoom* room, int col, int row) {
  if (!Allow_Clean_Edit) return;
  Grid1->InvalidateCell(col, row);
  const TGrid_Question question = Dirty_Click_Question(*room, Language_Index);
  if (question.Ask && !Ask(question)) return;
  // NEED_CLEAN is read after the question is answered, so the toggle starts from the state the
  // room has by then: nonzero sends 0, zero sends 1.
  if (links_.Reactions) links_.Reactions->Handle_Clean_With_OnHold(room, room->NEED_CLEAN ? 0 : 1);
}

// Opens the selection window at the header cell of column 1. A negative result sends nothing; any
// other carries both the dirty parameter and the room group, which two helpers take out of the
// same number.
void TRoom_Grids::Bulk_Dirty_Click() {
  const int result = Sel_Bro_Window().Show_Sel_Bro(Grid1, Grid1->Cell_Rect_In_Widget(1, 0));
  if (result < 0) return;
  Send_Dirty_To_Rooms(Sel_Bro_Dirty_Parameter(result), Sel_Bro_Group(result));
}

void TRoom_Grids::Send_Dirty_To_Rooms(uint8_t parameter, int group) {
  if (links_.Reactions) links_.Reactions->Send_Dirty_To_Rooms(parameter, group);
}

// ===== row clicks, double clicks and hover

void TRoom_Grids::Hide_Balloons() {
  Cool_Facs->hide();
  Staff_Hint->hide();
  SharersHint->hide();
}

// Each click first clears the balloons, so at most the one opened by this click is left. A right
// click on a room row goes to Right_Click_Room, and a left click on column 3 or 4 asks for a
// reader balloon.
void TRoom_Grids::Grid1_Col_Row_Click(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  Hide_Balloons();
  if (Grid_Rooms_List.RawList().isEmpty()) return;
  if (button == Qt::RightButton && row >= Grid1->FixedRows() && col >= 0) {
    if (TRoom* room = Room_Of_Row(row)) Right_Click_Room(room, col, row, modifiers);
    return;
  }
  // The staff balloon has precedence; the guest balloon is tried only when the staff one returned
  // false.
  if (button == Qt::LeftButton && (col == 3 || col == 4) && !layout_.MON_IO && row > 0)
    if (!Show_Reader_Staff_Hint(col, row)) Show_Reader_Guest_Hint(col, row);
}

// Opens one of three things by modifier: Control starts a room move, Shift the PLC settings, and
// neither the room window. Control is tested first, so it wins when both are held.
void TRoom_Grids::Right_Click_Room(TRoom* room, int col, int row, Qt::KeyboardModifiers modifiers, bool from_wake_up) {
  if (!CheckRights({1})) return;
  TModal_Scope modal(modal_);
  // The row has to be selected before anything else, because Move_To_Room takes its room from
  // Grid1->Row().
  Grid1->SetRow(row);
  if (modifiers & Qt::ControlModifier) {
    if (room->IS_RENTED && MoveToRoom_Item->isEnabled() && MoveToRoom_Item->isVisible()) {
      // Move_To_Room raises the flag again with its own scope once its checks pass, so it is
      // lowered here first. The outer scope then merely writes false once more.
      modal_ = false;
      Move_To_Room();
    }
    // Control ends here even when the room cannot be moved, so it never falls through to the room
    // window.
    return;
  }
  if (modifiers & Qt::ShiftModifier) {
    // The read is requested before the settings window opens. A room without a thread skips the
    // request, but its window still opens.
    if (room->THREAD) room->THREAD->SEND_READ_PLC();
    Device_Windows().Show_PLC_Settings(Grid1, Grid1->Cell_Rect_In_Widget(1, row), room);
    return;
  }
  // The room window's edit saves and announces the room itself (as a workstation's does).
  Room_Windows().Edit_Room(Grid1, Grid1->Cell_Rect_In_Widget(0, row), room, col, from_wake_up ? 1 : 0);
}

// Cell_Rect_In_Widget counts from the grid's own corner; adding the grid's position gives the
// rectangle in the coordinates of its parent.
QRect TRoom_Grids::Grid1_Cell_In_Panel(int col, int row) const {
  return Grid1->Cell_Rect_In_Widget(col, row).translated(Grid1->pos());
}

// The result tells the click handler whether to go on to the guest balloon. When there is nothing
// to show for this column, a staff balloon left from another cell is hidden.
bool TRoom_Grids::Show_Reader_Staff_Hint(int col, int row) {
  TRoom* room = Room_Of_Row(row);
  if (!room) return false;
  const std::optional<TStaff_Balloon> balloon = Staff_Balloon_Of(room->Live_Snapshot(), col);
  if (!balloon) {
    Staff_Hint->hide();
    return false;
  }
  // The content is set before the place is worked out, since Balloon_Place is given the balloon's
  // size.
  Staff_Hint->Set(*balloon);
  const QRect cell = Grid1->Cell_Rect_In_Widget(col, row);
  Staff_Hint->Show_At(Balloon_Place(cell, Grid1->pos(), Grid1->height(), Staff_Hint->size()));
  last_balloon_row_ = row;
  return true;
}

bool TRoom_Grids::Show_Reader_Guest_Hint(int col, int row) {
  TRoom* room = Room_Of_Row(row);
  // A missing room and a room without guest data both end as an empty optional, so either one
  // hides the old balloon.
  const std::optional<TGuest_Balloon> balloon = room ? Guest_Balloon_Of(*room, room->Live_Snapshot(), col) : std::nullopt;
  if (!balloon) {
    SharersHint->hide();
    return false;
  }
  SharersHint->Set(*balloon);
  const QRect cell = Grid1->Cell_Rect_In_Widget(col, row);
  SharersHint->Show_At(Balloon_Place(cell, Grid1->pos(), Grid1->height(), SharersHint->size()));
  last_balloon_row_ = row;
  return true;
}

void TRoom_Grids::Show_Facilities(int row, bool keep_slot) {
  TRoom* room = Room_Of_Row(row);
  if (!room) return;
  // The tag is the key slot the balloon last stood on. With keep_slot a tag of 3 stays 3; without
  // it the balloon starts again at slot 1.
  const int slot = keep_slot ? Cool_Facs->Tag : 1;
  Cool_Facs->Set(Facilities_Balloon_Of(*room, slot));
  const QRect cell = Grid1->Cell_Rect_In_Widget(0, row);
  Cool_Facs->Show_At(Balloon_Place(cell, Grid1->pos(), Grid1->height(), Cool_Facs->size()));
  last_balloon_row_ = row;
}

// Only column 0 of a room row has a double click of its own: the facilities balloon, or the
// sharing debug window with Shift while the debug panel is shown.
void TRoom_Grids::Grid1_Col_Row_Dbl_Click(int col, int row, Qt::KeyboardModifiers modifiers) {
  if (Grid_Rooms_List.RawList().isEmpty()) return;
  if (col != 0 || row < 1) {
    Cool_Facs->hide();
    Staff_Hint->hide();
    // A fast second click on a button cell counts as a click of its own.
    Grid1_Mouse_Down(col, row, Qt::LeftButton, modifiers);
    return;
  }
  TRoom* room = Room_Of_Row(row);
  if (!room) return;
  // The link is a callback that may be unset, which counts as a hidden panel.
  const bool debug_panel = links_.Debug_Panel_Shown && links_.Debug_Panel_Shown();
  if ((modifiers & Qt::ShiftModifier) && debug_panel) {
    const QString value = room->TWIN_CHECK_OUT ? QStringLiteral("True") : QStringLiteral("False");
    Debug_Line(QStringLiteral("[Room ") + room->TITLE + QStringLiteral("] <b>") + Font_Color_Tag(QStringLiteral("clBlue")) +
                   QStringLiteral("twin_check_out") + Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral("</b>=") +
                   value,
               room->AA);
    // The twin's line is written under the twin's own AA, not under that of the clicked room.
    if (Is_Twin_Room(room) && room->TWIN)
      Debug_Line(QStringLiteral("[Room ") + room->TWIN->TITLE + QStringLiteral("] (") +
                     Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("twin") +
                     Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral(") <b>twin_check_out</b>=") +
                     (room->TWIN->TWIN_CHECK_OUT ? QStringLiteral("True") : QStringLiteral("False")),
                 room->TWIN->AA);
    People_Windows().Show_Sharing_Debug(room->AA, room);
    return;
  }
  // A balloon that is already open keeps its key slot when it moves to another row; a closed one
  // opens at slot 1.
  Show_Facilities(row, Cool_Facs->isVisible());
}

void TRoom_Grids::Grid1_Cell_Crossed(int col, int row, bool leaving) {
  const bool hover_line = !Settings.P_SHOW && Settings.P_M_OVER;
  // Cell_Crossed stands on the left of the "or" so that it runs on every crossing and the press
  // state follows the mouse. The hover part concerns column 0 alone, and only with P_SHOW off and
  // P_M_OVER on.
  const bool repaint = room_press_.Cell_Crossed(col, row) || (col == 0 && row != -99 && hover_line);
  if (repaint && col >= 0 && row >= 0) Grid1->InvalidateCell(col, row);
  if (leaving) Hide_Balloons();
}

void TRoom_Grids::Grid1_Mouse_In_Out() {
  if (Settings.P_SHOW || !Settings.P_M_OVER) return;
  const TGridCoord cell = Grid1->Mouse_Cell();
  // The header row and a position outside the rows are skipped, as both give a Y below 1.
  if (cell.Y >= 1) Grid1->InvalidateCell(0, cell.Y);
}

// ===== keys

void TRoom_Grids::Find_Next_Reader_Staff(int kind) {
  // Lets the search read the kind at a cell without knowing rooms: column 3 gives the inside
  // reader, any other column the outside one. A row without a room gives 0.
  const auto reader_of = [this](int row, int col) {
    const TRoom* room = Room_Of_Row(row);
    if (!room) return 0;
    const TRoomLive live = room->Live_Snapshot();
    return static_cast<int>(col == 3 ? live.INSIDE_KIND : live.OUTSIDE_KIND);
  };
  // A hit selects its row and opens the staff balloon there. Without a hit, the selection and the
  // balloons stay as they are.
  if (const auto hit = staff_search_.Find_Next(kind, Grid1->RowCount(), reader_of)) {
    Grid1->SetRow(hit->Row);
    Show_Reader_Staff_Hint(hit->Col, hit->Row);
  }
}

void TRoom_Grids::Find_Prev_Reader_Staff(int kind) {
  const auto reader_of = [this](int row, int col) {
    const TRoom* room = Room_Of_Row(row);
    if (!room) return 0;
    const TRoomLive live = room->Live_Snapshot();
    return static_cast<int>(col == 3 ? live.INSIDE_KIND : live.OUTSIDE_KIND);
  };
  // Uses the same staff_search_ object as Find_Next_Reader_Staff, so both directions share its
  // state.
  if (const auto hit = staff_search_.Find_Prev(kind, Grid1->RowCount(), reader_of)) {
    Grid1->SetRow(hit->Row);
    Show_Reader_Staff_Hint(hit->Col, hit->Row);
  }
}

bool TRoom_Grids::Window_Key(int key, Qt::KeyboardModifiers modifiers) {
  // Grid_Window_Key decides from the key and the balloon facts, and Run_Window_Key acts on the
  // decision. The result says whether the key was used up.
  return Run_Window_Key(Grid_Window_Key(key, modifiers, Balloon_Facts()));
}

TWindow_Key_Facts TRoom_Grids::Balloon_Facts() const {
  TWindow_Key_Facts facts;
  facts.Cool_Facs_Shown = Cool_Facs->isVisible();
  // The facilities balloon counts in both facts, so Any_Balloon_Shown is true whenever
  // Cool_Facs_Shown is.
  facts.Any_Balloon_Shown = facts.Cool_Facs_Shown || Staff_Hint->isVisible() || SharersHint->isVisible();
  return facts;
}

bool TRoom_Grids::Run_Window_Key(const TWindow_Key& key) {
  switch (key.Action) {
    case TWindow_Key_Action::Prev_Key_Slot:
    case TWindow_Key_Action::Next_Key_Slot:
      // The key slot is the facilities balloon's tag; the balloon shows again for the row.
      Cool_Facs->Tag = Facilities_Slot_Step(Cool_Facs->Tag, key.Action == TWindow_Key_Action::Next_Key_Slot ? 1 : -1);
      // True makes Show_Facilities use the tag just stepped; false would put it back to 1.
      Show_Facilities(Grid1->Row(), true);
      break;
    // The number is the reader kind to look for: 2 for the cleaner keys, 3 for the maintainer
    // keys.
    case TWindow_Key_Action::Prev_Cleaner: Find_Prev_Reader_Staff(2); break;
    case TWindow_Key_Action::Next_Cleaner: Find_Next_Reader_Staff(2); break;
    case TWindow_Key_Action::Prev_Maintainer: Find_Prev_Reader_Staff(3); break;
    case TWindow_Key_Action::Next_Maintainer: Find_Next_Reader_Staff(3); break;
    case TWindow_Key_Action::Hide_Balloons: Hide_Balloons(); break;
    default: break;
  }
  // Comes after the action and leaves Staff_Hint alone, so a staff balloon that a search has just
  // opened stays visible.
  if (key.Hide_Facilities_And_Guests) {
    Cool_Facs->hide();
    SharersHint->hide();
  }
  return key.Consumed;
}

// ===== deleting, sorting, filtering, moving

void TRoom_Grids::Delete_Current_Room(Qt::KeyboardModifiers modifiers) {
  if (!CheckRights({26})) return;
  TModal_Scope modal(modal_);
  // Deleting one room hands this to Delete_Room as its callback; the bulk branch passes none and
  // refreshes once after its loop.
  const auto refresh = [this] { Update_Room_Grid_Rows(true, true); };
  const bool debug_panel = links_.Debug_Panel_Shown && links_.Debug_Panel_Shown();
  if ((modifiers & Qt::ControlModifier) && debug_panel) {
    if (!Ask(Delete_All_Rooms_Question(Language_Index))) return;
    int row = Grid1->Row();
    // A deletion that returns 0 keeps the row number, because the next room moves up into it; a
    // failure steps past the room. From row 1 with three rooms where the second fails: one goes,
    // row becomes 2, the third goes, and 2 > 1 ends the loop. Without the step a failing room
    // would repeat forever.
    while (!Grid_Rooms_List.RawList().isEmpty() && row <= Grid_Rooms_List.Count()) {
      TRoom* room = Room_Of_Row(row);
      if (!room || Delete_Room(room, Language_Index, {}) != 0) ++row;
    }
    refresh();
    return;
  }
  TRoom* room = Room_Of_Row(Grid1->Row());
  if (!room || !Ask(Delete_Room_Question(*room, Language_Index))) return;
  Delete_Room(room, Language_Index, refresh);
}

void TRoom_Grids::Sort_Rooms(TRoom_Sort sort, bool repaint) {
  // Choosing the current order again only refreshes the sort items. With repaint false the list is
  // sorted even when the order is unchanged.
  if (repaint && sort == Room_Sort) {
    Update_Sort_Items();
    return;
  }
  Room_Sort = sort;
  Update_Sort_Items();
  {
    // The lock covers only the sorting and is released before the repaint is requested.
    std::lock_guard<std::recursive_mutex> lock(Room_Grid_Lock);
    Sort_Grid_Rooms(sort);
  }
  if (repaint) Grid1->viewport()->update();
}

bool TRoom_Grids::Set_Floor_Filter(int floor) {
  // When the filter is not applied, the sort items, columns and rows are left untouched and the
  // caller gets false.
  if (!Apply_Floor_Filter(floor)) return false;
  Update_Sort_Items();
  Setup_Room_Grid(false);
  Update_Room_Grid_Rows(false, true);
  return true;
}

// Works on the selected row, so callers must select the room first. A row without a room leaves
// before the rights check.
void TRoom_Grids::Move_To_Room() {
  TRoom* room = Room_Of_Row(Grid1->Row());
  if (!room || !CheckRights({28}) || !room->IS_RENTED) return;
  TModal_Scope modal(modal_);
  const QRect rect = Grid1->Cell_Rect_In_Widget(0, Grid1->Row());
  // Move_To_Room_Start makes the choice from the room and the PROT_SYNC setting; this switch only
  // shows the matching window or refusal. Every case returns, and the scope lowers modal_ on each
  // way out.
  switch (Move_To_Room_Start(*room, Settings.PROT_SYNC)) {
    case TMove_Start::Nothing: return;
    case TMove_Start::PMS_Guests_Form:
      People_Windows().Show_Room_PMS_Custs_Form(Grid1, rect, room);
      return;
    case TMove_Start::Staff_Refused:
      Message_Box().Show_Message(Move_Staff_Refused_Text(Language_Index), Error_Caption(Language_Index), Msg_Icon_Error);
      return;
    case TMove_Start::PMS_Refused:
      Message_Box().Show_Message(Move_PMS_Refused_Text(Language_Index), Error_Caption(Language_Index), Msg_Icon_Error);
      return;
    case TMove_Start::Move_Form:
      People_Windows().Show_Move_To_Room_Form(Grid1, rect, room, 0);
      return;
  }
}

}  // namespace zento
