// The room requests: checking an arriving customer in, room and device queries, the room
// commands of request 9, moving customers, deleting rooms and devices, service requests
// and stopping alarm sounds.

#include <QString>

#include <cmath>

#include "core/business_date.h"
#include "core/edits/key_slot_edits.h"
#include "core/edits/net_credentials.h"
#include "core/edits/room_list_edits.h"
#include "core/edits/room_orders.h"
#include "core/frames/room_commands.h"
#include "core/guests/pms_guest_moves.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/notices/wake_up.h"
#include "core/outputs/io_names.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/services/arrival_list.h"
#include "core/services/debug_log.h"
#include "core/services/main_window.h"
#include "database/data_module.h"
#include "platform/message_ids.h"
#include "platform/cp1253.h"
#include "platform/messages.h"
#include "wsserver/answer_records.h"
#include "wsserver/people_records.h"
#include "wsserver/people_windows.h"
#include "wsserver/room_records.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace ws_room_requests_detail {

// Purposes of a query that ask for a device editor's answer.
// The room window's query and answers (the workstation keeps them as cur_room_data's).
constexpr uint8_t Purpose_Room_Window_Details = 1;
// Room_Query treats this purpose and the next alike: no slot owners, no PMS guests, and an end
// record as the last thing sent. Only this one also gets the output names and linked rooms.
constexpr uint8_t Purpose_Automation_Editor = 9;
constexpr uint8_t Purpose_Device_Editor = 10;

// Check-in results of request 6 this server gives itself.
constexpr uint8_t Check_In_No_Room = 1;
// Given for a customer number of 0 or less, for no database module and for a failed read. Other
// results are passed on unchanged from Move_Arrival_Cust_To_Room.
constexpr uint8_t Check_In_No_Customer = 3;

// Move results (record 21) and their texts.
enum : int32_t {
  // Move_Customer starts from this value, so a result still at 0 after its checks means that the
  // move may be tried. Remove_PMS_Customer also takes a 0 from PMS_Guest_Check_Out as success.
  Move_Done = 0,
  Move_No_Source = 1,
  Move_No_Destination = 2,
  Move_Destination_Let = 3,
  Move_Staff_In_Source = 4,
  Move_Staff_In_Destination = 5,
  Move_PMS_In_Source = 6,
  Move_No_Guest_List = 7,
  Move_No_PMS_Guest = 8,
  Move_Not_PMS_Room = 9,
  // The checks passed but the move itself stopped; the reason is in the debug log.
  Move_Failed = 10,
};
// Move_Done and Move_Failed have no case here and give an empty text, as does a check-out code
// outside 1 to 9. The workstation then has only the number to go by.
QString Move_Text(int32_t result) {
  switch (result) {
    case Move_No_Source: return QStringLiteral("source room not found");
    case Move_No_Destination: return QStringLiteral("dest room not found");
    case Move_Destination_Let: return QStringLiteral("The \"dest\" room is not empty. Select another one.");
    case Move_Staff_In_Source: return QStringLiteral("Staff is living in \"source\" room !");
    case Move_Staff_In_Destination: return QStringLiteral("Staff is living in \"dest\" room !");
    case Move_PMS_In_Source: return QStringLiteral("PMS customer is found in \"source\" room");
    case Move_No_Guest_List: return QStringLiteral("No sharing list found");
    case Move_No_PMS_Guest: return QStringLiteral("PMS ID not found");
    case Move_Not_PMS_Room: return QStringLiteral("Moving PMS customer to not PMS-controlled room");
    default: return {};
  }
}

// The notice kinds the PMS customers window takes.
constexpr uint8_t Notice_Guest_Moved = 2;
constexpr uint8_t Notice_Guest_Removed = 3;

// The date with the time of day of `time` (a group's arrival or departure hour).
TDateTime With_Time(TDateTime date, TDateTime time) { return std::floor(date) + (time - std::floor(time)); }

