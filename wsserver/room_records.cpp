/*
 * Builds the records sent about rooms, their outputs, events and sounds. Most functions copy the
 * program's objects into a plain TSrv_ struct, then hand it to the matching encoder, which lays
 * out the bytes. Encode_Room is the widest: it joins the room's stored fields, its key slots and
 * outputs, and a snapshot of its live state. Encode_Event_Line takes its sound from Event_Sound,
 * so muting is settled before the record is sent.
 */
#include "wsserver/room_records.h"

#include <array>

#include "core/events/gs_object.h"
#include "core/guests/pms_guests.h"
#include "core/keys/key_slots.h"
#include "core/outputs/io_image_mask.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/room.h"
#include "core/rooms/room_status_words.h"
#include "devicelink/connection/client_thread.h"
#include "wsserver/wire/srv_codec.h"

namespace zento {

uint8_t Room_Link_State(const TRoom& room) {
  // THREAD is tested first because a room without a controller link has nothing to ask for
  // No_Data.
  if (room.THREAD == nullptr) return ROOM_LINK_NONE;
  return room.THREAD->No_Data() ? ROOM_LINK_SILENT : ROOM_LINK_CONNECTED;
}

TSrv_Rec Encode_Room_Deleted(int32_t room_aa) {
  TSrv_Room deleted;
  deleted.Sub_Code = ROOM_REC_DELETED;
  deleted.AA = room_aa;
  return Encode_Srv_Room(deleted);
}

TSrv_Rec Encode_Room(const TRoom& room, uint8_t sub_code, int32_t change_mask) {
  // A deleted room goes out with its AA alone; the change mask is dropped and nothing else of the
  // room is read.
  if (sub_code == ROOM_REC_DELETED) return Encode_Room_Deleted(room.AA);
  TSrv_Room r;
  r.Sub_Code = sub_code;
  r.Change_Mask = change_mask;
  r.AA = room.AA;
  r.TWIN_AA = room.TWIN_AA;
  r.XPORT_TYPE = static_cast<int16_t>(room.XPORT_TYPE);
  r.ROOM_NAME = room.ROOM_NAME;
  r.RLETTER = static_cast<uint8_t>(room.RLETTER);
  r.MAC_Low = static_cast<uint32_t>(room.MAC_Low());
  r.MAC_High = static_cast<uint16_t>(room.MAC_High());
  r.IP = static_cast<uint32_t>(room.IP());
  r.OROFOS = static_cast<int16_t>(room.OROFOS);
  r.CUSTOMER_NAME = room.CUSTOMER_NAME;
  r.ATOMA = static_cast<uint8_t>(room.ATOMA);
  // Slots count from 1 and the record's arrays from 0, so slot 1 lands in KEY[0], FAC[0] and
  // Key_Id[0].
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    r.KEY[n - 1] = room.Slot(n).KEY;
    r.FAC[n - 1] = room.Slot(n).FAC;
    r.Key_Id[n - 1] = Get_Key_Id(&room, n);
  }
  r.HMERA_TO_FREE = room.HMERA_TO_FREE;
  r.HMERA_RENTED = room.HMERA_RENTED;
  r.Link = Room_Link_State(room);
  r.IO_Image_Mask = IO_Image_Mask64(&room);
  // The on states are gathered as 0 or 1 bytes because Bools9_To_Mask packs them into one mask;
  // the kinds go out one by one.
  std::array<uint8_t, IO_Count> on{};
  for (int i = 0; i < IO_Count; ++i) {
    on[i] = room.IO[i].IO_ON ? 1 : 0;
    r.IO_KIND[i] = room.IO[i].IO_KIND;
  }
  r.IO_On_Mask = static_cast<uint16_t>(Bools9_To_Mask(on));
  // Taken once, so the inside, outside, temperature and minibar fields below come from the same
  // reading. Calling Live_Snapshot for each field could pair a kind with the key of a later
  // moment.
  const TRoomLive live = room.Live_Snapshot();
  r.Inside_Kind = live.INSIDE_KIND;
  r.Inside_Key = live.INSIDE_KEY;
  r.Outside_Kind = live.OUTSIDE_KIND;
  r.Outside_Key = live.OUTSIDE_KEY;
  r.Temperature = live.TEMPERATURE_TEXT;
  // The three flags share one byte: an alarm with the input on, but not raised, gives
  // MINIBAR_ALARM_BIT and MINIBAR_INPUT_BIT together.
  r.Minibar = (live.MINIBAR_ALARM ? MINIBAR_ALARM_BIT : 0) | (live.MINIBAR_ALARM_RAISED ? MINIBAR_VISIT_BIT : 0) |
              (live.MINIBAR_INPUT ? MINIBAR_INPUT_BIT : 0);
  r.Status_Word1 = static_cast<uint32_t>(Room_Status_Word1(&room));
  r.Status_Word2 = static_cast<uint32_t>(Room_Status_Word2(&room));
  r.Inside_Staff_AA = live.INSIDE_STAFF_AA;
  r.Outside_Staff_AA = live.OUTSIDE_STAFF_AA;
  r.Inside_Guest_AA = live.INSIDE_GUEST_AA;
  r.Outside_Guest_AA = live.OUTSIDE_GUEST_AA;
  r.CLEAN_ROOM_STATUS = static_cast<uint8_t>(room.CLEAN_ROOM_STATUS);
  r.IS_XPORT = room.MODULE_OK;
  // 0 tells the receiver that the room has no family parent.
  r.Family_Parent_AA = room.FAMILY_PARENT != nullptr ? room.FAMILY_PARENT->AA : 0;
  return Encode_Srv_Room(r);
}

