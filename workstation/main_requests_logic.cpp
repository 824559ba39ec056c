/*
 * Turns mouse actions on the room and device grids into requests for the station, and opens the
 * matching window when the answer arrives. A click is resolved from its row to a room of the
 * grid's list, checked against rights or room state, confirmed by a question where one is needed,
 * then encoded and sent. Opening is split in two: the click stores the row and puts the room id in
 * the shared cur_room_data, and the answer handlers later use both to find the room again. The
 * callbacks are optional and are tested before each use.
 */
#include "workstation/main_requests_logic.h"

#include <mutex>

#include "core/events/language.h"
#include "mainwindow/views/sel_bro_logic.h"
#include "platform/date_time.h"
#include "workstation/client_settings.h"
#include "workstation/form1_logic.h"
#include "workstation/services/ws_device_windows.h"
#include "workstation/services/ws_move_windows.h"
#include "workstation/services/ws_room_window.h"
#include "workstation/services/ws_sharing_debug.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

namespace {

// 0 English, 2 German, any other value Greek.
QString Pick(int language, const char* english, const char* greek, const char* german) {
  return QString::fromUtf8(language == 0 ? english : language == 2 ? german : greek);
}

const QString Error_Caption = QStringLiteral("ERROR");

// Any grid number but GRID_SPECIAL selects the room list. The reference is to the shared list
// itself, so callers take its Lock before touching Items.
TThread_List<TRoom*>& Grid_List(int grid) { return grid == GRID_SPECIAL ? Devices_List : Grid_Rooms_List; }

bool Has_Sharers(const TRoom& room) { return room.pSharing && !room.pSharing->empty(); }

// The row of a room that is still in the grid's list, -1 when it is gone.
int Grid_Row_Of(int grid, int32_t aa) {
  // The lock covers the search alone. The row is right for the order the list has at this moment
  // and may be outdated after the next sort.
  TThread_List<TRoom*>& list = Grid_List(grid);
  std::lock_guard lock(list.Lock);
  for (std::size_t i = 0; i < list.Items.size(); ++i)
    if (list.Items[i]->AA == aa) return Index_To_Row(static_cast<int>(i));
  return -1;
}

}  // namespace

// Null for a row outside the list, which callers rely on instead of checking the row themselves.
// The lock ends with the lookup and does not keep the room alive, so code that waits for the user
// or the station must look the room up again.
TRoom* Grid_Room_At(int grid, int row) {
  TThread_List<TRoom*>& list = Grid_List(grid);
  std::lock_guard lock(list.Lock);
  const int index = Row_To_Index(row);
  if (index < 0 || index >= static_cast<int>(list.Items.size())) return nullptr;
  return list.Items[static_cast<std::size_t>(index)];
}

// --- requests

TReq_Bytes Room_Cmd_Request(int32_t room_aa, uint8_t command, uint8_t argument) {
  return Encode_Room_Command(ROOM_COMMAND, TRoom_Command_Req{room_aa, command, argument, 0});
}

TReq_Bytes Room_Cmd_Ex_Request(int32_t room_aa, uint8_t command, int32_t argument1, int32_t argument2) {
  return Encode_Room_Command_Ex(TRoom_Command_Ex_Req{room_aa, command, argument1, argument2});
}

// Gives the output number that an output area stands for, passed through Map_Sort_Column, or 0
// when the area is not an output. Switch_Output takes 0 as nothing to switch.
int Area_Output(int area_kind) {
  if (area_kind < AREA_OUTPUT_FIRST || area_kind > AREA_OUTPUT_LAST) return 0;
  return Map_Sort_Column(area_kind - 9);
}