TRoom_Details Details_Of(const TRoom& room) {
  TRoom_Details d;
  d.Firmware = room.Live_Snapshot().FIRMWARE;
  d.LAST_SERVICE = room.LAST_SERVICE;
  d.LAST_CLEANED = room.LAST_CLEANED;
  d.NET_USERNAME = room.NET_USERNAME;
  d.NET_PASSWORD = room.NET_PASSWORD;
  d.TEMP_OFS = room.TEMP_OFS;
  // A null WAKE_UP means that no wake-up is set: the wake fields then keep their defaults, and
  // nothing is read through the pointer.
  if (const TWake_Up_Rec* wake = room.WAKE_UP) {
    d.Wake_Up = true;
    d.Wake_Daily = wake->DAILY;
    d.Wake_Time = wake->HMERA_ORA;
    d.Wake_Message = wake->MSG;
  }
  return d;
}

// The position in the array is the slot number less one, so slot 1 is owners[0]. A slot without a
// staff owner keeps its default entry instead of being left out, or the later slots would move up.
std::array<TSlot_Owner, Key_Slot_Count> Slot_Owners_Of(const TRoom& room) {
  std::array<TSlot_Owner, Key_Slot_Count> owners{};
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    const TStaffRec* staff = room.Slot(n).STAFF_OWNER;
    if (staff == nullptr) continue;
    TSlot_Owner& o = owners[n - 1];
    o.Owned = true;
    o.Name = staff->SURNAME + QLatin1Char(' ') + staff->NAME;
    o.KIND = staff->KIND;
    o.Staff_AA = staff->AA;
  }
  return owners;
}

}  // namespace ws_room_requests_detail

// Reads the customer's row, fills in what it lacks, finds the room and hands both to the arrival
// list. Each way out passes through the answer lambda once, so the workstation is not left without
// a result while its connection is ready.
void TWs_Requests::Arrival_Cust_Query(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_room_requests_detail;
  const TArrival_Check_In_Req request = Decode_Arrival_Check_In(rec);
  // Readiness is tested when the answer is due, after the database read or the move, and not on
  // entry: the connection may have ended meanwhile.
  const auto answer = [&](uint8_t result, int32_t group_aa) {
    if (Ttcp_dm::Is_Client_Ready(client)) client.Send_Rec(Encode_Cust_Check_In(result, request.Cust_AA, group_aa));
  };
  Tdm1::TArrival_Check_In_Row row;
  // The order of the tests matters: a number of 0 or less does not reach the database, and dm1 is
  // tested before it is used.
  if (request.Cust_AA <= 0 || dm1 == nullptr || !dm1->Read_Arrival_Check_In(request.Cust_AA, row)) {
    answer(Check_In_No_Customer, 0);
    return;
  }
  const QString name = row.ONOMA.isEmpty() ? QStringLiteral("Unknown") : row.ONOMA;
  // A date of 0 counts as not given and the business date stands in for it. A row with neither
  // date gets the same day for arrival and departure, before any hours are applied.
  TDateTime arrival = row.HMERA_IN != 0 ? row.HMERA_IN : Business_Date();
  TDateTime departure = row.HMERA_OUT != 0 ? row.HMERA_OUT : Business_Date();
  // Has_ORA_IN decides, because an hour of 0 is a valid midnight. With_Time drops the time the
  // date already had: 45000.25 with an hour of 0.5 becomes 45000.5.
  if (row.Has_ORA_IN) arrival = With_Time(arrival, row.ORA_IN);
  if (row.Has_ORA_OUT) departure = With_Time(departure, row.ORA_OUT);
  TRoom* room = row.ROOM_AA > 0 ? Get_Room_By_AA(row.ROOM_AA) : nullptr;
  if (room == nullptr) {
    // From here on the row is known, so the answer carries its group number; the failure above can
    // only send 0.
    answer(Check_In_No_Room, row.GROUP_AA);
    return;
  }
  const int result = Arrival_List().Move_Arrival_Cust_To_Room(room, request.Cust_AA, row.GROUP_AA, row.PMS_AA,
                                                              name.left(30), arrival, departure, row.IS_SHARE,
                                                              request.Force);
  // The result is cut to one byte, so the arrival list's codes have to stay within 0 to 255; 256
  // would arrive as 0.
  answer(static_cast<uint8_t>(result), row.GROUP_AA);
}

