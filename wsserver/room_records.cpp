#include "wsserver/room_records.h"

#include "core/events/gs_object.h"
#include "core/guests/pms_guests.h"
#include "core/keys/key_slots.h"
#include "core/outputs/io_image_mask.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/room.h"
#include "core/rooms/room_status_words.h"
#include "devicelink/connection/client_thread.h"

namespace zento {

uint8_t Room_Link_State(const TRoom& room) {
  if (room.THREAD == nullptr) return 0;
  return room.THREAD->No_Data() ? 1 : 2;
}

TSrv_Rec Encode_Room_Deleted(int32_t room_aa) {
  TSrv_Rec rec(SRV_ROOM);
  rec.Put_Byte(1, ROOM_REC_DELETED);
  rec.Put_Int32(6, room_aa);
  return rec;
}

TSrv_Rec Encode_Room(const TRoom& room, uint8_t sub_code, int32_t change_mask) {
  if (sub_code == ROOM_REC_DELETED) return Encode_Room_Deleted(room.AA);
  TSrv_Rec rec(SRV_ROOM);
  rec.Put_Byte(1, sub_code);
  rec.Put_Int32(2, sub_code == ROOM_REC_CHANGED ? change_mask : 0);
  rec.Put_Int32(6, room.AA);
  rec.Put_Int32(10, room.TWIN_AA);
  rec.Put_Int16(14, room.XPORT_TYPE);
  rec.Put_Int32(16, room.ROOM_NAME);
  rec.Put_Byte(20, room.RLETTER);
  rec.Put_Int32(21, room.MAC_Low());
  rec.Put_Int16(25, static_cast<int>(room.MAC_High()));
  rec.Put_Int32(29, room.IP());
  rec.Put_Int16(33, room.OROFOS);
  rec.Put_Str(35, 30, room.CUSTOMER_NAME);
  rec.Put_Byte(66, room.ATOMA);
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    rec.Put_Int32(67 + 4 * (n - 1), room.Slot(n).KEY);
    rec.Put_Int32(95 + 4 * (n - 1), room.Slot(n).FAC);
  }
  rec.Put_Double(123, room.HMERA_TO_FREE);
  rec.Put_Double(131, room.HMERA_RENTED);
  rec.Put_Byte(139, Room_Link_State(room));
  rec.Put_Int64(140, IO_Image_Mask64(&room));
  std::array<uint8_t, IO_Count> on{};
  for (int i = 0; i < IO_Count; ++i) on[i] = room.IO[i].IO_ON ? 1 : 0;
  rec.Put_Int16(148, Bools9_To_Mask(on));
  const TRoomLive live = room.Live_Snapshot();
  rec.Put_Byte(150, live.INSIDE_KIND);
  rec.Put_Byte(151, live.INSIDE_KEY);
  rec.Put_Byte(152, live.OUTSIDE_KIND);
  rec.Put_Byte(153, live.OUTSIDE_KEY);
  rec.Put_Str(154, 6, live.TEMPERATURE_TEXT);
  rec.Put_Byte(161, (live.MINIBAR_ALARM ? 1 : 0) | (live.MINIBAR_ALARM_RAISED ? 2 : 0) | (live.MINIBAR_INPUT ? 4 : 0));
  rec.Put_Int32(162, Room_Status_Word1(&room));
  rec.Put_Int32(166, Room_Status_Word2(&room));
  rec.Put_Int32(170, live.INSIDE_STAFF_AA);
  rec.Put_Int32(174, live.OUTSIDE_STAFF_AA);
  rec.Put_Int32(178, live.INSIDE_GUEST_AA);
  rec.Put_Int32(182, live.OUTSIDE_GUEST_AA);
  rec.Put_Byte(186, room.CLEAN_ROOM_STATUS);
  rec.Put_Flag(187, room.MODULE_OK);
  rec.Put_Int32(188, room.FAMILY_PARENT != nullptr ? room.FAMILY_PARENT->AA : 0);
  for (int i = 0; i < IO_Count; ++i) rec.Put_Byte(192 + i, room.IO[i].IO_KIND);
  for (int n = 1; n <= Key_Slot_Count; ++n) rec.Put_Int32(201 + 4 * (n - 1), Get_Key_Id(&room, n));
  return rec;
}

TSrv_Rec Encode_Family_Room(const TRoom& parent) {
  TSrv_Rec rec(SRV_FAMILY_ROOM);
  const TRoom* member1 = nullptr;
  const TRoom* member2 = nullptr;
  if (parent.FAMILY_MEMBERS != nullptr) {
    if (parent.FAMILY_MEMBERS->size() > 0) member1 = parent.FAMILY_MEMBERS->at(0);
    if (parent.FAMILY_MEMBERS->size() > 1) member2 = parent.FAMILY_MEMBERS->at(1);
  }
  // A member's guests count only while the parent is not let.
  const bool guests1 = !parent.IS_RENTED && Room_Has_PMS_Guests(member1, 1);
  const bool guests2 = !parent.IS_RENTED && Room_Has_PMS_Guests(member2, 1);
  const bool any = Room_Has_PMS_Guests(&parent, 1) || Room_Has_PMS_Guests(member1, 1) ||
                   Room_Has_PMS_Guests(member2, 1);
  rec.Put_Flag(1, !any);
  rec.Put_Int32(2, parent.AA);
  rec.Put_Flag(6, parent.IS_RENTED);
  rec.Put_Int32(7, member1 != nullptr ? member1->AA : 0);
  rec.Put_Int32(11, member2 != nullptr ? member2->AA : 0);
  rec.Put_Flag(15, guests1);
  rec.Put_Flag(16, guests2);
  return rec;
}

