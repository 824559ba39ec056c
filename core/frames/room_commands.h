#pragma once
// The commands of the room controller protocol (byte 1 of a packet), the kinds of answer
// a queued command waits for with their time-outs, and TCommandsRec, one frame waiting
// in a room connection thread's command queue.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zento {

enum : uint8_t {
  CMD_WRITE_KEY = 100,
  CMD_MONITOR = 101,
  CMD_CLEAR_KEYS = 102,
  CMD_FIRMWARE_UPGRADE = 103,
  CMD_OUT_OF_ORDER = 104,
  CMD_OPEN_DOOR = 105,
  CMD_OPEN_AIRC = 106,
  CMD_DIRTY = 107,
  // The card encoder's read and write exchanges.
  CMD_READ_QUARLEN = 108,
  CMD_OK_READ_FROM_QUARLEN = 109,
  CMD_WRITE_QUARLEN = 110,
  CMD_OK_WRITE_FROM_QUARLEN = 111,
  CMD_SAVE_ID = 112,
  CMD_STOP_NEED_SERVICE = 114,
  CMD_MAKE_MY_ROOM = 116,
  CMD_UPGRADE_NEEDS_NEXT = 191,
  CMD_UPGRADE_NEEDS_SAME = 192,
  CMD_UPGRADE_END = 193,
  CMD_HOTEL_CODE_CHANGED = 200,
  // The room PLC's.
  CMD_PLC_READ = 220,
  CMD_PLC_WRITE = 221,
};

// What kind of answer a queued command waits for. Key commands use WAIT_KEY or one of
// WAIT_KEY_JOB_FIRST..WAIT_KEY_JOB_LAST: the value tells the connection thread which key
// slot or key job the answer completes.
enum : uint8_t {
  WAIT_PLAIN = 0,        // open door, dirty, make my room, out of order, identity...
  WAIT_UPGRADE = 1,      // a firmware upgrade step
  WAIT_KEY = 2,
  WAIT_CLEAR_KEYS = 3,
  WAIT_KEY_JOB_FIRST = 5,
  WAIT_KEY_JOB_LAST = 13,
};

// Milliseconds a command waits for its answer; no command is sent again after it (only a
// pending key package is pushed again, by the idle push).
constexpr int32_t Plain_Time_Out = 330;
constexpr int32_t Upgrade_Time_Out = 500;
constexpr int32_t Key_Time_Out = 1000;
constexpr int32_t Clear_Keys_Time_Out = 1500;

// True for the wait kinds of key commands.
bool Is_Key_Wait_Kind(uint8_t wait_kind);
// The time-out that commands of this wait kind are queued with; a kind of no command
// (4, above 13) gets the plain time-out.
int32_t Wait_Kind_Time_Out(uint8_t wait_kind);

// The command's number, " - " and its name ("108 - CMD_READ_QUARLEN"), or
// " - unknown" after the number.
QString Room_Command_Name(int command);

// One frame waiting in a connection thread's queue, owned by that queue.
class TCommandsRec {
 public:
  TCommandsRec(const QByteArray& packet, uint8_t wait_kind, int32_t time_out)
      : PACKET(packet), TIME_OUT(time_out), WAIT_KIND(wait_kind) {}
  // A frame with the time-out of its wait kind.
  TCommandsRec(const QByteArray& packet, uint8_t wait_kind)
      : TCommandsRec(packet, wait_kind, Wait_Kind_Time_Out(wait_kind)) {}

  // The frame as two upper-case hex digits a byte, each followed by a blank (the log).
  QString Hex_Text() const;

  QByteArray PACKET;  // the complete 31-byte frame to send
  int32_t TIME_OUT;   // ms
  uint8_t WAIT_KIND;
};

}  // namespace zento
