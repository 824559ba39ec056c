#pragma once
// The server records of the rooms: the room itself (1), its family (37), its outputs'
// settings and states (12, 14), and the events-list line (0) with its sound.

#include <cstdint>

#include "core/rooms/client_notice.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/srv_room.h"

namespace zento {

struct TRoom;
class TGS_Object;
struct TIO_Channel;

// A room push's sub-code is the sub-code of the record 1 it sends.
static_assert(int{ROOM_PUSH_NEW} == int{ROOM_REC_NEW} && int{ROOM_PUSH_CHANGED} == int{ROOM_REC_CHANGED} &&
              int{ROOM_PUSH_DELETED} == int{ROOM_REC_DELETED});

// Record 1: sub-code 1 or 2 with the whole room (the change mask for 2), 4 with its AA only.
TSrv_Rec Encode_Room(const TRoom& room, uint8_t sub_code, int32_t change_mask);
TSrv_Rec Encode_Room_Deleted(int32_t room_aa);
// The controller link of record 1: ROOM_LINK_NONE, ROOM_LINK_SILENT (marked dead) or
// ROOM_LINK_CONNECTED.
uint8_t Room_Link_State(const TRoom& room);

// Record 37 of a family parent.
TSrv_Rec Encode_Family_Room(const TRoom& parent);

// Record 12: output n (1..9) of the room, its settings and the run state of its pre-run
// timers, and the request's purpose code.
TSrv_Rec Encode_Output_Settings(const TRoom& room, int output, uint8_t purpose);
// Record 14: IO_ON of outputs 1..9.
TSrv_Rec Encode_IO_States(const TRoom& room);

// The sound of an event line: the flag and the index, from the event code unless MUTESND
// mutes it.
struct TEvent_Sound {
  bool Play = false;
  int32_t Index = 0;
};
TEvent_Sound Event_Sound(int32_t event_code, uint8_t mutesnd);
// Record 0.
TSrv_Rec Encode_Event_Line(const TGS_Object& line, uint8_t mutesnd);

// Record 39: [1] 1 play or 0 stop, [2] for a stop: reset the sound's request count.
TSrv_Rec Encode_Alarm_Sound(bool play, bool reset_count, int sound_index);
// Record 40.
TSrv_Rec Encode_Room_Counters(int32_t connected, int32_t rooms);

}  // namespace zento