// Builds a request that toggles one output. All states start at -1, and only the clicked output
// gets its flag and a real state; an area without a valid output flags none here.
TReq_Bytes Switch_Output_Request(const TRoom& room, int area_kind) {
  TSet_Outputs_Req request;
  request.Room_AA = room.AA;
  request.States.fill(-1);
  const int output = Area_Output(area_kind);
  if (output >= 1 && output <= Outputs) {
    // Outputs are numbered from 1 and the arrays from 0, so output 3 uses element 2.
    const auto n = static_cast<std::size_t>(output - 1);
    request.Flags[n] = true;
    // Flips bit 0 and keeps the low seven bits: 0 becomes 1 and 1 becomes 0. The mask keeps the
    // result within 0 to 127, so it cannot be confused with the -1 of the untouched outputs.
    request.States[n] = (room.IO_On[n] ^ 1) & 0x7F;
  }
  return Encode_Set_Outputs(request);
}

TReq_Bytes Open_Window_Request(int32_t room_aa, uint8_t what, uint8_t purpose) {
  return Encode_Query(TQuery_Req{room_aa, what, purpose});
}

TReq_Bytes Delete_Request(const TRoom& room) { return Encode_Delete_Room(TDelete_Room_Req{room.AA, room.XPORT_TYPE}); }

// --- decisions

bool Alarm_Unacknowledged(const TRoom& room, int area_kind) {
  // An alarm counts as unacknowledged while its own state is set and its companion steady or
  // inactive state is not. Break-in has two sources sharing one steady state, so either source is
  // enough. Other areas answer false.
  switch (area_kind) {
    case AREA_BALCONY_ALARM: return room.State(DS_AC_SWITCH) && !room.State(DS_AC_INACTIVE);
    case AREA_BATH_ALARM: return room.State(DS_BATH_ALARM) && !room.State(DS_BATH_STEADY);
    case AREA_BREAK_IN:
      return (room.State(DS_BREAK_IN) || room.State(DS_BREAK_IN_SECOND)) && !room.State(DS_BREAK_IN_STEADY);
    case AREA_FIRE_ALARM: return room.State(DS_FIRE_ALARM) && !room.State(DS_FIRE_STEADY);
    default: return false;
  }
}

// Covers the same four areas as Alarm_Unacknowledged; an alarm area added to one must be added to
// the other, or its acknowledge would go out with argument 0.
uint8_t Acknowledge_Argument(int area_kind) {
  switch (area_kind) {
    case AREA_BALCONY_ALARM: return ACK_BALCONY;
    case AREA_BATH_ALARM: return ACK_BATH;
    case AREA_BREAK_IN: return ACK_BREAK_IN;
    case AREA_FIRE_ALARM: return ACK_FIRE;
    default: return 0;
  }
}

// PROT_SYNC decides which condition counts: with it on, the room's own PMS state, and AUTO_MOVE is
// ignored; with it off, AUTO_MOVE alone.
bool Clean_Dirty_Asks(const TRoom& room) {
  return Server_Options.PROT_SYNC ? room.State(DS_PMS_ENABLED) : Server_Options.AUTO_MOVE;
}

// Finds the grid column that draws an area, so that only that cell is repainted. The answer is -1
// when the area has no column in the current IO_Mode, and Repaint then does nothing.
int Area_Column(int grid, int area_kind) {
  const bool monitor = IO_Mode == TIO_Mode::Monitor;
  if (area_kind >= AREA_OUTPUT_FIRST && area_kind <= AREA_OUTPUT_LAST) {
    const int n = area_kind - AREA_OUTPUT_FIRST;
    // Monitor mode lays the outputs side by side, starting at column 2 for rooms and 1 for
    // devices. The third output (n = 2) is therefore in column 4 of the rooms and column 3 of the
    // devices.
    if (monitor) return (grid == GRID_ROOMS ? 2 : 1) + n;
    if (IO_Mode != TIO_Mode::Normal) return -1;
    const auto i = static_cast<std::size_t>(n);
    return grid == GRID_ROOMS ? Grid_Columns.Room_IO_Col[i] : Grid_Columns.Special_IO_Col[i];
  }
  if (grid == GRID_ROOMS) {
    // Of the areas that are not outputs, monitor mode keeps only out of order, in column 1 of the
    // room grid; that column shows clean/dirty otherwise.
    if (monitor) return area_kind == AREA_OUT_OF_ORDER ? 1 : -1;
    switch (area_kind) {
      case AREA_CLEAN_DIRTY: return 1;
      case AREA_MAKE_MY_ROOM: return 2;
      case AREA_BALCONY_ALARM: return 5;
      case AREA_OUT_OF_ORDER: return 6;
      case AREA_NEED_SERVICE: return 7;
      case AREA_BATH_ALARM: return 9;
      case AREA_BREAK_IN: return 11;
      case AREA_FIRE_ALARM: return 12;
      default: return -1;
    }
  }
  if (monitor) return -1;
  switch (area_kind) {
    case AREA_BALCONY_ALARM: return 5;
    case AREA_BATH_ALARM: return 6;
    case AREA_BREAK_IN: return 8;
    case AREA_FIRE_ALARM: return 9;
    default: return -1;
  }
}