// What is a set of bits, and each bit set adds its own records in the order below. The purpose
// goes back with most of them. An unknown room gets no answer at all, not even the end record.
void TWs_Requests::Room_Query(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_room_requests_detail;
  const TQuery_Req query = Decode_Query(rec);
  const TRoom* room = Get_Room_By_AA(query.Room_AA);
  if (room == nullptr) return;
  const bool device_editor = query.Purpose == Purpose_Automation_Editor || query.Purpose == Purpose_Device_Editor;
  if (query.What & QUERY_DETAILS)
    client.Send_Rec(
        Encode_Room_Details(Details_Of(*room), Ttcp_dm::Session_Allows(client, RIGHT_EDIT_ROOM), query.Purpose));
  if (query.What & QUERY_OUTPUTS) {
    for (int output = 1; output <= IO_Channel_Count; ++output)
      client.Send_Rec(Encode_Output_Settings(*room, output, query.Purpose));
    if (room->XPORT_TYPE >= XPORT_AUTOMATION && room->XPORT_TYPE <= 9 && query.Purpose == Purpose_Automation_Editor) {
      // Indexed by the output number itself, so entry 0 stays empty and 9 is the highest output
      // that fits. IO_Channel_Count must not grow past 9 unless this array and the lists below
      // grow too.
      std::array<QString, 10> names;
      for (int output = 1; output <= IO_Channel_Count; ++output)
        if (const TIO_Name_Rec* name = Find_IO_Name(room->AA, output)) names[output] = name->NAME;
      for (const TSrv_Rec& r : Encode_Output_Names(room->AA, names)) client.Send_Rec(r);
      if (room->XPORT_TYPE == XPORT_AUTOMATION && room->IO_LINKS) {
        // IO_LINKS counts outputs from 0 and these lists from 1: the rooms linked to output 3 are
        // read from entry 2 and stored in entry 3. Null links are skipped.
        std::array<std::vector<int32_t>, 10> lists;
        for (int output = 1; output <= IO_Channel_Count; ++output)
          for (const TRoom* linked : (*room->IO_LINKS)[output - 1])
            if (linked != nullptr) lists[output].push_back(linked->AA);
        for (const TSrv_Rec& r : Encode_Linked_Rooms(room->AA, lists)) client.Send_Rec(r);
      }
    }
  }
  if ((query.What & QUERY_SLOT_OWNERS) && !device_editor)
    client.Send_Rec(Encode_Slot_Owners(Slot_Owners_Of(*room), query.Purpose));
  if ((query.What & QUERY_PMS_GUESTS) && !device_editor && Room_Has_PMS_Guests(room, 1)) {
    // These are borrowed pointers: the guests stay owned by the room's list, so the vector must
    // not outlive this block.
    std::vector<const TPMS_Guest*> guests;
    for (const auto& guest : room->PMS_GUESTS->Guests) guests.push_back(guest.get());
    // Four guests go into a record, and std::min shortens the last group: 9 guests are sent as 4,
    // 4 and 1.
    for (std::size_t i = 0; i < guests.size(); i += 4)
      client.Send_Rec(Encode_PMS_Guests({guests.begin() + std::ptrdiff_t(i),
                                         guests.begin() + std::ptrdiff_t(std::min(i + 4, guests.size()))},
                                        1, query.Purpose));
    // The keys go five guests to a record, so their groups do not match those above: 9 guests make
    // 5 and 4.
    for (std::size_t i = 0; i < guests.size(); i += 5)
      client.Send_Rec(Encode_PMS_Guest_Keys({guests.begin() + std::ptrdiff_t(i),
                                             guests.begin() + std::ptrdiff_t(std::min(i + 5, guests.size()))},
                                            query.Purpose));
  }
  if (query.What & QUERY_MESSAGE) client.Send_Rec(Encode_Room_Message(room->IN_MSG, query.Purpose));
  // Sent last, whichever bits were set, so a device editor gets an end mark even when nothing else
  // was sent.
  if (device_editor) client.Send_Rec(Encode_Device_Answer_End(room->AA, query.Purpose));
}

