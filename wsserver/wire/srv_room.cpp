/*
 * Turns the structs for rooms, their events, outputs and alarm sounds into server records and
 * back, by running field tables over the record's bytes. Both directions of a record use the same
 * tables, so an offset changed there moves for writer and reader together. The room,
 * output-settings and alarm-sound encoders add steps of their own, because some of their fields
 * depend on another field or sit in a nested record.
 */
#include "wsserver/wire/srv_room.h"

#include "wsserver/wire/srv_codec.h"

namespace zento {

static_assert(Fields_Fit(Event_Line_Fields, Srv_Rec_Size) && Fields_Apart(Event_Line_Fields));
// Both tables write into the same record from base 0, so they are checked joined; separate checks
// would miss a head field overlapping an image field.
static_assert(Fields_Fit(std::tuple_cat(Room_Head_Fields, Room_Image_Fields), Srv_Rec_Size) &&
              Fields_Apart(std::tuple_cat(Room_Head_Fields, Room_Image_Fields)));
static_assert(Fields_Fit(std::tuple_cat(Output_Setting_Fields<TSrv_Output>, Output_Run_Fields<TSrv_Output>),
                         Output_Record_Size) &&
              Fields_Apart(std::tuple_cat(Output_Setting_Fields<TSrv_Output>, Output_Run_Fields<TSrv_Output>)));
// The output record fills bytes 2 to 145, so the purpose at 146 is the first byte after it.
// Growing the record means moving the purpose too.
static_assert(Output_Record_At + Output_Record_Size == 146 && Fields_Apart(Output_Settings_Fields));
static_assert(Fields_Fit(IO_States_Fields, Srv_Rec_Size) && Fields_Apart(IO_States_Fields));
static_assert(Fields_Fit(Family_Room_Fields, Srv_Rec_Size) && Fields_Apart(Family_Room_Fields));
static_assert(Fields_Fit(Alarm_Sound_Fields, Srv_Rec_Size) && Fields_Apart(Alarm_Sound_Fields));
static_assert(Fields_Fit(Room_Counters_Fields, Srv_Rec_Size) && Fields_Apart(Room_Counters_Fields));


TSrv_Rec Encode_Srv_Event_Line(const TSrv_Event_Line& line) {
  return Srv_Encode(SRV_EVENT_LINE, Event_Line_Fields, line);
}
TSrv_Event_Line Decode_Srv_Event_Line(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Event_Line>(rec, Event_Line_Fields);
}

TSrv_Rec Encode_Srv_Room(const TSrv_Room& room) {
  TSrv_Room head = room;
  // A mask left over in the caller's struct travels only with sub-code 2; otherwise bytes 2 to 5
  // carry zero.
  if (head.Sub_Code != ROOM_REC_CHANGED) head.Change_Mask = 0;
  TSrv_Rec rec = Srv_Encode(SRV_ROOM, Room_Head_Fields, head);
  if (room.Sub_Code != ROOM_REC_DELETED) Put_Fields(rec.Span(), 0, Room_Image_Fields, room);
  return rec;
}

TSrv_Room Decode_Srv_Room(const TSrv_Rec& rec) {
  TSrv_Room room = Srv_Decode<TSrv_Room>(rec, Room_Head_Fields);
  // The sub-code read with the head decides whether the image bytes mean anything, so the head
  // must be decoded first.
  if (room.Sub_Code != ROOM_REC_DELETED) Get_Fields(rec.Span(), 0, Room_Image_Fields, room);
  return room;
}

TSrv_Rec Encode_Srv_Output_Settings(const TSrv_Output_Settings& settings) {
  TSrv_Rec rec = Srv_Encode(SRV_OUTPUT_SETTINGS, Output_Settings_Fields, settings);
  // TSrv_Output holds both the settings and the run state, hence the same object twice. Table
  // offsets count from Output_Record_At: IO_OPEN_AT at 8 lands at byte 10 of the server record.
  Put_Output_Record(rec, settings.Record, settings.Record);
  return rec;
}

TSrv_Output_Settings Decode_Srv_Output_Settings(const TSrv_Rec& rec) {
  TSrv_Output_Settings settings = Srv_Decode<TSrv_Output_Settings>(rec, Output_Settings_Fields);
  Get_Fields(rec.Span(), Output_Record_At, Output_Setting_Fields<TSrv_Output>, settings.Record);
  Get_Fields(rec.Span(), Output_Record_At, Output_Run_Fields<TSrv_Output>, settings.Record);
  return settings;
}

TSrv_Rec Encode_Srv_IO_States(const TSrv_IO_States& states) {
  return Srv_Encode(SRV_IO_STATES, IO_States_Fields, states);
}
TSrv_IO_States Decode_Srv_IO_States(const TSrv_Rec& rec) { return Srv_Decode<TSrv_IO_States>(rec, IO_States_Fields); }

TSrv_Rec Encode_Srv_Family_Room(const TSrv_Family_Room& family) {
  return Srv_Encode(SRV_FAMILY_ROOM, Family_Room_Fields, family);
}
TSrv_Family_Room Decode_Srv_Family_Room(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Family_Room>(rec, Family_Room_Fields);
}

TSrv_Rec Encode_Srv_Alarm_Sound(const TSrv_Alarm_Sound& sound) {
  TSrv_Alarm_Sound sent = sound;
  // A reset goes out only with a stop: Play and Reset_Count both true are sent as play without
  // reset.
  sent.Reset_Count = !sound.Play && sound.Reset_Count;
  return Srv_Encode(SRV_ALARM_SOUND, Alarm_Sound_Fields, sent);
}
TSrv_Alarm_Sound Decode_Srv_Alarm_Sound(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Alarm_Sound>(rec, Alarm_Sound_Fields);
}

TSrv_Rec Encode_Srv_Room_Counters(const TSrv_Room_Counters& counters) {
  return Srv_Encode(SRV_ROOM_COUNTERS, Room_Counters_Fields, counters);
}
TSrv_Room_Counters Decode_Srv_Room_Counters(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Room_Counters>(rec, Room_Counters_Fields);
}

}  // namespace zento