// --- texts

QString Clean_Dirty_Question(const TRoom& room, const QString& departure_text, int language) {
  QString text = Pick(language, "Do you want to change clean/dirty condition?",
                      "Θέλετε να αλλάξετε κατάσταση\rκαθαρού/μη καθαρού στο δωμάτιο;", "Zimmerstatus aendern?");
  // The departure block is added if any one of the three conditions holds and there is a text to
  // show, so an empty departure text leaves the bare question.
  const bool departing = room.Is_Rented() || room.State(DS_NEED_CLEAN) || room.CLEAN_ROOM_STATUS != 6;
  if (departing && !departure_text.isEmpty())
    text += QStringLiteral("\r--------------\r") + Pick(language, "Departure", "Αναχώρηση", "Abreise") +
            QStringLiteral("\r") + QStringLiteral("--------------\r") + departure_text;
  return text;
}

QString Out_Of_Order_Question(int language) {
  return Pick(language, "Do you want to change \"Out Of Order\" Status?",
              "Θέλετε να αλλάξετε την ένδειξη\rεκτός λειτουργίας στο δωμάτιο;", "Anzeige aendern?");
}

// A room without a positive number is called "selected room" in the question, since it has no
// number to show. The name is put in place of %1 after the language is chosen, so each translation
// must keep that marker.
QString Delete_Room_Question(const TRoom& room, int language) {
  const QString name = room.ROOM_NAME > 0
                           ? Pick(language, "room num: ", "δωμάτιο No: ", "Zimmer Nr.: ") + Room_Number_Text(&room)
                           : Pick(language, "selected room", "επιλεγμένο δωμάτιο", "Ausgewaehltes Zimmer");
  return Pick(language, "Delete %1 and it's log events. Are you sure?",
              "Θα διαγραφεί το %1 και τα συμβάντα\rαπό το ημερολόγιο που αφορούν αυτό. Να συνεχίσω;",
              "Zimmer %1 und seine Ereignisse vom Kalender\rwerden geloescht! Weiter?")
      .arg(name);
}

QString Delete_Room_Caption(int language) {
  return Pick(language, "DELETE ROOM", "ΔΙΑΓΡΑΦΗ ΔΩΜΑΤΙΟΥ", "Zimmer loeschen");
}

QString Delete_Device_Question(const TRoom& device, int language) {
  const QString name = Pick(language, "Device:", "συσκευή: ", "Geraet: ") + Room_Number_Text(&device);
  return Pick(language, " %1 will be deleted. Are you sure?", "Θα διαγραφεί η %1. Να συνεχίσω;",
              " %1 wird geloescht! Weiter?")
      .arg(name);
}

QString Delete_Device_Caption(int language) {
  return Pick(language, "DELETE DEVICE", "ΔΙΑΓΡΑΦΗ ΣΥΣΚΕΥΗΣ", "Geraet loeschen");
}

QString Move_Staff_Error(int language) {
  return Pick(language, "This command is not able to move staff members.\rTry from the staff window !",
              "Με την εντολή αυτή δε μπορείτε να μετακινήσετε\rυπαλλήλους. Δοκιμάστε από το παράθυρο προσωπικού !",
              "Nicht von diesem Menu moeglich.\rVersuche es vom Mitarbeiter Menu");
}