// Sorts request 9 by its sub code; an unknown code is dropped without an answer. Apply_Room_List
// switches on the same code again, so a new room-list edit needs a case in both places.
void TWs_Requests::Room_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  switch (Req_Sub_Code(rec)) {
    case ROOM_PART_GENERAL:
    case ROOM_PART_MESSAGE:
    case ROOM_PART_OUTPUT: Room_Upload_Part(client, rec); return;
    case ROOMS_COPY_OUTPUTS:
    case ROOMS_KEY_OPTIONS:
    case ROOMS_FLOOR:
    case ROOMS_PMS_ENABLED:
    case ROOMS_TEMP_OFFSET:
    case ROOM_SHARE_KEY: Apply_Room_List(client, rec); return;
    case ROOM_SET_OUTPUTS: Ask_IO_States(client, rec); return;
    case ROOM_ERASE_SLOT: Room_Key_Changed(client, rec); return;
    case ROOM_COMMAND: Room_Command(client, rec); return;
    default: return;
  }
}

void TWs_Requests::Ask_IO_States(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TSet_Outputs_Req request = Decode_Set_Outputs(rec);
  // An unknown room stops here, before IO_State_Room is touched, so the room noted by an earlier
  // request stays in place.
  if (Get_Room_By_AA(request.Room_AA) == nullptr) return;
  // The module's answer goes to this workstation.
  client.IO_State_Room = request.Room_AA;
  const TEdit_Result result = Set_Room_Outputs(request.Room_AA, request.Flags, request.States, Caller_Of(client));
  if (result.Outcome == TEdit_Outcome::Refused) Deny(client, rec, result.Why);
}

// Uses the layout of a room command, with the slot to erase in the Command field. Only a refusal
// is answered.
void TWs_Requests::Room_Key_Changed(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TRoom_Command_Req request = Decode_Room_Command(rec);
  const TEdit_Result result = Erase_Key_Slot(request.Room_AA, request.Command, Caller_Of(client));
  if (result.Outcome == TEdit_Outcome::Refused) Deny(client, rec, result.Why);
}

void TWs_Requests::Room_Command(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  Debug_Line(QStringLiteral("ήρθε αίτηση από τερματικό rectype=") + QString::number(Req_Code(rec)), -1, 0);
  const TRoom_Command_Req request = Decode_Room_Command(rec);
  // Pads to three hexadecimal digits in capitals: 31 is logged as 01F.
  const auto hex3 = [](uint8_t v) { return QStringLiteral("%1").arg(v, 3, 16, QLatin1Char('0')).toUpper(); };
  // Room 0 with CMD_DIRTY is the bulk form and gets a log line of its own. It is then applied
  // through the same call as an order for a single room.
  if (request.Room_AA == 0 && request.Command == CMD_DIRTY)
    client.Log(QStringLiteral("μαζικά σκούπα flag1=") + hex3(request.Parameter) + QStringLiteral(", flag2=") +
               hex3(request.Parameter2));
  const TEdit_Result result = Apply_Room_Command(
      TRoom_Command{request.Room_AA, request.Command, request.Parameter, request.Parameter2}, Caller_Of(client));
  if (result.Outcome == TEdit_Outcome::Refused) Deny(client, rec, result.Why);
}

