#pragma once
// The inside of TClientThread, shared by the files that implement it by role:
//   client_thread.cpp              life, socket events, Kill_Thread, Synchronize
//   client_thread_loop.cpp         the loop pass: waits and time-outs, the next command,
//                                  the idle key push, the no-data check
//   client_thread_senders.cpp      the commands other parts queue
//   client_thread_dispatch.cpp     the data handler: frames, packets and their dispatch
//   client_thread_answers.cpp      the answers to the commands, the card encoder frames
//   client_thread_temperature.cpp  temperature, version, high temperature, thermostat marks
//   client_thread_shared.cpp       log lines, events, room column saves, PMS status, on-hold
//                                  moves, the "In rooms" list, "airc.log"
// and the command queue of its own (command_queue.h).
//
// Which thread owns what: the room link, the life state, the wait kind and the upgrade
// offsets are atomic (the main thread reads them, Kill_Thread moves the life state on and
// clears the wait kind and the offsets); the queue and the firmware image are the command
// queue's, under its lock; everything else belongs to the connection thread.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "core/events/event_codes.h"
#include "core/frames/packeto.h"
#include "core/rooms/room.h"
#include "core/frames/room_commands.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/connection/command_queue.h"
#include "devicelink/connection/frame_reader.h"
#include "devicelink/connection/plc_packeto.h"
#include "platform/messages.h"
#include "platform/socket_waiter.h"

namespace zento {

// Wait kinds without a name of their own in core/frames/room_commands.h.
enum : uint8_t {
  WAIT_KEY_PUSH = 4,          // a pending key package pushed by the idle loop
  WAIT_KEY_POSITION_4 = 11,   // key writes to the controller positions 4, 3 and 5
  WAIT_KEY_POSITION_3 = 12,
  WAIT_KEY_POSITION_5 = 13,
};

// The controller's key position of key slots 1..7; positions 3, 4 and 5 belong to no slot.
constexpr std::array<uint8_t, Key_Slot_Count> Slot_Position_Codes{2, 1, 0, 6, 7, 8, 9};
// The slot of a position, 0 for a position of no slot.
int Key_Position_To_Slot(int position);
// The slot whose key a wait kind writes: 2 -> 1, 5..10 -> 2..7; 0 for the others.
int Wait_Kind_Slot(uint8_t wait_kind);
// Key waits: 2 and 4..13.
bool Is_Key_Answer_Kind(uint8_t wait_kind);
// Key waits of the controller positions 3..5 (answered to the settings window only).
inline bool Is_Position_Kind(uint8_t wait_kind) {
  return wait_kind >= WAIT_KEY_POSITION_4 && wait_kind <= WAIT_KEY_POSITION_5;
}

// The key id of a 20-byte content, for log lines (which never carry key bytes).
QString Key_Id_Text(const QByteArray& content);
// A frame as "%.2X " groups with its key bytes D1..D20 shown as the key id.
QString Masked_Frame_Text(const QByteArray& frame);

// The main window's messages name their room by Room_Message_Param (core/rooms/room_notices.h).
inline bool Post_Main(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  return PostMessage(mainWindowHandle(), msg, wParam, lParam);
}
// The SQL thread runs: room columns and events may be queued (dm1->Queue_SQL).
bool Sql_Thread_Ready();

// The life of a connection thread, one state at a time:
//   Created    made; no connection yet, so the senders refuse
//   Silent     connected; the controller has sent nothing since the connection or since
//              it was declared silent (the "no data" of the status checks)
//   Answering  connected; the controller sends
//   Ending     Kill_Thread asked for the end; the socket is being closed
//   Closed     the connection is closed, its close handled once
//   Destroyed  the end callback has run
// Created -> Silent <-> Answering -> Ending -> Closed -> Destroyed; Ending and Closed may
// also come straight from any earlier state, Destroyed from any state. The order of the
// values is this order: a state never goes back below Ending once it got there.
enum class TLink_State : uint8_t { Created, Silent, Answering, Ending, Closed, Destroyed };

// Runs the connection thread's calls on the main thread (Synchronize): it lives on the
// thread that made the connection thread.
class TSync_Receiver : public QObject, public MessageReceiver {
 public:
  TSync_Receiver() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
};

struct TClientThread::Impl {
  Impl(TClientThread& thread, qintptr handle);

  TClientThread& self;
  const qintptr socket_handle;
  std::atomic<TRoom*> room{nullptr};
  TSync_Receiver sync;

  // --- life
  std::atomic<TLink_State> state{TLink_State::Created};
  // Moves the state from `from` to `to`; false (and nothing changes) when it was not
  // `from`.
  bool moveState(TLink_State from, TLink_State to);
  // Moves the state to `to` when it is below `below`; false when it was not.
  bool advanceState(TLink_State below, TLink_State to);
  // The connection is open (Silent, Answering, or Ending until the socket has closed).
  bool isConnected() const;

