/*
 * Turns a room of the model and the data received for it into plain values for the room window,
 * and turns the edited values back into the requests a save sends. Room_CS_Values_Of fills the
 * values, Check_Room_CS tests them against the other rooms, Room_CS_Image_Of packs them, and
 * Room_CS_Save_Requests encodes the image with the copy requests behind it. The functions keep no
 * state of their own; the check reads the shared Rooms_List under its lock. The rest build the
 * option and state records or the header's texts.
 */
#include "workstation/roomwindow/form_a_room_cs_logic.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/edits/output_block_of.h"
#include "core/language.h"
#include "core/routines/address_routines.h"
#include "platform/cp1253.h"
#include "workstation/roomwindow/form_a_room_cs_messages_logic.h"
#include "workstation/roomwindow/form_a_room_cs_outputs_logic.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/srv_room.h"
#include "wsserver/wire/upload_images.h"

namespace zento::ws {

namespace {

// The cut is made on UTF-16 units before encoding, and code page 1253 uses one byte a character,
// so length also bounds the encoded text. A shorter text is not padded here.
std::string Wire_Text(const QString& text, int length) {
  return Cp1253_Encode(QStringView(text).left(length)).toStdString();
}

// Halves go away from zero; 21.456 becomes 2145.6, then 2146, then 21.46.
double Round2(double value) { return std::round(value * 100.0) / 100.0; }

// Flags 10, 11 and 12 mean capacities 2, 3 and 4. The lowest set flag wins, so 10 and 12 together
// give 2, and none of them gives 1.
int Capacity_Of(int32_t fac) {
  for (int capacity = 2; capacity <= 4; ++capacity)
    if (Room_Flag(fac, 8 + capacity)) return capacity;
  return 1;
}

}  // namespace

TRoom_Editor_Options Room_CS_Editor_Options(const TServer_Options& options, const TRoom_CS_Settings& settings) {
  TRoom_Editor_Options editor;
  editor.MOD_KIND = options.MOD_KIND;
  editor.MON_IO = settings.Monitor_IO;
  editor.NORMAL_IO = settings.Normal_IO;
  editor.TEMP_SHOW = options.Temperature_Column;
  editor.PROT_SYNC = options.PROT_SYNC;
  editor.PROT_LOCK = options.PROT_LOCK;
  editor.LOCK_RN = options.LOCK_RN;
  editor.MULTI_USER = options.MULTI_USER;
  editor.DELKEYENAB = options.DELKEYENAB;
  editor.CONTR_YES = options.CONTR_YES;
  editor.INTER_TYPE = options.INTER_TYPE;
  editor.R_TIME = options.R_TIME;
  editor.L_TIME = options.L_TIME;
  editor.Right_Edit_Room = settings.Right_Edit_Room;
  editor.Right_Erase_Keys = settings.Right_Erase_Keys;
  editor.IO_Columns = settings.IO_Columns;
  return editor;
}

// A snapshot of the room's state, so that the shared sheet rules work on plain values and need no
// TRoom.
TRoom_Sheet_State Room_CS_Sheet_State(const TRoom& room) {
  TRoom_Sheet_State state;
  state.Is_Virtual = room.State(DS_IS_VIRTUAL);
  state.Is_Rented = room.Is_Rented();
  state.Pms_Enabled = room.State(DS_PMS_ENABLED);
  // MOD_KIND 2 leaves outputs 4..9 to the controllers that sent no clean status bytes.
  state.Three_Outputs = room.IS_XPORT;
  state.Staff_Key = room.State(DS_STAFF_OWNER);
  // A room without a parent counts as having an unrented one; the null test must stay first.
  state.Parent_Rented = room.Parent_Room != nullptr && room.Parent_Room->Is_Rented();
  state.HMERA_RENTED = room.HMERA_RENTED;
  state.HMERA_TO_FREE = room.HMERA_TO_FREE;
  return state;
}

// Outputs count from 1. A number outside 1..Outputs gives an empty block and never reaches the
// record lookup.
TRoom_Output_Block Cur_Output_Block(const TCur_Room_Data& data, int n) {
  if (n < 1 || n > Outputs) return {};
  return Output_Block_Of_Record(Cur_Output_Record(data, n));
}

// Without received data every field keeps its default, so callers need no test of their own.
TRoom_CS_Details Cur_Room_Details(const TCur_Room_Data& data) {
  TRoom_CS_Details details;
  if (!data.Has_Data) return details;
  TSrv_Rec rec(SRV_ROOM_DETAILS);
  // The received bytes go in from index 1, leaving the first byte as the record's constructor set
  // it. std::copy checks no bounds, so Details must fit in the span less that byte.
  std::copy(data.Details.begin(), data.Details.end(), rec.Span().begin() + 1);
  const TRoom_Details decoded = Decode_Srv_Room_Details(rec);
  details.Firmware = decoded.Firmware;
  details.Last_Service = decoded.LAST_SERVICE;
  details.Last_Cleaned = decoded.LAST_CLEANED;
  details.Net_User = decoded.NET_USERNAME;
  details.Net_Password = decoded.NET_PASSWORD;
  details.Temp_Offset = decoded.TEMP_OFS;
  details.Wake_Up = decoded.Wake_Up;
  details.Wake_Daily = decoded.Wake_Daily;
  details.Wake_Time = decoded.Wake_Time;
  details.Wake_Message = decoded.Wake_Message;
  return details;
}

// Combines three sources: the model's room, the station-wide options (the thermostat alarm) and
// the received data (details, message, outputs). What a source lacks stays at the default of
// TRoom_CS_Values.
TRoom_CS_Values Room_CS_Values_Of(const TRoom& room, const TCur_Room_Data& data, const TRoom_Editor_Options& editor,
                                  const TServer_Options& options, TDateTime today) {
  TRoom_CS_Values values;
  values.Number = room.ROOM_NAME;
  values.Letter = Room_CS_Letter_Text(room.RLETTER);
  values.Floor = room.OROFOS;
  values.Customer = room.CUSTOMER_NAME;
  const TRoom_Shown_Dates dates = Room_Shown_Dates(Room_CS_Sheet_State(room), editor, today);
  values.Arrival_Date = dates.Arrival_Date;
  values.Arrival_Time = dates.Arrival_Time;
  values.Departure_Date = dates.Departure_Date;
  values.Departure_Time = dates.Departure_Time;
  values.Zesto_Show = options.ZESTO_SHOW;
  values.Zesto_Orio = options.ZESTO_ORIO;
  const int32_t fac = room.FAC[0];
  // Flags count from 1 and the array from 0, so flag 5 lands in Facilities[4]. Room_CS_Image_Of
  // passes the array on in the same order.
  for (int flag = 1; flag <= 8; ++flag) values.Facilities[static_cast<std::size_t>(flag - 1)] = Room_Flag(fac, flag);
  values.Wheelchair = Room_Flag(fac, 21);
  values.Capacity = Capacity_Of(fac);
  const TRoom_CS_Details details = Cur_Room_Details(data);
  values.Temp_Offset = details.Temp_Offset;
  values.Wake_Up = details.Wake_Up;
  values.Wake_Daily = details.Wake_Daily;
  values.Wake_Message = details.Wake_Message;
  // One number holds both parts, days before the point and time of day after it: 45000.3125 splits
  // into date 45000 and time 0.3125, which is 07:30. A daily call keeps date 0, and a stored 0
  // leaves both parts at 0.
  if (details.Wake_Time != 0) {
    values.Wake_Time = std::fabs(details.Wake_Time - std::trunc(details.Wake_Time));
    if (!details.Wake_Daily) values.Wake_Date = std::trunc(details.Wake_Time);
  }
  values.Pms_Tick = room.State(DS_PMS_ENABLED);
  values.Pms_Tick_Shown = options.PROT_SYNC;
  values.Is_Virtual = room.State(DS_IS_VIRTUAL);
  // Stops at the shorter of the two lists; unused places stay 0.
  if (room.Family_List)
    for (std::size_t i = 0; i < values.Family.size() && i < room.Family_List->size(); ++i)
      values.Family[i] = (*room.Family_List)[i]->AA;
  values.Message = data.Has_Data ? data.IN_MSG : QString();
  if (room.Twin != nullptr) values.Twin_AA = room.Twin->AA;
  for (int n = 1; n <= Outputs; ++n) values.Outputs_Blocks[static_cast<std::size_t>(n - 1)] = Cur_Output_Block(data, n);
  return values;
}

// The reverse of Room_CS_Values_Of. The room itself supplies only its AA and, when the tick does
// not count, its PMS flag; everything else comes from the values.
TRoom_Image Room_CS_Image_Of(const TRoom& room, const TRoom_CS_Values& values, bool prot_sync, TDateTime today) {
  TRoom_Image image;
  image.Room_AA = room.AA;
  image.ZESTO_SHOW = values.Zesto_Show;
  image.ZESTO_ORIO = Round2(values.Zesto_Orio);
  image.CUSTOMER_NAME = Wire_Text(values.Customer.trimmed(), 30);
  image.ROOM_NAME = values.Number;
  image.RLETTER = Room_Letter_Code(values.Letter.toUpper());
  image.OROFOS = values.Floor;
  // An empty date is today's for the arrival and tomorrow's for the departure.
  const TDateTime day = std::trunc(today);
  // trunc drops any time part of the date, so that only the separate time value is added to the
  // day.
  image.HMERA_RENTED = (values.Arrival_Date != 0 ? std::trunc(values.Arrival_Date) : day) + values.Arrival_Time;
  // With today at 45000.6, an empty departure date and a time of 0.5 give 45001.5, noon tomorrow.
  image.HMERA_TO_FREE =
      (values.Departure_Date != 0 ? std::trunc(values.Departure_Date) : day + 1) + values.Departure_Time;
  image.TEMP_OFS = Round2(values.Temp_Offset);
  image.Wheelchair = values.Wheelchair;
  image.Key_Type = static_cast<uint8_t>(values.Capacity);
  image.Key_Flags = values.Facilities;
  image.Wake_Up = values.Wake_Up;
  image.Wake_Daily = values.Wake_Daily;
  image.Wake_Date = values.Wake_Date;
  image.Wake_Time = values.Wake_Time;
  image.Wake_Message = Wire_Text(values.Wake_Message, 25);
  image.PMS_ENABLED = prot_sync && values.Pms_Tick_Shown ? values.Pms_Tick : room.State(DS_PMS_ENABLED);
  image.IS_VIRTUAL = values.Is_Virtual;
  image.Family_Members = values.Family;
  image.Message = Wire_Text(values.Message, 100);
  image.Outputs = values.Outputs_Blocks;
  // The kept twin travels even with the suite unticked (the station links it only with
  // the suite flag); none is -1.
  image.Twin_AA = values.Twin_AA > 0 ? values.Twin_AA : -1;
  return image;
}

// Splits the rooms into consecutive batches in their given order: 50 rooms give requests of 22, 22
// and 6. An empty list gives no request at all.
std::vector<TReq_Bytes> Copy_Automation_Requests(int32_t source_aa, const std::vector<int32_t>& rooms) {
  std::vector<TReq_Bytes> requests;
  for (std::size_t at = 0; at < rooms.size(); at += Copy_Batch_Rooms) {
    TRoom_List_Req request;
    request.Room_AA = source_aa;
    // The last batch may be short; the minimum keeps its end inside the list.
    const std::size_t end = std::min(rooms.size(), at + Copy_Batch_Rooms);
    request.Rooms.assign(rooms.begin() + static_cast<std::ptrdiff_t>(at), rooms.begin() + static_cast<std::ptrdiff_t>(end));
    requests.push_back(Encode_Room_List(ROOMS_COPY_OUTPUTS, request));
  }
  return requests;
}

// A copy request names only the source room and the targets, not the settings, so the copies must
// follow the upload that carries the new ones.
std::vector<TReq_Bytes> Room_CS_Save_Requests(const TRoom_Image& image, const std::vector<int32_t>& copy_rooms) {
  std::vector<TReq_Bytes> requests = Encode_Room_Upload(image);
  for (const TReq_Bytes& copy : Copy_Automation_Requests(image.Room_AA, copy_rooms)) requests.push_back(copy);
  return requests;
}

// Room_CS_Image_Of and this check both upper-case the letter before coding it, so the letter
// tested is the letter sent.
TRoom_Check_Result Check_Room_CS(const TRoom& room, const TRoom_CS_Values& values, TDateTime now, int language) {
  TRoom_Entries entries;
  entries.AA = room.AA;
  entries.Number = values.Number;
  entries.Letter = static_cast<char>(Room_Letter_Code(values.Letter.toUpper()));
  entries.Wake_Up = values.Wake_Up;
  entries.Daily = values.Wake_Daily;
  entries.Wake_Date = values.Wake_Date;
  entries.Wake_Time = values.Wake_Time;
  // Rooms and special devices alike.
  const TRoom_Number_Taken taken = [](int32_t number, char letter, int32_t except_aa) {
    // Held for the whole walk so the list cannot change under it; being recursive, it may already
    // be held by this thread. Number and letter must both match, so 101A and 101B do not clash,
    // and the entry except_aa is passed over.
    std::lock_guard<std::recursive_mutex> lock(Rooms_List.Lock);
    for (const auto& other : Rooms_List.Items)
      if (other->AA != except_aa && other->ROOM_NAME == number && other->RLETTER == static_cast<uint8_t>(letter))
        return true;
    return false;
  };
  // The workstation reads no database for its room: that check never fails here.
  TRoom_Check_Result result = Check_Room_Entries(entries, true, taken, now, language);
  // The window's own words for both refusals.
  if (result.Check == TRoom_Check::Duplicate) result.Text = Room_CS_Msg(Msg_Number_Exists, language);
  if (result.Check == TRoom_Check::Past_Wake_Up) result.Text = Room_CS_Msg(Msg_Wake_Up_Past, language);
  return result;
}

QString Room_CS_Letter_Text(uint8_t rletter) { return Room_Letter(rletter); }

QString Room_CS_Address_Text(const TRoom& room) {
  // The high part is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // High 0x0011 and low 0x22334455 join to 0x001122334455.
  const uint64_t mac = (uint64_t{room.MAC_High} << 32) | room.MAC_Low;
  return QStringLiteral("IP: <b>") + IP_Int_To_Str(room.IP) + QStringLiteral("</b> MAC: <b>") + Mac_Parts_To_Str(mac);
}

QString Room_CS_Version_Text(const TRoom& room, const QString& firmware) {
  const uint64_t mac = (uint64_t{room.MAC_High} << 32) | room.MAC_Low;
  return QStringLiteral("ver:<b>") + firmware + QStringLiteral("</b> IP: <b>") + IP_Int_To_Str(room.IP) +
         QStringLiteral("</b><br>MAC: <b>") + Mac_Parts_To_Str(mac);
}

QString Room_CS_Date_Label(const QString& caption, TDateTime when) {
  // Zero means no date was recorded and shows as empty date slashes, not as the calendar's first
  // day.
  if (when == 0) return caption + QStringLiteral("  /  /");
  return caption + QStringLiteral(" <b>") + To_QDateTime(when).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
         QStringLiteral("</b>");
}

}  // namespace zento::ws