QString Move_PMS_Error(int language) {
  return Pick(language, "This command is not able to move PMS customers.",
              "Αυτή η εντολή δε μπορεί να μετακινήσει PMS πελάτες", "Nicht moeglich fuer PMS Gaeste");
}


QString Bulk_Dirty_Log_Line(int choice, int parameter) {
  // Three upper-case hexadecimal digits padded with zeros: 26 is written as 01A.
  const auto hex3 = [](int value) { return QStringLiteral("%1").arg(value, 3, 16, QLatin1Char('0')).toUpper(); };
  return QStringLiteral("Στέλνω CMD_DIRTY με παραμέτρους c=") + hex3(choice) + QStringLiteral(", b=") +
         hex3(parameter);
}

// --- TMain_Requests

bool TMain_Requests::Send_Room_Cmd(int32_t room_aa, uint8_t command, uint8_t argument) {
  // The id is recorded before sending and whether or not the send succeeds. On_Room_Answer and
  // On_Device_Answer search by this same field, so every command sent here also changes which room
  // they look for.
  cur_room_data.Room_AA = room_aa;
  return Send_Request && Send_Request(Room_Cmd_Request(room_aa, command, argument));
}

bool TMain_Requests::Send_Room_Cmd_Ex(int32_t room_aa, uint8_t command, int32_t argument1, int32_t argument2) {
  cur_room_data.Room_AA = room_aa;
  return Send_Request && Send_Request(Room_Cmd_Ex_Request(room_aa, command, argument1, argument2));
}

// Refuses a room without a link and an area that is not an output before anything is encoded.
// Unlike Send_Room_Cmd it leaves cur_room_data alone.
bool TMain_Requests::Switch_Output(const TRoom& room, int area_kind) {
  if (room.Link == ROOM_LINK_NONE || Area_Output(area_kind) == 0) return false;
  return Send_Request && Send_Request(Switch_Output_Request(room, area_kind));
}

// Runs the action through the rights gate, or at once when no gate is set. Callers pass rows and
// ids into the action rather than room pointers, and look the room up inside it.
void TMain_Requests::Check(std::initializer_list<int> ids, std::function<void()> allowed) {
  if (Gate)
    Gate->Check_Rights(ids, std::move(allowed));
  else if (allowed)
    allowed();
}

// Now can be replaced from outside to supply another clock; without it the platform's time is
// used.
double TMain_Requests::Now_Date_Time() const { return Now ? Now() : zento::Now(); }

void TMain_Requests::Repaint(int grid, int row, int area_kind) {
  const int column = Area_Column(grid, area_kind);
  if (column >= 0 && Repaint_Cell) Repaint_Cell(grid, row, column);
}

void TMain_Requests::On_Area_Released(int grid, int area_kind, int row) {
  TRoom* room = Grid_Room_At(grid, row);
  if (!room) return;
  if (grid == GRID_SPECIAL)
    Device_Area_Released(*room, area_kind, row);
  else
    Room_Area_Released(*room, area_kind, row);
}

// A click on an alarm still waiting for acknowledgement sends the acknowledge; any other click
// only redraws the cell. True means that the command was sent.
bool TMain_Requests::Acknowledge_Or_Repaint(TRoom& room, int grid, int area_kind, int row) {
  if (Alarm_Unacknowledged(room, area_kind)) return Send_Room_Cmd(room.AA, CMD_ACKNOWLEDGE, Acknowledge_Argument(area_kind));
  Repaint(grid, row, area_kind);
  return false;
}