// A PMS_AA of 0 moves the whole rental, any other number moves that one guest. All checks come
// before the first change, and the first that fails sets the code that is answered.
void TWs_Requests::Move_Customer(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_room_requests_detail;
  const TMove_Req move = Decode_Move(rec);
  TRoom* source = Get_Room_By_AA(move.Source_AA);
  // For a room whose family parent is rented, the parent is the source of the move. The notice and
  // the log then name the parent, while the answer keeps the number the workstation sent.
  if (source != nullptr && source->FAMILY_PARENT != nullptr && source->FAMILY_PARENT->IS_RENTED)
    source = source->FAMILY_PARENT;
  TRoom* destination = Get_Room_By_AA(move.Destination_AA);
  const bool one_guest = move.PMS_AA != 0;
  int32_t result = Move_Done;
  // The two null tests must stay first, since the later ones read through both pointers. A let
  // destination stops only a whole-room move; a single guest may join a room that is already let.
  if (source == nullptr) result = Move_No_Source;
  else if (destination == nullptr) result = Move_No_Destination;
  else if (!one_guest && destination->IS_RENTED) result = Move_Destination_Let;
  else if (Room_Has_Staff_Key(source)) result = Move_Staff_In_Source;
  else if (Room_Has_Staff_Key(destination)) result = Move_Staff_In_Destination;
  else if (!one_guest && Room_Has_PMS_Guests(source, 1)) result = Move_PMS_In_Source;
  else if (one_guest && !destination->PMS_ENABLED) result = Move_Not_PMS_Room;
  else if (one_guest && source->PMS_GUESTS == nullptr) result = Move_No_Guest_List;
  else if (one_guest && Find_Room_PMS_Guest(move.PMS_AA, source) == nullptr) result = Move_No_PMS_Guest;
  if (result == Move_Done) {
    // Only a move that happened is told to the PMS customers window and the workstations.
    if (one_guest) {
      // The checks have proved that the guest is in the source list, so the result can be read
      // without a null test. His departure is copied before the move, which may take him off that
      // list.
      const TDateTime departure = Find_Room_PMS_Guest(move.PMS_AA, source)->HMERA_TO_FREE;
      if (FIAS_GC_Guest_Move(move.PMS_AA, destination->IS_RENTED, source, QString(), departure, false, destination))
        Post_PMS_Cust_Notice(Notice_Guest_Moved, source->AA, move.PMS_AA, destination->AA);
      else
        result = Move_Failed;
    } else if (!Move_Rental_To_Room(source, destination)) {
      result = Move_Failed;
    }
    if (result == Move_Failed)
      client.Log(QStringLiteral("move of ") +
                 (one_guest ? QStringLiteral("PMS customer ") + QString::number(move.PMS_AA) : QStringLiteral("room")) +
                 QStringLiteral(" from ") + source->TITLE + QStringLiteral(" to ") + destination->TITLE +
                 QStringLiteral(" failed"));
  }
  const TSrv_Rec answer =
      Encode_Move_Result(result, move.PMS_AA, move.Source_AA, move.Destination_AA, Move_Text(result));
  // Workstations other than the sender hear only of a single guest's successful move. Failures and
  // whole-room moves are answered to the sender alone.
  if (result == Move_Done && one_guest) server_.Send_Rec_To_All(answer);
  else client.Send_Rec(answer);
}