TSrv_Rec Encode_Family_Room(const TRoom& parent) {
  const TRoom* member1 = nullptr;
  const TRoom* member2 = nullptr;
  // Only the first two members fit the record. A missing list or a shorter one leaves the pointers
  // null, and their AA then goes out as 0.
  if (parent.FAMILY_MEMBERS != nullptr) {
    if (parent.FAMILY_MEMBERS->size() > 0) member1 = parent.FAMILY_MEMBERS->at(0);
    if (parent.FAMILY_MEMBERS->size() > 1) member2 = parent.FAMILY_MEMBERS->at(1);
  }
  TSrv_Family_Room family;
  // A member's guests count only while the parent is not let.
  family.Member1_Guests = !parent.IS_RENTED && Room_Has_PMS_Guests(member1, 1);
  family.Member2_Guests = !parent.IS_RENTED && Room_Has_PMS_Guests(member2, 1);
  // Unlike the two flags above, this ignores whether the parent is let. With a let parent and
  // guests in member 1, Member1_Guests is false and All_Nil is false too.
  family.All_Nil = !(Room_Has_PMS_Guests(&parent, 1) || Room_Has_PMS_Guests(member1, 1) ||
                     Room_Has_PMS_Guests(member2, 1));
  family.Parent_AA = parent.AA;
  family.Parent_Rented = parent.IS_RENTED;
  family.Member1_AA = member1 != nullptr ? member1->AA : 0;
  family.Member2_AA = member2 != nullptr ? member2->AA : 0;
  return Encode_Srv_Family_Room(family);
}

// The settings are the output channel's own members; the run state joins the live
// countdown and armed tick with the channel's pre-exec time.
static_assert(Fields_Fit(Output_Setting_Fields<TIO_Channel>, Output_Record_Size));

TSrv_Rec Encode_Output_Settings(const TRoom& room, int output, uint8_t purpose) {
  TSrv_Output_Settings head;
  head.Output = static_cast<uint8_t>(output);
  head.Purpose = purpose;
  TSrv_Rec rec = Srv_Encode(SRV_OUTPUT_SETTINGS, Output_Settings_Fields, head);
  // An output number outside 1 to IO_Count gets a record with the head only; without this test,
  // output 0 would read IO[-1].
  if (output >= 1 && output <= IO_Count) {
    const TIO_Channel& io = room.IO[output - 1];
    // Output numbers count from 1, so output 1 reads index 0 in both the channel and the run
    // state.
    const TIO_Run run = room.Live_Snapshot().IO_RUN[output - 1];
    Put_Output_Record(rec, io, TOutput_Run_State{run.PRE_WAIT_MS, io.PRE_EXEC_MS, run.PRE_WAIT_TICK});
  }
  return rec;
}

TSrv_Rec Encode_IO_States(const TRoom& room) {
  TSrv_IO_States states;
  states.Room_AA = room.AA;
  for (int i = 0; i < IO_Count; ++i) states.IO_ON[i] = room.IO[i].IO_ON;
  return Encode_Srv_IO_States(states);
}

// Looks the event code up in a small table; a code not in it is silent. Each row has its own mute
// bit, though codes 29 and 47 share bit 2. With mutesnd 5 (bits 1 and 4), codes 13 and 25 are
// silent while 14 still plays index 0. As 0 is a real index, callers must go by Play, not by
// Index.
TEvent_Sound Event_Sound(int32_t event_code, uint8_t mutesnd) {
  struct Sound {
    int32_t code;
    int32_t index;
    uint8_t mute_bit;
  };
  static constexpr Sound sounds[] = {{13, 3, 1}, {14, 0, 8}, {25, 2, 4}, {29, 1, 2}, {47, 1, 2}};
  for (const Sound& s : sounds)
    if (s.code == event_code) return (mutesnd & s.mute_bit) != 0 ? TEvent_Sound{} : TEvent_Sound{true, s.index};
  return {};
}

TSrv_Rec Encode_Event_Line(const TGS_Object& line, uint8_t mutesnd) {
  TSrv_Event_Line l;
  l.Device_Kind = static_cast<int16_t>(line.DEVICE_KIND);
  l.Room_Label = line.ROOM_LABEL;
  l.Date = line.DATE_STR;
  l.Time = line.TIME_STR;
  l.Image = line.IMAGE;
  l.Event_Name = line.EVENT_NAME;
  l.Extra_Text = line.EXTRA_TEXT;
  l.Code = static_cast<uint8_t>(line.CODE);
  l.Room_AA = line.ROOM_AA;
  // Looked up from the line's own CODE, not from the byte-wide copy stored in the record.
  const TEvent_Sound sound = Event_Sound(line.CODE, mutesnd);
  l.Play = sound.Play;
  l.Sound = sound.Play ? sound.Index : 0;
  return Encode_Srv_Event_Line(l);
}

TSrv_Rec Encode_Alarm_Sound(bool play, bool reset_count, int sound_index) {
  return Encode_Srv_Alarm_Sound(TSrv_Alarm_Sound{play, reset_count, sound_index});
}

TSrv_Rec Encode_Room_Counters(int32_t connected, int32_t rooms) {
  return Encode_Srv_Room_Counters(TSrv_Room_Counters{connected, rooms});
}

}  // namespace zento