void Put_Output_Record(TSrv_Rec& rec, int at, const TIO_Channel& io) {
  rec.Put_Byte(at + 0, io.IO_KIND);
  rec.Put_Byte(at + 1, io.IO_TIMER_EFFECTIVE);
  rec.Put_Byte(at + 2, io.IO_THERMO_EFFECTIVE);
  rec.Put_Double(at + 8, io.IO_OPEN_AT);
  rec.Put_Double(at + 16, io.IO_CLOSE_AT);
  rec.Put_Int16(at + 24, io.IO_OPEN_MINUTES);
  rec.Put_Byte(at + 32, io.IO_THERMO_KIND);
  rec.Put_Int16(at + 34, io.IO_THERMO_LIMIT);
  rec.Put_Flag(at + 52, io.IO_STOP_BY_BALKON);
  rec.Put_Flag(at + 53, io.IO_STOP_BY_DOOR);
  rec.Put_Byte(at + 54, io.IO_MAG_KIND);
  rec.Put_Int16(at + 56, io.IO_PREPAY_ACTIVE);
  rec.Put_Int32(at + 60, io.IO_PRE_WAIT);
  rec.Put_Int32(at + 64, io.IO_PRE_EXEC);
  rec.Put_Double(at + 80, io.IO_PRE_OPEN_AT);
  rec.Put_Double(at + 88, io.IO_PRE_CLOSE_AT);
  rec.Put_Byte(at + 100, io.IO_KEY_KIND);
  rec.Put_Int16(at + 102, io.IO_KEY_DELAY);
  rec.Put_Byte(at + 105, io.IO_AMEA_FLAG);
  rec.Put_Int16(at + 106, io.IO_MULTI_FLAG);
  rec.Put_Flag(at + 108, io.IO_ASTERISK_FLAG);
  rec.Put_Byte(at + 110, io.IO_THERMO_ONLY_RENTED);
  rec.Put_Flag(at + 111, io.IO_THERMO_OLD_STYLE);
  rec.Put_Flag(at + 112, io.IO_THERMO_FOLLOWME_IO9);
  rec.Put_Int16(at + 114, io.IO_THERMO_LIMIT1);
  rec.Put_Int16(at + 116, io.IO_THERMO_LIMIT2);
}

TSrv_Rec Encode_Output_Settings(const TRoom& room, int output, uint8_t purpose) {
  TSrv_Rec rec(SRV_OUTPUT_SETTINGS);
  rec.Put_Byte(1, output);
  if (output >= 1 && output <= IO_Count) Put_Output_Record(rec, 2, room.IO[output - 1]);
  rec.Put_Byte(146, purpose);
  return rec;
}

TSrv_Rec Encode_IO_States(const TRoom& room) {
  TSrv_Rec rec(SRV_IO_STATES);
  rec.Put_Int32(1, room.AA);
  for (int i = 0; i < IO_Count; ++i) rec.Put_Flag(5 + i, room.IO[i].IO_ON);
  return rec;
}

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
  TSrv_Rec rec(SRV_EVENT_LINE);
  rec.Put_Int16(1, line.DEVICE_KIND);
  rec.Put_Str(3, 30, line.ROOM_LABEL);
  rec.Put_Str(34, 10, line.DATE_STR);
  rec.Put_Str(45, 8, line.TIME_STR);
  rec.Put_Int32(54, line.IMAGE);
  rec.Put_Str(58, 20, line.EVENT_NAME);
  rec.Put_Str(79, 12, line.EXTRA_TEXT);
  rec.Put_Byte(92, line.CODE);
  rec.Put_Int32(93, line.ROOM_AA);
  const TEvent_Sound sound = Event_Sound(line.CODE, mutesnd);
  rec.Put_Flag(97, sound.Play);
  rec.Put_Int32(98, sound.Play ? sound.Index : 0);
  return rec;
}

TSrv_Rec Encode_Alarm_Sound(bool play, bool reset_count, int sound_index) {
  TSrv_Rec rec(SRV_ALARM_SOUND);
  rec.Put_Flag(1, play);
  rec.Put_Flag(2, !play && reset_count);
  rec.Put_Byte(3, sound_index);
  return rec;
}

TSrv_Rec Encode_Room_Counters(int32_t connected, int32_t rooms) {
  TSrv_Rec rec(SRV_ROOM_COUNTERS);
  rec.Put_Int32(1, connected);
  rec.Put_Int32(5, rooms);
  return rec;
}

}  // namespace zento