// Shares the request layout of a move: Source_AA is the guest's room, and Destination_AA is only
// handed back in the answer.
void TWs_Requests::Remove_PMS_Customer(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_room_requests_detail;
  const TMove_Req move = Decode_Move(rec);
  TRoom* room = Get_Room_By_AA(move.Source_AA);
  int32_t result = Move_Done;
  if (move.PMS_AA <= 0) result = Move_No_PMS_Guest;
  else if (room == nullptr) result = Move_No_Source;
  else result = PMS_Guest_Check_Out(room, move.PMS_AA, true, 3);
  // A result of 0 can only come from the check-out branch, which is reached with a room found, so
  // room is not null here.
  if (result == Move_Done) Post_PMS_Cust_Notice(Notice_Guest_Removed, room->AA, move.PMS_AA, 0);
  // A guest removed is told to every workstation, as a guest moved is, so that the PMS
  // customers window of another desk drops him too.
  const TSrv_Rec answer =
      Encode_Move_Result(result, move.PMS_AA, move.Source_AA, move.Destination_AA, Move_Text(result));
  if (result == Move_Done) server_.Send_Rec_To_All(answer);
  else client.Send_Rec(answer);
}

// The answer is built from the result code alone, because the room must not be read again once it
// has been deleted.
void TWs_Requests::Delete_Room_Or_Device(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  TRoom* room = Get_Room_By_AA(Decode_Delete_Room(rec).Room_AA);
  int result = -1;
  // Delete_Room gives its own code, while the bool of Delete_Special_Device is turned into 0 or 1.
  // A type of -1 is answered as not found, like an unknown number.
  if (room != nullptr && room->XPORT_TYPE == XPORT_ROOM) result = Main_Window().Delete_Room(room);
  else if (room != nullptr && room->XPORT_TYPE != -1) result = Main_Window().Delete_Special_Device(room) ? 0 : 1;
  const QString text = result == -1  ? QStringLiteral("not found")
                       : result == 1 ? QStringLiteral("exception error")
                                     : QString();
  client.Send_Rec(Encode_Delete_Result(result, text));
}

// The message is only queued for the main window, so this returns before the service is handled.
// It carries the room's number and not a pointer, which could be stale by the time it is read.
void TWs_Requests::Service_Request(const TReq_Bytes& rec) {
  PostMessage(mainWindowHandle(), WM_ROOM_SERVICE_BY_AA, static_cast<uintptr_t>(Decode_Service(rec).Room_AA), 0);
}

// A request that did not decode as valid is dropped silently. The sound travels in the first
// message parameter and the wish to reset the count in the second, as 1 or 0.
void TWs_Requests::Stop_Sound(const TReq_Bytes& rec) {
  const TStop_Sound_Req request = Decode_Stop_Sound(rec);
  if (request.Valid)
    PostMessage(mainWindowHandle(), WM_STOP_SOUND, static_cast<uintptr_t>(request.Sound), request.Reset_Count ? 1 : 0);
}

void TWs_Requests::Net_Credentials_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  using namespace ws_room_requests_detail;
  const TNet_Credentials_Req request = Decode_Net_Credentials(rec);
  TRoom* room = Get_Room_By_AA(request.Room_AA);
  if (room == nullptr || room->XPORT_TYPE != XPORT_ROOM) return;
  if (request.Action == NET_CREDENTIALS_NEW) {
    // Only the letters A to F are passed on; any other value of RLETTER gives an empty string.
    const QString letter = room->RLETTER >= 'A' && room->RLETTER <= 'F' ? QString(QChar(room->RLETTER)) : QString();
    Make_Net_Credentials(room, Cp1253_Decode(QByteArray::fromStdString(request.Customer)),
                         QString::number(room->ROOM_NAME), letter,
                         [](TRoom* r) { return dm1 && dm1->Insert_Auth_Net(r); });
  } else if (request.Action == NET_CREDENTIALS_DELETE) {
    // The database step is handed over as a function that gives false when there is no data
    // module, so dm1 is not used while null.
    Delete_Net_Credentials(room, [](TRoom* r) { return dm1 && dm1->Delete_Auth_Net(r); });
  } else {
    // An unknown action changes nothing, so it leaves before the room details are sent.
    return;
  }
  // The sender's room window shows what the station now holds.
  client.Send_Rec(Encode_Room_Details(Details_Of(*room), true, Purpose_Room_Window_Details));
}

}  // namespace zento