// Areas differ in what they demand: clean/dirty needs Right(1), out of order and the outputs need
// Right(2), while alarms, service and make-my-room are not tested for a right here.
void TMain_Requests::Room_Area_Released(TRoom& room, int area_kind, int row) {
  switch (area_kind) {
    case AREA_CLEAN_DIRTY:
      if (!Right(1)) return;
      Repaint(GRID_ROOMS, row, area_kind);
      Set_Clean_Dirty(room, row);
      return;
    case AREA_BALCONY_ALARM:
    case AREA_BATH_ALARM:
    case AREA_BREAK_IN:
    case AREA_FIRE_ALARM: Acknowledge_Or_Repaint(room, GRID_ROOMS, area_kind, row); return;
    case AREA_OUT_OF_ORDER: {
      if (!Right(2)) return;
      Repaint(GRID_ROOMS, row, area_kind);
      // The id is copied before the question, because the room may be gone by the time it is
      // answered.
      const int32_t aa = room.AA;
      if (Ask && Ask(Out_Of_Order_Question(Language_Index), QString())) Send_Room_Cmd(aa, CMD_OUT_OF_ORDER, 0);
      return;
    }
    case AREA_NEED_SERVICE:
      // Only a pending service call can be ended, so a click on the cell without one sends
      // nothing.
      if (!room.State(DS_NEED_SERVICE)) return;
      Repaint(GRID_ROOMS, row, area_kind);
      Send_Room_Cmd(room.AA, CMD_END_SERVICE, 0);
      return;
    case AREA_MAKE_MY_ROOM: Send_Room_Cmd(room.AA, CMD_MAKE_MY_ROOM, 0); return;
    default:
      // The outputs switch only with the second view-right flag (the cell is a button).
      if (area_kind >= AREA_OUTPUT_FIRST && area_kind <= AREA_OUTPUT_LAST && Right(2)) Switch_Output(room, area_kind);
      return;
  }
}

void TMain_Requests::Device_Area_Released(TRoom& device, int area_kind, int row) {
  switch (area_kind) {
    case AREA_BALCONY_ALARM:
    case AREA_BATH_ALARM:
    case AREA_BREAK_IN:
    case AREA_FIRE_ALARM: Acknowledge_Or_Repaint(device, GRID_SPECIAL, area_kind, row); return;
    default:
      if (area_kind >= AREA_OUTPUT_FIRST && area_kind <= AREA_OUTPUT_LAST && Right(2))
        Switch_Output(device, area_kind);
      return;
  }
}

// Toggles the need-clean state, after a question when Clean_Dirty_Asks says so. If a question is
// due but Ask is not set, nothing is sent.
void TMain_Requests::Set_Clean_Dirty(TRoom& room, int row) {
  (void)row;
  const int32_t aa = room.AA;
  if (Clean_Dirty_Asks(room)) {
    const int language = Language_Index;
    const QString departure = Room_Departure_Text(room, Now_Date_Time(), Lang_Table_Of(language)[LANG_CUSTOMER]);
    if (!Ask || !Ask(Clean_Dirty_Question(room, departure, language), QString())) return;
  }
  // The question waits in a loop of its own, where records may change or remove the room:
  // the state is read again once it is answered.
  TRoom* now = Get_Room_By_AA(aa);
  if (!now) return;
  // The argument is the new state: 0 for a room that needs cleaning now, 1 for one that does not.
  Send_Room_Cmd(aa, CMD_DIRTY, now->State(DS_NEED_CLEAN) ? 0 : 1);
}

void TMain_Requests::On_Right_Click(int grid, int row, int column, Qt::KeyboardModifiers modifiers) {
  if (grid == GRID_SPECIAL)
    Open_Device(row, column, modifiers);
  else
    Open_Room(row, column, modifiers);
}

