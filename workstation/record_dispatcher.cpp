/*
 * Cuts the byte stream from the server into records and acts on each by its type: decode, update
 * the shared room, staff, group or settings data, then tell the windows concerned. Bytes enter
 * through Dispatch_Bytes; the switch in Dispatch_Record handles small records in place and passes
 * larger ones to a method per subject. Windows are reached through slots, by posted messages where
 * handling can wait and by sent ones where it must finish before the next record or while a
 * pointer to the record is still valid. Hotel keys set Session_Ready, which some redraws of the
 * room grid wait for.
 */
#include "workstation/record_dispatcher.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/frames/key_job_record.h"
#include "core/services/debug_log.h"
#include "keycards/key_kinds.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "workstation/client_settings.h"
#include "workstation/room_records.h"
#include "workstation/services/ws_key_writer.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_people.h"
#include "wsserver/wire/srv_room.h"
#include "wsserver/wire/srv_settings.h"

namespace zento::ws {

// Shared by the whole workstation and value-initialised, so a slot starts with a zero handle until
// a window is entered in it.
std::array<WindowHandle, Window_Slot_Count> Window_Handles{};

namespace {

// Returns before the window has seen the message, so w and l must be plain values or a block the
// receiver owns, not the address of a local.
void Post(TWindow_Slot slot, unsigned msg, uintptr_t w, intptr_t l) { PostMessage(Window_Of(slot), msg, w, l); }
void Send(TWindow_Slot slot, unsigned msg, uintptr_t w, intptr_t l) { SendMessage(Window_Of(slot), msg, w, l); }
// The step through uint32_t stops sign extension in a 64-bit word: -1 travels as 0xFFFFFFFF, and
// the receiver gets -1 back by narrowing to 32 bits.
uintptr_t W(int32_t value) { return static_cast<uintptr_t>(static_cast<uint32_t>(value)); }

// A copy of the record for a window that reads it during SendMessage.
void Send_Record(TSrv_Rec rec, WindowHandle handle, unsigned msg, bool as_wparam) {
  if (handle == No_Window) return;
  // rec is a parameter by value, so this address is good only until the function returns; a
  // receiver that needs the data later must copy it. as_wparam chooses which of the two message
  // parameters carries the address.
  const auto address = reinterpret_cast<intptr_t>(&rec);
  SendMessage(handle, msg, as_wparam ? static_cast<uintptr_t>(address) : 0, as_wparam ? 0 : address);
}

// A block the receiver frees; freed here when the window is gone.
template <std::size_t N>
void Post_Block(TWindow_Slot slot, unsigned msg, const std::array<uint8_t, N>& bytes, intptr_t l) {
  auto* block = new std::array<uint8_t, N>(bytes);
  // Ownership passes to the receiver only when the post succeeds. A delete after a successful post
  // would leave the queued message with a dangling pointer.
  if (!PostMessage(Window_Of(slot), msg, reinterpret_cast<uintptr_t>(block), l)) delete block;
}

// The same, handled before the next record.
template <std::size_t N>
void Send_Block(TWindow_Slot slot, unsigned msg, const std::array<uint8_t, N>& bytes, intptr_t l) {
  // Tested before the allocation: with no window there is nobody to free the block.
  if (!Window_Open(slot)) return;
  SendMessage(Window_Of(slot), msg, reinterpret_cast<uintptr_t>(new std::array<uint8_t, N>(bytes)), l);
}

// Reads four bytes with the lowest first, so 01 02 00 00 gives 1 + 2 * 256 = 513. The caller must
// see to it that at + 3 still lies inside the record.
int32_t Int32_At(const TSrv_Rec& rec, std::size_t at) {
  const auto& b = rec.Bytes();
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return static_cast<int32_t>(v);
}

const char* Io_Kind_Text(uint8_t kind) {
  static const char* const texts[] = {" manual kind",      " day trigger kind", " cust trigger kind", " thermostat kind",
                                      " prepay kind",      " key trigger kind", " AMEA trigger kind", " magnetix trap kind",
                                      " multi kind",       " room io kind"};
  // The table covers kinds 0 to 9; a higher kind gives an empty text, and the log line then shows
  // only the output number.
  return kind < std::size(texts) ? texts[kind] : "";
}

// Record 31 follows the rooms and the hotel's keys of the INIT data: a line on the
// standard error tells a technician (and the demo) that the rooms are in.
void Say_Rooms_Arrived() {
  std::size_t rooms = 0;
  {
    // Held for the size alone, so that writing to the standard error does not keep others waiting
    // for the list.
    std::scoped_lock lock(Grid_Rooms_List.Lock);
    rooms = Grid_Rooms_List.Items.size();
  }
  std::fprintf(stderr, "RerezaDE_zentonet: the station's rooms arrived (record 31, %zu rooms)\n", rooms);
  std::fflush(stderr);
}

}  // namespace

void TRecord_Dispatcher::Dispatch_Bytes(const QByteArray& bytes) {
  // The scanner is a member and outlives the call, so a record split over two arrivals can be
  // completed by the second. The loop then takes out the whole records one after another, in the
  // order they came.
  scan_.Append(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
  TSrv_Bytes record;
  while (scan_.Next_Record(record)) Dispatch_Record(TSrv_Rec(record));
}

void TRecord_Dispatcher::Dispatch_Record(const TSrv_Rec& rec) {
  // An exception costs only the record that raised it: it is logged below and Dispatch_Bytes goes
  // on with the next one. Data already changed before the throw stays changed.
  try {
    switch (rec.Type()) {
      case SRV_EVENT_LINE: {
        const TSrv_Event_Line line = Decode_Srv_Event_Line(rec);
        // -1 means no line in the event list, either because the table says so or because the code
        // lies past its end. The sound is decided apart from this, so an event without a line can
        // still be heard.
        const int32_t image = line.Code < Event_Images.size() ? Event_Images[line.Code] : -1;
        if (image != -1) Ws_Main_View().Add_Event_Line(line, image);
        if (line.Play) Post(WIN_MAIN, WM_ALARM_PLAY, W(line.Sound), 0);
        break;
      }
      case SRV_ROOM: Room_Record(rec); break;
      case SRV_TERMINAL_MAC: {
        const TSrv_Terminal_MAC mac = Decode_Srv_Terminal_MAC(rec);
        QStringList parts;
        // The loop prints the lowest byte first: MAC_High 0x0605 with MAC_Low 0x04030201 comes out
        // as 01-02-03-04-05-06.
        const uint64_t value = (uint64_t{mac.MAC_High} << 32) | mac.MAC_Low;
        for (int i = 0; i < 6; ++i)
          parts << QStringLiteral("%1").arg((value >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
        Debug_Line(QStringLiteral("<b>Read</b>: QUARLEN MAC=") + parts.join(QLatin1Char('-')) +
                   QStringLiteral(" not supported since 4.4.18.5"));
        break;
      }
      case SRV_HOTEL_KEYS: Hotel_Keys_Record(rec); break;
      case SRV_CARD_SERIAL: {
        const uint32_t serial = Decode_Srv_Card_Serial(rec).Serial;
        Debug_Line(QStringLiteral("<b>Read</b>: NEW_MAGIC_NUMBER=%1").arg(serial));
        if (Ws_Key_Writer().Is_Busy())
          PostMessage(Ws_Key_Writer().Writer_Handle(), WM_CARD_SERIAL, serial, 0);
        else
          Debug_Line(QStringLiteral("  but Writer not assigned or not Busy - <b><font color=\"clRed\">cannot use Magic Number</b>"));
        break;
      }
      case SRV_KEY_WRITE_RESULT: {
        const TSrv_Key_Write_Result result = Decode_Srv_Key_Write_Result(rec);
        Debug_Line(QStringLiteral("<b>Read</b>: ANSWER_OF_WRITE_KEY [%1]").arg(result.Result));
        // Sent and not posted, so the writer has dealt with the result before the next record is
        // looked at. The serial number above is posted, as nothing here depends on when it is
        // read.
        if (Ws_Key_Writer().Is_Busy())
          SendMessage(Ws_Key_Writer().Writer_Handle(), WM_XPORT_ANSWER, result.Result, result.Room_AA);
        break;
      }
      case SRV_STAFF: Staff_Record(rec); break;
      case SRV_ARRIVAL_GROUP: Group_Record(rec); break;
      case SRV_ARRIVAL_CUST: Customer_Record(rec); break;
      case SRV_CUST_CHECK_IN: {
        // Every answer code reaches the groups window, 7 too.
        Post(WIN_GROUPS, WM_GROUP_MOVE_ANSWER, rec.Bytes()[1], 0);
        break;
      }
      case SRV_ROOM_DETAILS: {
        const uint8_t kind = rec.Bytes()[96];
        // Only these three kinds replace the data of the current room; others are dropped.
        // Has_Data, set here, is what SRV_DEVICE_ANSWER_END and SRV_LINKED_ROOMS test before they
        // use that data.
        if (kind == 1 || kind == 9 || kind == 10) {
          cur_room_data.Has_Data = true;
          std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Details.size(), cur_room_data.Details.begin());
          // The open room window's answer to its Internet request.
          if (kind == 1 && Window_Open(WIN_ROOM)) Post(WIN_ROOM, WM_NET_CREDENTIALS_CHANGED, 0, 0);
        }
        break;
      }
      case SRV_OUTPUT_SETTINGS: {
        const uint8_t output = rec.Bytes()[1];
        const uint8_t kind = rec.Bytes()[146];
        // Outputs are numbered from 1 in the record and from 0 in IO_Records, so output 3 goes to
        // element 2. Without the range check, output 0 would index outside the array.
        if ((kind == 1 || kind == 9 || kind == 10) && output >= 1 && output <= Outputs) {
          auto& record = cur_room_data.IO_Records[static_cast<std::size_t>(output - 1)];
          std::copy_n(rec.Bytes().begin() + 2, record.size(), record.begin());
          // After the copy, record[0] is byte 2 of the message, and the log takes the kind of the
          // output from it.
          Debug_Line(QStringLiteral("received IO %1").arg(output) + QLatin1String(Io_Kind_Text(record[0])));
        }
        break;
      }
      case SRV_ROOM_MESSAGE: {
        const TSrv_Room_Message message = Decode_Srv_Room_Message(rec);
        if (message.Purpose == 1) {
          cur_room_data.IN_MSG = message.IN_MSG;
          Post(WIN_PLEASE_WAIT, WM_SERVER_ANSWER, 0, 0);
          Post(WIN_MAIN, WM_SERVER_ANSWER, 0, 0);
        }
        break;
      }
      case SRV_IO_STATES: {
        if (!Window_Open(WIN_ROOM)) break;
        const TSrv_IO_States states = Decode_Srv_IO_States(rec);
        int bits = 0;
        // Element n of IO_ON becomes bit n: with elements 0 and 2 on, bits is 1 + 4 = 5.
        for (int n = 0; n < Outputs; ++n)
          if (states.IO_ON[static_cast<std::size_t>(n)]) bits |= 1 << n;
        Post(WIN_ROOM, WM_ROOM_IO_UPDATE, W(states.Room_AA), bits);
        break;
      }
      case SRV_SLOT_OWNERS: {
        if (rec.Bytes()[260] != 1) break;
        cur_room_data.Has_Data = true;
        std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Slot_Block.size(), cur_room_data.Slot_Block.begin());
        // WM_SERVER_ANSWER serves more than one answer in this window; 15 stands for the slot
        // owners and 27 for the finished list of net key rooms.
        Post(WIN_STAFF_LIST, WM_SERVER_ANSWER, 0, 15);
        break;
      }
      case SRV_PMS_GUESTS: Sharers_Record(rec); break;
      case SRV_LOGIN_RESULT: {
        Debug_Line(QStringLiteral("<b>Read</b>: p_cresendo"));
        // Cleared before the login window hears the answer, so rights taken for an earlier login
        // do not count for this one. SRV_ALLOWED_COMMANDS sets it again.
        Rights_Arrived = false;
        std::array<uint8_t, 21> block{};
        block[0] = rec.Bytes()[1];
        std::copy_n(rec.Bytes().begin() + 2, 20, block.begin() + 1);
        // Handled at once, not posted: the operator's rights (records 18) may follow in the
        // same arrival, and they are taken only for the operator the answer logs in.
        Send_Block(WIN_LOGIN, WM_LOGIN_ANSWER, block, 0);
        break;
      }
      case SRV_ALLOWED_COMMANDS:
        Debug_Line(QStringLiteral("<b>Read</b>: ENERGEIES RECORDS"));
        // Rights for another operator are logged but not loaded, and Rights_Arrived keeps its
        // value.
        if (Int32_At(rec, 1) == Ws_Main_View().Cur_User_AA()) {
          Ws_Main_View().Load_Rights(rec);
          Rights_Arrived = true;
        }
        break;
      case SRV_OPERATORS: {
        Debug_Line(QStringLiteral("<b>Read</b>: USERS INFO ") + Operators_Rec_Text(rec));
        const uint8_t command = rec.Bytes()[1];
        // An open WIN_USER window takes commands 4, 66 and 77 away from WIN_USERS; when it is
        // closed they go to WIN_USERS like the rest. The record is sent, since the window reads it
        // through a pointer to a temporary copy.
        if (Window_Open(WIN_USER) && (command == 4 || command == 66 || command == 77))
          Send_Record(rec, Window_Of(WIN_USER), WM_SERVER_ANSWER, false);
        else
          Send_Record(rec, Window_Of(WIN_USERS), WM_SERVER_ANSWER, false);
        // When the record concerns the operator now logged in, the event images are rebuilt from
        // the 32-bit value at byte 31, so the change takes effect without a new login.
        if ((command == 7 || command == 77) && rec.Bytes()[2] == 1 && Int32_At(rec, 3) == Ws_Main_View().Cur_User_AA())
          Build_Event_Image_Table(static_cast<uint32_t>(Int32_At(rec, 31)));
        break;
      }
      case SRV_RIGHTS_ROW: Send_Record(rec, Window_Of(WIN_USER_RIGHTS), WM_RIGHTS_ANSWER, false); break;
      case SRV_MOVE_RESULT: {
        const TSrv_Move_Result result = Decode_Srv_Move_Result(rec);
        // Stands before both branches, so a result with PMS_AA 0, or one that comes when the
        // window is closed, shows no error text either.
        if (!Window_Open(WIN_ROOM_PMS_CUSTS) || result.PMS_AA == 0) break;
        if (result.Result == 0) {
          const int32_t source = result.Source_AA;
          // A negative destination counts as no room.
          const int32_t destination = std::max(result.Destination_AA, 0);
          std::array<uint8_t, 13> block{};
          // 2 is a move from one room to another, 1 a move into a room from none, 3 a move out to
          // none, and 0 covers the remaining pairs. Source 12 with destination -1 gives 3, because
          // the destination was raised to 0 above.
          block[0] = source >= 1 && destination >= 1 ? 2 : source == 0 && destination > 0 ? 1 : source > 0 && destination == 0 ? 3 : 0;
          // Stores a value with its lowest byte first: 300 at position 1 gives 2C 01 00 00. The
          // fields at 1, 5 and 9 together with the code in byte 0 fill the 13 bytes exactly.
          auto put = [&](std::size_t at, int32_t v) {
            for (int i = 0; i < 4; ++i) block[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
          };
          put(1, source);
          put(5, result.PMS_AA);
          put(9, destination);
          Post_Block(WIN_ROOM_PMS_CUSTS, WM_PMS_CUST_NOTICE, block, 1);
        } else if (!result.Text.isEmpty()) {
          Ws_Main_View().Show_OSD_Text(result.Text, 4000, TOSD_Colour::Red);
        }
        break;
      }
      case SRV_DELETE_RESULT: {
        const TSrv_Delete_Result result = Decode_Srv_Delete_Result(rec);
        if (!result.Text.isEmpty()) Ws_Main_View().Show_OSD_Text(result.Text, 4000, TOSD_Colour::Red);
        break;
      }
      case SRV_NEW_VERSION: {
        const TSrv_New_Version version = Decode_Srv_New_Version(rec);
        Debug_Line(QStringLiteral("<b>Read</b>: NEW VERSION AVAILABLE"));
        Debug_Line(QStringLiteral("  <b>File:</b> ") + version.File_Name);
        Debug_Line(QStringLiteral("  <b>version:</b> %1.%2.%3.%4")
                       .arg(version.Version[0]).arg(version.Version[1]).arg(version.Version[2]).arg(version.Version[3]));
        if (Show_Upgrade_Item) Show_Upgrade_Item();
        break;
      }
      case SRV_STAFF_SAVE_RESULT: Send_Record(rec, Window_Of(WIN_STAFF_LIST), WM_STAFF_ANSWER, true); break;
      case SRV_STAFF_ACTION_RESULT: {
        const int32_t result = Int32_At(rec, 1);
        // An open WIN_STAFF_LIVES window takes the result for itself: codes other than 0 and 4
        // then do nothing, and WIN_STAFF_ACCESS is not asked, even for 10.
        if (Window_Open(WIN_STAFF_LIVES)) {
          if (result == 0) Post(WIN_STAFF_LIVES, WM_CLOSE_NOW, 0, 1);
          else if (result == 4) Post(WIN_STAFF_LIVES, WM_CLOSE_NOW, 0, 4);
        } else if (Window_Open(WIN_STAFF_ACCESS) && result == 10) {
          Post(WIN_STAFF_ACCESS, WM_CLOSE_NOW, 0, 1);
        }
        break;
      }
      case SRV_STAFF_NET_KEY_ROOMS: {
        const TSrv_Staff_Net_Key_Rooms rooms = Decode_Srv_Staff_Net_Key_Rooms(rec);
        // The list may be spread over several records. Each is stored as it comes, but the window
        // hears of it only after the one marked Last, so it does not read half a list.
        Set_Key_Rooms(rooms);
        if (rooms.Last) Post(WIN_STAFF_LIST, WM_SERVER_ANSWER, 0, 27);
        break;
      }
      case SRV_STAFF_KEY_RESULT:
        Debug_Line(QStringLiteral("<b>Read</b>: STAFF ACTION (ενέργεια που αφορά κλειδί υπαλλήλου)"));
        if (Ws_Key_Writer().Is_Busy()) Send_Record(rec, Ws_Key_Writer().Writer_Handle(), WM_STAFF_ANSWER, true);
        break;
      case SRV_KEY_JOB: Key_Job_Record(rec); break;
      case SRV_PMS_GUEST_KEYS: Sharer_Keys_Record(rec); break;
      case SRV_CLEAR_PMS_DATA:
        // The rooms are in by now, so a link can find both of its ends. Sorting and drawing follow
        // only if the hotel keys have come too; until then Session_Ready is false.
        Link_Twins();
        Link_Families();
        if (Session_Ready) {
          Sort_Grid_Rooms();
          Ws_Main_View().Refresh_Room_Grid();
        }
        Say_Rooms_Arrived();
        break;
      case SRV_EXTRA_KEYS: Extra_Keys_Record(rec); break;
      case SRV_NAMED_SETTINGS:
        // Apply_Str_Vars_Names must stay on the left of the condition because it does the storing;
        // behind Monitor_IO it would be skipped whenever that is off.
        if (Apply_Str_Vars_Names(rec) && Monitor_IO) Ws_Main_View().Refresh_Room_Grid();
        break;
      case SRV_OUTPUT_NAMES: Set_Cur_IO_Names(rec); break;
      case SRV_DEVICE_ANSWER_END: {
        const TSrv_Device_Answer_End end = Decode_Srv_Device_Answer_End(rec);
        // Marks the end of an answer made of several records, so the device window opens only when
        // the room data is there to be shown.
        if ((end.Purpose == 9 || end.Purpose == 10) && cur_room_data.Has_Data) {
          Post(WIN_PLEASE_WAIT, WM_SERVER_ANSWER, 0, 0);
          Post(WIN_MAIN, WM_OPEN_DEVICE_WINDOW, 0, end.Purpose);
        }
        break;
      }
      case SRV_LINKED_ROOMS: {
        const TSrv_Linked_Rooms rooms = Decode_Srv_Linked_Rooms(rec);
        // Rooms linked to another device than the current one are dropped, or they would mix into
        // its lists.
        if (!cur_room_data.Has_Data || rooms.Device_AA != cur_room_data.Room_AA) break;
        // Only the first record of an answer empties the lists; the following ones add to them.
        if (rooms.First) Clear_IO_Rooms();
        Add_IO_Rooms(rooms.List, rooms.Room_AAs);
        break;
      }
      case SRV_FAMILY_ROOM: {
        const TSrv_Family_Room family = Decode_Srv_Family_Room(rec);
        Debug_Line(QStringLiteral("ήρθε <font color=\"clRed\">set_family_sharings</font> ALL_NIL=%1, Parent=%2, "
                                  "Has_Common_Sharing=%3, C1=%4, Own_Sharing=%5, C2=%6, Own_Sharing=%7")
                       .arg(family.All_Nil).arg(family.Parent_AA).arg(family.Parent_Rented).arg(family.Member1_AA)
                       .arg(family.Member1_Guests).arg(family.Member2_AA).arg(family.Member2_Guests));
        Set_Family_Sharings(family);
        break;
      }
      case SRV_ALARM_SOUND: {
        const TSrv_Alarm_Sound sound = Decode_Srv_Alarm_Sound(rec);
        if (sound.Play) Post(WIN_MAIN, WM_ALARM_PLAY, W(sound.Sound), 0);
        else Post(WIN_MAIN, WM_ALARM_STOP, W(sound.Sound), sound.Reset_Count ? 1 : 0);
        break;
      }
      case SRV_ROOM_COUNTERS: {
        const TSrv_Room_Counters counters = Decode_Srv_Room_Counters(rec);
        // Kept as well as passed on, so the last counts can still be read when no callback was set
        // at the time.
        Alive_Connected = counters.Connected;
        Alive_Rooms = counters.Rooms;
        if (Alive_Counters) Alive_Counters(counters.Connected, counters.Rooms);
        break;
      }
      case SRV_MESSAGE_BOX: Ws_Main_View().Show_Message(Decode_Srv_Message_Box(rec).Text); break;
      case SRV_HELLO_REFUSED:
        Debug_Line(QStringLiteral("<font color=\"clRed\">The station refused the hello</font>"));
        break;
      default:  // 5, 22 and types this workstation does not know
        break;
    }
  } catch (const std::exception& e) {
    Debug_Line(QStringLiteral("<b>Exception: <font color=\"clRed\">") + QString::fromLocal8Bit(e.what()));
  }
}

void TRecord_Dispatcher::Room_Record(const TSrv_Rec& rec) {
  const TSrv_Room image = Decode_Srv_Room(rec);
  if (image.Sub_Code == ROOM_REC_DELETED) {
    TRoom* room = Get_Room_By_AA(image.AA);
    if (!room) return;
    if (Debug_Show1) Debug_Line(QStringLiteral("<b>DeleteRoomRec</b> RN=") + room->Number_Text);
    // Read before Apply_Room_Record, since room may no longer be valid after it; the choice of
    // grid below needs the answer.
    const bool device = room->XPORT_TYPE > 0;
    // Sent while the room is still in the list, so the room window has finished with it before it
    // goes. The last parameter is 1 for a deletion and 0 for a change.
    Send(WIN_ROOM, WM_SYNC_CAME, W(image.AA), 1);
    Post(WIN_KEY_WRITE, WM_WIZARD_ROOM_CHANGED, W(image.AA), 0);
    Apply_Room_Record(image);
    if (device) Ws_Main_View().Refresh_Special_Grid();
    else Ws_Main_View().Refresh_Room_Grid();
    return;
  }
  if (Debug_Show1) {
    if (image.Sub_Code == ROOM_REC_NEW)
      Debug_Line(QStringLiteral("<b>NewRoomRec:</b> RN=%1, IS_XPORT=%2").arg(image.ROOM_NAME).arg(image.IS_XPORT ? "ΝΑΙ" : "ΟΧΙ"));
    else
      Debug_Line(QStringLiteral("<b>UpdateRoomRec:</b> RN=") +
                 Number_Letter_Text(image.ROOM_NAME, Room_Letter(image.RLETTER)) + QStringLiteral(", IS_XPORT=") +
                 (image.IS_XPORT ? QStringLiteral("yes") : QStringLiteral("no")));
  }
  const TRoom_Record_Effect effect = Apply_Room_Record(image);
  if (!effect.Room) return;
  if (effect.Added) {
    // Types above 0 are shown in the special grid and type 0 in the room grid; a negative type
    // redraws neither. Before Session_Ready the room grid is left alone, and Hotel_Keys_Record
    // draws it once the keys arrive.
    if (effect.Room->XPORT_TYPE > 0) Ws_Main_View().Refresh_Special_Grid();
    else if (effect.Room->XPORT_TYPE == 0 && Session_Ready) Ws_Main_View().Refresh_Room_Grid();
    // A room can also be added by a record that is not marked new, when it was not known here.
    // Such a record goes on below and sends the usual change messages.
    if (image.Sub_Code == ROOM_REC_NEW) return;
  }
  if (Window_Open(WIN_ROOM)) {
    const bool main_change = !effect.Twin_Changed && effect.Main_Changed;
    // A twin or main change makes the window take in the whole room at once. A change of details
    // alone gets the lighter posted message, and only when neither of the others applies.
    if (effect.Twin_Changed || main_change) Send(WIN_ROOM, WM_SYNC_CAME, W(image.AA), 0);
    else if (effect.Detail_Changed) Post(WIN_ROOM, WM_ROOM_KEYS_CHANGED, W(image.AA), 0);
    // A main change leaves out the separate output update, but a twin change does not: twin and
    // outputs changed together give both messages.
    if (!main_change && effect.IO_Changed) Post(WIN_ROOM, WM_ROOM_IO_UPDATE, W(image.AA), image.IO_On_Mask);
  }
  if (effect.Room->XPORT_TYPE != -1) {
    // Joins the changes named by the record with the online change found while applying it. A mask
    // of 0x10 with Online_Changed becomes 0x12, or 0x1F when Monitor_IO is on.
    uint32_t bits = static_cast<uint32_t>(image.Change_Mask);
    if (effect.Online_Changed) bits |= Monitor_IO ? 0x0F : 0x02;
    Post(WIN_MAIN, WM_ROOM_PRESENCY, W(image.AA), static_cast<intptr_t>(bits));
  }
  // Each room named by the change gets its own message, with 1 as the last parameter where a
  // deleted room has 0.
  if (effect.Twin_Changed && Window_Open(WIN_KEY_WRITE))
    for (int32_t aa : effect.Twin_Rooms) Post(WIN_KEY_WRITE, WM_WIZARD_ROOM_CHANGED, W(aa), 1);
}

void TRecord_Dispatcher::Hotel_Keys_Record(const TSrv_Rec& rec) {
  const TSrv_Hotel_Keys keys = Decode_Srv_Hotel_Keys(rec);
  // Both options are saved before Take_Hotel_Keys can change them; the comparisons further down
  // need the old values.
  const bool multi_user_before = Server_Options.MULTI_USER;
  const bool contr_before = Server_Options.CONTR_YES;
  Take_Hotel_Keys(keys);
  // Only the hotel code: the master bytes and the pattern are never shown.
  Debug_Line(QStringLiteral("<b>Read</b>: HOTEL KEYS=%1 %2 %3")
                 .arg(keys.HOTEL[0], 0, 16).arg(keys.HOTEL[1], 0, 16).arg(keys.HOTEL[2], 0, 16));
  // The columns are set first, so that the redraw on the next line already uses them.
  Set_Grid_Columns();
  Ws_Main_View().Refresh_Room_Grid();
  Build_Hotel_Key_Template();
  if (Server_Options.MULTI_USER != multi_user_before) {
    Ws_Main_View().Operators_In_Use(Server_Options.MULTI_USER);
    if (!Server_Options.MULTI_USER) Build_Event_Image_Table(Server_Options.GS_SHOW);
  } else if (!Server_Options.MULTI_USER || Ws_Main_View().Cur_User_AA() == 0) {
    Build_Event_Image_Table(Server_Options.GS_SHOW);
  }
  // Set after the keys are taken and the grid is prepared. From here on an added room redraws the
  // grid, and record 31 sorts it.
  Session_Ready = true;
  if (Show_State) Show_State(QString());
  if (Server_Options.CONTR_YES != contr_before) Ws_Main_View().Refresh_Room_Grid();
}

// Sends the station's own job back as request 21, with the phase and, if there is one, the error
// written over it. Record and request share the same offsets, so the rest of the job returns
// unchanged. The copy has to come before the two writes, or it would undo them.
void TRecord_Dispatcher::Answer_Key_Job(const TSrv_Rec& rec, uint8_t phase, uint8_t error_code) {
  TReq_Bytes request{};
  request[0] = 21;
  std::copy_n(rec.Bytes().begin() + 1, Key_Job_Rec_Size, request.begin() + 1);
  request[1] = phase;
  if (error_code != 0) request[68] = error_code;
  if (Send_Request) Send_Request(request);
}

void TRecord_Dispatcher::Key_Job_Record(const TSrv_Rec& rec) {
  const auto& b = rec.Bytes();
  Key_Job_Rec job{};
  std::copy_n(b.begin() + 1, Key_Job_Rec_Size, job.begin());
  const uint8_t sub = b[1];
  const uint8_t error = b[68];
  Debug_Line(QStringLiteral("<b>Write</b>: KR (sub_cmd=%1)").arg(sub));
  TWs_Key_Writer_Service& writer = Ws_Key_Writer();
  // Byte 6 gives the length of the tag and the text starts at byte 7. The limit keeps a larger
  // length from reading past the 16 characters: 200 still reads 16.
  const QString tag = QString::fromLatin1(reinterpret_cast<const char*>(&b[7]), std::min<int>(b[6], 16));
  // Comes before the sub command is looked at, so a job that carries an error neither starts a
  // writing nor updates one.
  if (error != 0) {
    if (sub == 1) writer.Hide_Key_Popup();
    Debug_Line(QStringLiteral("        CT_Error_Code = <b>") + keycards::KeyWriterErrorText(error));
    // The tag must match the job being written, so an error that belongs to an earlier job does
    // not stop the present one.
    if (writer.Is_Busy() && writer.Busy_Job_Tag() == tag) writer.Cancel_Server_Job();
    return;
  }
  if (sub == 1) {
    // A desk without a writer gives the same answer as a busy one: phase 6 with error 24. A job
    // that starts is answered with phase 2.
    if (!writer.Exists() || writer.Is_Busy()) {
      writer.Hide_Key_Popup();
      Debug_Line(QStringLiteral("          writer is BUSY - CT_Error_Code = <b>") + keycards::KeyWriterErrorText(24));
      Answer_Key_Job(rec, 6, 24);  // the client's coder is busy
      return;
    }
    if (writer.Start_Server_Job(job)) {
      Debug_Line(QStringLiteral("         writer is ready - CT_Error_Code = <b>") + keycards::KeyWriterErrorText(0));
      Debug_Line(QStringLiteral("<b>Write</b>: Key: %1/%2").arg(b[32]).arg(b[33]));
      Answer_Key_Job(rec, 2, 0);
    } else {
      writer.Hide_Key_Popup();
      Debug_Line(QStringLiteral("         client_key_writer.PMS_Check_Quarlen_Exists = FALSE"));
    }
  } else if (sub == 4) {
    if (writer.Is_Busy()) {
      // The writer gets the status before the message is posted, so the data is already there when
      // its window handles WM_CONTROLLER_ONLINE.
      writer.Take_Online_Status(job);
      Debug_Line(QStringLiteral("came from server online status of xport: key_num=%1").arg(Int32_At(rec, 62)));
      PostMessage(writer.Writer_Handle(), WM_CONTROLLER_ONLINE, W(Int32_At(rec, 44)), b[66]);
    } else {
      Debug_Line(QStringLiteral("          writer is <b>NOT BUSY</b> as it should be - CT_Error_Code = <b>") +
                 keycards::KeyWriterErrorText(9));
      Answer_Key_Job(rec, 6, 9);  // unknown error
    }
  }
}

void TRecord_Dispatcher::Staff_Record(const TSrv_Rec& rec) {
  const TSrv_Staff staff = Decode_Srv_Staff(rec);
  // Held from the search to the change, because known and index are right only while nobody else
  // alters the list. The window is told by a post, which does not wait, so a handler that takes
  // this lock cannot block here.
  std::scoped_lock lock(Staff_List.Lock);
  int index = -1;
  TStaff_Rec* known = Get_Staff_By_AA(staff.AA, &index);
  if (staff.Sub_Code == STAFF_DELETED) {
    Debug_Line(QStringLiteral("<b>Read</b>: Delete staff rec"));
    // An AA that is not in the list erases nothing, yet the window is still told.
    if (known) Staff_List.Items.erase(Staff_List.Items.begin() + index);
    Post(WIN_STAFF_LIST, WM_STAFF_CHANGED, W(staff.AA), 8);
    return;
  }
  Debug_Line(QStringLiteral("<b>Read</b>: Update staff rec"));
  const bool added = !known;
  if (!known) {
    Staff_List.Items.push_back(New_Staff_Rec());
    // The list owns the new record; known only points to it, so the copy below serves added and
    // existing staff alike.
    known = Staff_List.Items.back().get();
  }
  Copy_Staff_Rec(*known, staff);
  // 6 tells the window of an added record, 7 of a changed one and 8, above, of a deleted one.
  Post(WIN_STAFF_LIST, WM_STAFF_CHANGED, W(staff.AA), added ? 6 : 7);
}

void TRecord_Dispatcher::Group_Record(const TSrv_Rec& rec) {
  const TSrv_Arrival_Group group = Decode_Srv_Arrival_Group(rec);
  const uint8_t status = group.Status;
  std::scoped_lock lock(Groups_List.Lock);
  int index = -1;
  TGroup_Rec* known = Get_Group_By_AA(group.AA, &index);
  // These four statuses store the group, 3 deletes it, and 30 to 32 only answer the editor. 11 and
  // 12 do both, storing the group and answering the editor. Whether it counts as added depends on
  // the list and not on the status: status 2 for an unknown AA adds the group and posts 1.
  if (status == 1 || status == 2 || status == 11 || status == 12) {
    const bool added = !known;
    if (!known) {
      Groups_List.Items.push_back(New_Group_Rec());
      known = Groups_List.Items.back().get();
    }
    Copy_Group_Rec(*known, group);
    Post(WIN_GROUPS, WM_GROUP_CHANGED, W(group.AA), added ? 1 : 2);
    if (status >= 11) Post(WIN_GROUP, WM_EDITOR_ANSWER, 0, status);
  } else if (status == 3) {
    if (known) Groups_List.Items.erase(Groups_List.Items.begin() + index);
    Post(WIN_GROUPS, WM_GROUP_CHANGED, W(group.AA), 3);
  } else if (status >= 30 && status <= 32) {
    Post(WIN_GROUP, WM_EDITOR_ANSWER, 0, status);
  }
}

void TRecord_Dispatcher::Customer_Record(const TSrv_Rec& rec) {
  const TSrv_Arrival_Cust cust = Decode_Srv_Arrival_Cust(rec);
  const uint8_t status = cust.Status;
  Debug_Line(QStringLiteral("rec_type = 9, arrival_cust_rec_command = %1").arg(status));
  // Customers are kept inside their group, so the lock of the groups guards them too.
  std::scoped_lock lock(Groups_List.Lock);
  TGroup_Rec* group = Get_Group_By_AA(cust.GROUP_AA);
  if (status == 1 || status == 2 || status == 11 || status == 12) {
    // A customer cannot be stored without a group, so the record of the group has to come before
    // those of its customers.
    if (!group) return;
    TArrival_Cust_Rec* known = nullptr;
    for (auto& c : group->Customers)
      if (c->AA == cust.AA) known = c.get();
    const bool added = !known;
    if (!known) {
      group->Customers.push_back(New_Arrival_Cust_Rec());
      known = group->Customers.back().get();
    }
    Copy_Arrival_Cust_Rec(*known, cust);
    Debug_Line(QStringLiteral("<b>ArrivalCust</b>: NAME=<b>%1 </b>Room=<b>%2 </b>Rented=<b>%3</b> Keys=<b>%4</b>")
                   .arg(cust.ONOMA, cust.Room_Number, cust.Rented ? QStringLiteral("yes") : QStringLiteral("no"),
                        Cust_Key_Ids_Text(known)));
    // The message carries both the group and the customer, as the window needs the pair to find
    // the entry.
    Post(WIN_GROUPS, added ? WM_GROUP_CUST_ADDED : WM_GROUP_CUST_CHANGED, W(cust.GROUP_AA), cust.AA);
    if (status >= 11) Post(WIN_ARRIVAL_CUST, WM_EDITOR_ANSWER, 0, status);
    // The notice: asked for by the entry, allowed by the station and shown at this desk.
    if (cust.Show_Notice && Server_Options.MINIMA_SHO && Minima_Show && Show_Notice)
      Show_Notice(cust.ROOM_AA, cust.ONOMA, cust.ON_HOLD ? 1 : 0, cust.HMERA_IN);
  } else if (status == 3) {
    if (group)
      group->Customers.erase(std::remove_if(group->Customers.begin(), group->Customers.end(),
                                            [&](const auto& c) { return c->AA == cust.AA; }),
                             group->Customers.end());
    Post(WIN_GROUPS, WM_GROUP_CUST_DELETED, W(cust.GROUP_AA), cust.AA);
  } else if (status >= 30 && status <= 32) {
    Post(WIN_ARRIVAL_CUST, WM_EDITOR_ANSWER, 0, status);
  }
}

void TRecord_Dispatcher::Sharers_Record(const TSrv_Rec& rec) {
  const TSrv_PMS_Guests guests = Decode_Srv_PMS_Guests(rec);
  // Mode 1 fills the list of the current room, while mode 3 changes the sharers kept for rooms in
  // general, as Command says. Other modes are ignored.
  if (guests.Mode == 1) {
    Debug_Line(QStringLiteral("<b>Read</b>: Extra Room Data (sharers) of cur_room_data"));
    for (const TSrv_PMS_Guest& entry : guests.Guests)
      if (entry.Present) {
        Add_Cur_Room_Sharer(entry);
        Post(WIN_DEBUG_SHARING, WM_SHARERS_CHANGED, W(entry.Room_AA), 0);
      }
    return;
  }
  if (guests.Mode != 3) return;
  Debug_Line(QStringLiteral("<b>Read</b>: Extra Room Data (sharers) of a room"));
  switch (guests.Command) {
    case PMS_GUESTS_ADD:
    case PMS_GUESTS_UPDATE:
      Debug_Line(QStringLiteral("      add/update"));
      Add_Update_Room_Sharers(guests);
      break;
    case PMS_GUESTS_ROOM_ERASED:
      Debug_Line(QStringLiteral("      erase all"));
      Free_Sharers_Of_Rooms(guests);
      break;
    case PMS_GUESTS_ONE_ERASED:
      Debug_Line(QStringLiteral("      erase one"));
      Delete_Room_Sharers(guests);
      break;
    default: break;
  }
  // Posted after the lists have changed, so the window reads the new state. Entries without
  // Present are unused places in the record.
  for (const TSrv_PMS_Guest& entry : guests.Guests)
    if (entry.Present) Post(WIN_DEBUG_SHARING, WM_SHARERS_CHANGED, W(entry.Room_AA), 0);
}

void TRecord_Dispatcher::Sharer_Keys_Record(const TSrv_Rec& rec) {
  const TSrv_PMS_Guest_Keys keys = Decode_Srv_PMS_Guest_Keys(rec);
  if (keys.Mode == 1) {
    Debug_Line(QStringLiteral("<b>Read</b>: PMS CUST KEYS of cur_room_data"));
    for (const auto& entry : keys.Guests)
      if (entry.PMS_AA > 0) {
        Add_Cur_Room_Sharer_Keys(entry);
        Post(WIN_DEBUG_SHARING, WM_SHARERS_CHANGED, W(entry.Room_AA), 0);
      }
  } else if (keys.Mode == 3) {
    Debug_Line(QStringLiteral("<b>Read</b>: PMS CUST KEYS of a room"));
    Update_Sharer_Keys(keys);
    // One message is enough in this mode: it goes out for the first entry with a PMS_AA above 0
    // and the loop ends there, whereas mode 1 posts for each such entry.
    for (const auto& entry : keys.Guests)
      if (entry.PMS_AA > 0) {
        Post(WIN_DEBUG_SHARING, WM_SHARERS_CHANGED, W(entry.Room_AA), 0);
        break;
      }
  }
}

void TRecord_Dispatcher::Extra_Keys_Record(const TSrv_Rec& rec) {
  const TSrv_Extra_Keys keys = Decode_Srv_Extra_Keys(rec);
  // Lets the Share_Rooms functions report a room and slot whose key shares changed. It only posts,
  // so they can call it in the middle of a change without waiting for the window.
  const TSlot_Announce announce = [](int32_t aa, int slot) { Post(WIN_ROOM, WM_KEY_SHARES_CHANGED, W(aa), slot); };
  auto entry_text = [](const TExtra_Key_Entry& e, const char* between) {
    return QStringLiteral("%1 [%2]%3%4 [%5]").arg(e.Room_AA).arg(e.Room_Slot).arg(QLatin1String(between)).arg(e.Owner_AA).arg(e.Owner_Slot);
  };
  switch (keys.Sub_Code) {
    case EXTRA_KEY_ADDED:
    case EXTRA_KEYS_LIST:
      // The loop only writes the log; Share_Rooms_Add gets the whole record, including entries
      // whose Key_Id is 0.
      for (const TExtra_Key_Entry& e : keys.Entries)
        if (e.Key_Id != 0)
          Debug_Line((keys.Sub_Code == EXTRA_KEY_ADDED ? QStringLiteral("<b>OTHER_ROOMS_RECS.Add</b>: ")
                                                       : QStringLiteral("<b>OTHER_ROOMS_RECS.AddAll</b>: ")) +
                     entry_text(e, " of Master "));
      Share_Rooms_Add(keys, announce);
      break;
    case EXTRA_KEY_MOVED:
    case EXTRA_KEY_OWNER_CHANGED:
      // Guards the read of Entries[0]; an empty record is not logged but is still passed on.
      if (!keys.Entries.empty())
        Debug_Line(QStringLiteral("<b>OTHER_ROOMS_RECS.Update [%1]</b>: ").arg(keys.Sub_Code) + entry_text(keys.Entries[0], " -> "));
      Share_Rooms_Move(keys, announce);
      break;
    case EXTRA_KEY_DELETED:
      if (!keys.Entries.empty()) {
        const TExtra_Key_Entry& e = keys.Entries[0];
        // Room and slot both 0 mean that the owner's key leaves all its extra rooms; otherwise
        // only the named room and slot are meant.
        Debug_Line(e.Room_AA == 0 && e.Room_Slot == 0
                       ? QStringLiteral("<b>OTHER_ROOMS_RECS.Delete</b>: Master %1 [%2] <font color=\"clRed\">removed from all extra rooms")
                             .arg(e.Owner_AA).arg(e.Owner_Slot)
                       : QStringLiteral("<b>OTHER_ROOMS_RECS.Delete</b>: ") + entry_text(e, " of Master "));
      }
      Share_Rooms_Delete(keys, announce);
      break;
    default: break;
  }
}

bool Apply_Str_Vars_Names(const TSrv_Rec& rec) {
  // The position in this table is the index into Output_Names, so the order must be kept: TV_L, at
  // position 1, names element 1.
  static const char* const output_keys[Outputs] = {"PHOTA_L",  "TV_L",     "SPAIR_L",  "IONAME_4", "IONAME_5",
                                                   "IONAME_6", "IONAME_7", "IONAME_8", "IONAME_9"};
  const TSrv_Named_Settings names = Decode_Srv_Named_Settings(rec);
  bool changed = false;
  for (const auto& entry : names.Settings) {
    if (!entry.Present) continue;
    // Longer names are cut to 13 characters; shorter ones stay as they are.
    const QString value = entry.Value.left(13);
    for (int n = 0; n < Outputs; ++n)
      if (entry.Name == QLatin1String(output_keys[n])) {
        Output_Names[static_cast<std::size_t>(n)] = value;
        changed = true;
      }
    for (int s = 1; s <= 5; ++s)
      if (entry.Name == QStringLiteral("S%1").arg(s)) {
        // S1 to S5 go to elements 5 to 9 of Kind_Names, as S3 gives 4 + 3 = 7. Elements 0 to 4 are
        // not touched here.
        Kind_Names[static_cast<std::size_t>(4 + s)] = value;
        changed = true;
      }
  }
  // True means that a known name was stored, even if its text is the same as before; the caller
  // uses it to decide on a redraw.
  return changed;
}

void Set_Cur_IO_Names(const TSrv_Rec& rec) {
  const TSrv_Output_Names names = Decode_Srv_Output_Names(rec);
  for (const auto& entry : names.Names) {
    // Outputs count from 1, so 0 or a number above Outputs would fall outside the two arrays. An
    // output without a name keeps what it had.
    if (!entry.Named || entry.Output < 1 || entry.Output > Outputs) continue;
    cur_room_data.IO_Named[entry.Output - 1u] = true;
    cur_room_data.IO_Names[entry.Output - 1u] = entry.Name.left(30);
  }
}

QString Operators_Rec_Text(const TSrv_Rec& rec) {
  const TSrv_Operators operators = Decode_Srv_Operators(rec);
  QString text = QStringLiteral(" <b>cmd</b>=%1 ").arg(operators.Sub_Code);
  // For these two sub codes the log shows the command alone; the entries are left out.
  if (operators.Sub_Code == 4 || operators.Sub_Code == 5) return text;
  QStringList parts;
  for (const TOperator_Entry& entry : operators.Entries)
    parts << QStringLiteral("AA=%1").arg(entry.AA) << QStringLiteral("username=") + entry.USERNAME;
  return text + parts.join(QStringLiteral(", "));
}

}  // namespace zento::ws