  // --- the bytes out
  Byte_Writer writer;

  // --- the commands to send
  TCommand_Queue commands;

  // --- the answer wait
  std::atomic<uint8_t> wait_kind{WAIT_PLAIN};
  bool waiting = false;
  uint32_t send_tick = 0;
  int32_t answer_timeout = Plain_Time_Out;
  std::atomic<int32_t> upgrade_idx{0};  // 1-based offset of the block being sent, 0 none
  std::atomic<int32_t> repeat_idx{0};   // the block the controller asked again
  std::atomic<bool> upgrade_finished{false};  // the last upgrade ended with the controller's end report
  uint32_t pass_count = 0;

  // --- what arrives
  std::atomic<uint32_t> last_data_tick{0};
  TFrame_Reader reader;
  TPacketo pckt;
  TPacketo prev_pckt;
  bool prev_pckt_flag = false;
  std::atomic<int16_t> last_status_z3{-1};  // -1 before the first status report
  TPLC_Packeto plc_pckt;

  // --- the loop: the socket and its wait (connection thread); the waiter is woken by the
  // senders, Kill_Thread and a key package that starts to wait
  SocketWaiter waiter;
  int fd;  // the accepted socket until the loop's end closes it (then -1)
  QByteArray outgoing;  // bytes the socket did not take yet

  // client_thread.cpp
  void runConnection();
  // The socket's loop: the passes, the data, the wake-ups, until the connection ends.
  void loop();
  // Reads what the socket holds and hands it to the data handler; false once the
  // connection has closed (by the peer, or by a socket error, which is logged).
  bool readSocket();
  // Writes what waits in `outgoing`; false on a socket error (logged, connection closed).
  bool flushOutgoing();
  void socketFailed(int errno_value);
  // Bytes (or the peer's close) wait in the socket unread: the controller is not silent,
  // however late the thread is to read them.
  bool socketHasInput() const;
  void connectionClosed();
  void send(const QByteArray& bytes);
  void callDestroyOnce();
  void setLastDataTick(uint32_t tick);

  // client_thread_loop.cpp
  // One pass: serviceQueue, then the pass counted.
  bool loopPass();
  // The answer wait and its time-out, then the next command or key package.
  void serviceQueue();
  // Counts n passes (the time of n passes went by); the no-data check runs when the
  // 101st is reached. False when the loop is to end (the controller went silent while
  // room controllers are on).
  bool countPasses(uint32_t n);
  // How long the loop may wait before a pass has something to do, counted from
  // `counted_at`, when the last pass was counted: the answer time-out, a command or key
  // package that waits, the next no-data check.
  int msUntilWork(uint32_t counted_at) const;
  void sendCommand(TRoom* room, const TCommandsRec& command);
  void idlePush(TRoom* room);
  void runTimeoutHandler(uint8_t kind);
  void clearKeyTimeout();
  void writeKeyTimeout(uint8_t kind);
  bool upgradeFailed(bool repeated);
  bool checkNoData(TRoom* room);
  // The waiter of a key write (wait kinds 2, 5..13): the settings window or the busy key
  // writers of the room's waiting key writer number. Main thread.
  void notifyKeyResult(TRoom* room, uint8_t kind, bool done);

  // client_thread_senders.cpp
  bool notUpgrading(const QString& name);
  void queue(const QByteArray& frame, uint8_t wait_kind, int32_t time_out);

  // client_thread_dispatch.cpp
  void dataArrived(const QByteArray& bytes);
  // The two halves of it: the bytes of one read go into the frame reader (and wake a
  // silent link); then every whole frame the reader holds is handled, and what they all
  // changed is posted as one mask. A thread takes all its socket holds before it
  // handles the frames, so that a burst of reports costs one post.
  void bytesArrived(const char* data, std::size_t size);
  void handleFrames();
  uint32_t arrived_mask = 0;  // what bytesArrived changed since the last handleFrames
  uint32_t handleFrame(TRoom* room, const FrameBytes& frame);
  void handlePlcFrame(TRoom* room, const FrameBytes& frame);

  // client_thread_answers.cpp
  uint32_t answerWriteKey(TRoom* room);
  uint32_t answerClearKeys(TRoom* room);
  void answerSaveId();
  uint32_t answerDirty(TRoom* room);
  uint32_t answerMakeMyRoom(TRoom* room);
  uint32_t answerUpgrade(TRoom* room);
  void encoderFrame(TRoom* room, unsigned msg, bool to_writers);

  // client_thread_temperature.cpp
  uint32_t temperatureAndVersion(TRoom* room);
  uint32_t thermostat(TRoom* room, int outputs, uint32_t temperature_bit);

  // Texts
  static QString roomSuffix(TRoom* room);   // " [Room= <title>]"
  static QString frameLabel(TRoom* room);   // "???", "<title>", "<kind word><title>"
};

}  // namespace zento