void TMain_Requests::Open_Room(int row, int column, Qt::KeyboardModifiers modifiers) {
  if (Hide_Hints) Hide_Hints();
  if (!Grid_Room_At(GRID_ROOMS, row)) return;
  // The row is tested before the rights check, so an empty row asks for no right, and looked up
  // again inside the action.
  Check({RIGHT_OPEN_ROOM}, [this, row, column, modifiers] {
    room_row_ = row;
    if (Select_Row) Select_Row(GRID_ROOMS, row);
    TRoom* room = Grid_Room_At(GRID_ROOMS, row);
    if (!room) return;
    // Without Ctrl the room window is requested, and it opens only in On_Room_Answer. With Ctrl a
    // rented room goes to the move dialog instead, which checks its own right as well.
    if (!(modifiers & Qt::ControlModifier)) {
      Reset_Cur_Room_Data(column);
      // Written after the reset, so that the id of this room is the one the answer is matched
      // against.
      cur_room_data.Room_AA = room->AA;
      if (Send_Request) Send_Request(Open_Window_Request(room->AA, Query_Room_Window, Purpose_Room_Window));
      if (Show_Please_Wait) Show_Please_Wait();
      return;
    }
    if (room->Is_Rented() && Move_To_Room_Available && Move_To_Room_Available()) Move_To_Other_Room(row);
  });
}

void TMain_Requests::Open_Device(int row, int column, Qt::KeyboardModifiers modifiers) {
  if (Hide_Hints) Hide_Hints();
  TRoom* device = Grid_Room_At(GRID_SPECIAL, row);
  if (!device) return;
  special_row_ = row;
  if (Select_Row) Select_Row(GRID_SPECIAL, row);
  const int kind = device->XPORT_TYPE;
  // The encoder's row has already been selected and remembered by now; only the request is left
  // out.
  if (kind == Kind_Card_Encoder) return;  // an encoder has no window
  const int32_t aa = device->AA;
  // Holds the id and kind by value, so the device pointer is not used once the rights check has
  // begun.
  const auto open = [this, aa, kind, column, modifiers] {
    if (modifiers != Qt::NoModifier) return;  // the right button alone
    Reset_Cur_Room_Data(column);
    cur_room_data.Room_AA = aa;
    const uint8_t purpose = kind == Kind_Automation ? Purpose_Automation_Window : Purpose_Device_Window;
    if (Send_Request) Send_Request(Open_Window_Request(aa, Query_Device_Window, purpose));
    if (Show_Please_Wait) Show_Please_Wait();
  };
  if (kind == Kind_Automation)
    Check({RIGHT_OPEN_AUTOMATION}, open);
  else
    Check({RIGHT_OPEN_DEVICE}, open);
}

// Second half of Open_Room: finds the room asked about, selects its row and opens the window
// there.
void TMain_Requests::On_Room_Answer() {
  TRoom* room = Grid_Room_At(GRID_ROOMS, room_row_);
  if (!room) return;
  int row = room_row_;
  // The answer is the data of the room asked about: when the grid was sorted again
  // meanwhile, that room's row, not another room's.
  if (room->AA != cur_room_data.Room_AA) {
    // A room that left the grid gives -1 here, and the lookup below must turn that into null so
    // that no window opens.
    row = Grid_Row_Of(GRID_ROOMS, cur_room_data.Room_AA);
    room = Grid_Room_At(GRID_ROOMS, row);
    if (!room) return;
  }
  if (Select_Row) Select_Row(GRID_ROOMS, row);
  const bool debug = Debug_Panel_Visible && Debug_Panel_Visible();
  Ws_Room_Window().Open_Room_Window(room, TGrid_Cell{GRID_ROOMS, debug ? 13 : 0, row}, cur_room_data.Clicked_Column);
  if (Take_Focus) Take_Focus();
}

// Second half of Open_Device. The purpose sent with the request comes back here and picks the
// window; other purposes are ignored.
void TMain_Requests::On_Device_Answer(intptr_t purpose) {
  if (purpose != Purpose_Automation_Window && purpose != Purpose_Device_Window) return;
  TRoom* device = Grid_Room_At(GRID_SPECIAL, special_row_);
  if (!device) return;
  int row = special_row_;
  if (device->AA != cur_room_data.Room_AA) {
    row = Grid_Row_Of(GRID_SPECIAL, cur_room_data.Room_AA);
    device = Grid_Room_At(GRID_SPECIAL, row);
    if (!device) return;
  }
  const TGrid_Cell at{GRID_SPECIAL, 0, row};
  if (purpose == Purpose_Automation_Window)
    Ws_Device_Windows().Open_Automation_Window(device, at);
  else
    Ws_Device_Windows().Open_Device_Window(device, at);
  if (Take_Focus) Take_Focus();
}

// Changes the clean state in bulk from the title of column 1, the clean/dirty column. It is
// disabled in monitor mode, and a negative choice ends it with nothing sent.
void TMain_Requests::On_Title_Alt_Release(int column, QPoint global_under_title) {
  if (column != 1 || Monitor_IO || !Right(1) || !Select_Clean_Rooms) return;
  const int choice = Select_Clean_Rooms(global_under_title);
  if (choice < 0) return;
  const int parameter = Sel_Bro_Dirty_Parameter(choice);
  if (Log_Debug) Log_Debug(Bulk_Dirty_Log_Line(choice, parameter));
  // Room id 0 stands in place of a single room, and the choice is sent as a parameter and a group.
  // The call also sets the current room id to 0.
  Send_Room_Cmd_Ex(0, CMD_DIRTY, parameter, Sel_Bro_Group(choice));
}

void TMain_Requests::On_Shift_Double_Click(int row) {
  if (!Debug_Panel_Visible || !Debug_Panel_Visible()) return;
  if (TRoom* room = Grid_Room_At(GRID_ROOMS, row)) Ws_Sharing_Debug().Show_Room_Sharing_Debug(room);
}

void TMain_Requests::Delete_Room(int selected_row) {
  Check({RIGHT_DELETE_ROOM}, [this, selected_row] {
    TRoom* room = Grid_Room_At(GRID_ROOMS, selected_row);
    if (!room) return;
    const int language = Language_Index;
    // The request is built before the question, so after the answer nothing is read from a room
    // that may have been removed meanwhile.
    const TReq_Bytes request = Delete_Request(*room);
    if (Ask && Ask(Delete_Room_Question(*room, language), Delete_Room_Caption(language)) && Send_Request)
      Send_Request(request);
  });
}

void TMain_Requests::Delete_Device(int selected_row) {
  if (!Grid_Room_At(GRID_SPECIAL, selected_row)) return;
  Check({RIGHT_DELETE_DEVICE}, [this, selected_row] {
    TRoom* device = Grid_Room_At(GRID_SPECIAL, selected_row);
    if (!device) return;
    const int language = Language_Index;
    const TReq_Bytes request = Delete_Request(*device);
    if (Ask && Ask(Delete_Device_Question(*device, language), Delete_Device_Caption(language)) && Send_Request)
      Send_Request(request);
  });
}

// The order of the tests decides the outcome. PMS rooms under PROT_SYNC are handled first and open
// the customers list, or do nothing without sharers. After them a staff owner and then a room with
// sharers are refused with an error, and only what remains reaches the move dialog.
void TMain_Requests::Move_To_Other_Room(int selected_row) {
  if (!Grid_Room_At(GRID_ROOMS, selected_row)) return;
  Check({RIGHT_MOVE_CUSTOMER}, [this, selected_row] {
    TRoom* room = Grid_Room_At(GRID_ROOMS, selected_row);
    // The rented state is tested again here, since this method can be called without passing
    // through Open_Room.
    if (!room || !room->Is_Rented()) return;
    const TGrid_Cell at{GRID_ROOMS, 0, selected_row};
    const int language = Language_Index;
    if (Server_Options.PROT_SYNC && room->State(DS_PMS_ENABLED)) {
      if (Has_Sharers(*room)) Ws_Move_Windows().Open_Room_PMS_Customers(room, at);
      return;
    }
    if (room->State(DS_STAFF_OWNER)) {
      if (Show_Error) Show_Error(Move_Staff_Error(language), Error_Caption);
      return;
    }
    if (Has_Sharers(*room)) {
      if (Show_Error) Show_Error(Move_PMS_Error(language), Error_Caption);
      return;
    }
    Ws_Move_Windows().Open_Move_Customer(room, at);
  });
}

}  // namespace zento::ws
