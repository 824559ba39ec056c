#pragma once
// TClientThread: the connection of one room controller, special device or network card
// encoder. The room controller server accepts the TCP connection on the main thread and
// hands the socket to a new thread; from then on this thread owns it: it cuts the byte
// stream into 31-byte frames and dispatches them, sends the commands other parts queue
// on it one at a time with their waits, pushes pending key packages while idle, and
// watches for a controller that has gone silent. It reports to the main window by posted
// and sent window messages and by Synchronize.
//
// A room is online exactly while its record's THREAD points to a live thread. The server
// links the two both ways before start() and clears both links (Detach) before it ends a
// thread it replaces; a thread that ends by itself is detached by the server's end handler
// on the main thread. The server frees the thread object once it has finished (its
// finished() signal, deleteLater on the main thread); freeing it earlier ends it first.
//
// Threads: senders, Kill_Thread and Is_Upgrading run on the main thread; the loop, the
// socket and every frame handler run on the connection thread. The command queue is
// guarded by its own lock. The object is made on the main thread (Synchronize runs its
// calls on the thread that made it). The output exchange with the room's module is the
// module link's (devicelink/outputs/gpio_exchange.h), one for each connection thread.
//
// The room record: a handler takes Room() once and works with that pointer; what it
// changes of the record's main-thread fields it changes inside Synchronize, which looks
// at Room() again there (on the main thread, where Set_Room runs) and leaves a record that
// was detached meanwhile alone. A record the server has detached may still be read by a
// handler that took it before, until that handler returns: the server frees a record that
// was linked to a thread only after that thread has finished (its finished() signal, or
// waitForThreadEnd).
//
// Without a socket (tests): Set_Byte_Writer takes what the thread sends, Data_Arrived and
// Loop_Pass drive the handlers on the caller's thread, with the time of Get_Tick_Count().

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/events/gs_object.h"
#include "core/frames/packeto.h"
#include "core/frames/room_commands.h"
#include "devicelink/connection/client_link.h"
#include "devicelink/connection/plc_packeto.h"

namespace zento {

struct TRoom;

class TClientThread : public QThread, public TClient_Link {
  Q_OBJECT

 public:
  // The debug log line (text, source room AA or -1, category), the events-list line and
  // the end of the thread (the thread counter); set by the server before start().
  using Log_Callback = std::function<void(const QString& text, int32_t source, int category)>;
  using Event_Callback = std::function<void(const TGS_Object& line)>;
  using Destroy_Callback = std::function<void()>;

  // A thread for an accepted socket descriptor; the socket is taken over in run().
  explicit TClientThread(qintptr socket_handle);
  ~TClientThread() override;

  Log_Callback FOn_Log;
  Event_Callback FOn_Event;
  Destroy_Callback FOn_Destroy;

  // --- the room link (main thread)
  void Set_Room(TRoom* room);
  TRoom* Room() const override;

  // --- life (main thread)
  // Closes the socket and asks the thread to end; the caller detaches room and thread
  // first. Clears the wait kind and both upgrade offsets.
  void Kill_Thread();
  // A firmware upgrade runs (the wait kind is 1).
  bool Is_Upgrading() const;
  // The last upgrade ended with the controller's end report; set before the thread posts
  // its 1604 with 7168, whose parameters cannot name the room. Any thread.
  bool Upgrade_Finished() const;
  // The controller has sent nothing since the connection or since it was declared silent.
  bool No_Data() const;
  // Kill_Thread was asked, or the connection has closed. Any thread.
  bool Is_Ending() const;
  // The Z3 byte (alarm inputs) of the last status report since the connection; none
  // before the first. Any thread.
  std::optional<uint8_t> Last_Status_Z3() const;
  // The tick count of the last data the controller sent. Any thread.
  uint32_t Last_Data_Tick() const;

  // --- senders (main thread): each appends one command to the queue and returns at once
  void Send_Command1(const TBase_Packeto& packet);
  void Send_Command2(uint8_t command, uint8_t parameter) override;
  void SEND_SAVE_ID();
  void SEND_READ_PLC();
  void SEND_WRITE_PLC(const TPLC_Packeto& packet);
  bool SEND_FIRMWARE_UPGRADE();
  void SEND_WRITE_KEY(int key_writer, int position, const TPacketo& key);
  void SEND_CLEAR_KEYS();
  void SEND_MAKE_MY_ROOM();
  void SEND_DIRTY(uint8_t parameter, uint8_t requester, uint8_t flag) override;
  // Commands waiting in the queue.
  int Queued_Commands() const;

  // --- what the status handlers use (TClient_Link), on the connection thread
  TPacketo& Pckt() override;
  TPacketo& Prev_Pckt() override;
  bool Prev_Pckt_Flag() const override;
  void Synchronize(const std::function<void()>& fn) override;
  void Log(const QString& text) override;
  void Save_List_To_Log(TGegonos_List*& list) override;
  bool Set_Clean_Room_Status(uint8_t value) override;
  void Save_Minibar_Alarm() override;
  void Save_Need_Service() override;
  void Save_Key_Local(int slot) override;
  void Send_Fias_Room_Status(int value) override;
  void Move_OnHold_Customers() override;
  void Add_To_In_Rooms() override;
  void Remove_From_In_Rooms() override;

  // One event for the room: an events-list line and a NEW_LOG row.
  void Save_Gegonos(int32_t room_aa, uint8_t code, int32_t staff_id, const QString& data0,
                    const QString& data1);
  void Set_Saved_Id(bool value);

  // One line of "airc.log": the air condition opened (direction 1) or closed (-1).
  void Write_Airc_Log(const QString& text, int direction);

  // The last PLC answer (read on the main thread while the PLC answer message is sent).
  const TPLC_Packeto& PLC_Pckt() const;
  // Empties it once the PLC window has shown it (main thread, while the thread waits).
  void Clear_PLC_Pckt();

  // --- the loop (the connection thread; tests drive it without a socket)
  // Where the bytes the thread sends go: run() installs its socket; a test installs a
  // recorder before it drives the thread, and the connection then counts as open.
  using Byte_Writer = std::function<void(const QByteArray& bytes)>;
  void Set_Byte_Writer(Byte_Writer writer);
  // The data handler: bytes the socket delivered.
  void Data_Arrived(const QByteArray& bytes);
  // One pass of the loop (every 15 ms): waits and time-outs, the next command or key
  // package, the no-data check on every 101st pass. False when the loop is to end: the
  // controller went silent while room controllers are on. The thread's own loop skips
  // the passes that have nothing to do and counts them by the clock.
  bool Loop_Pass();

  // Frames taken from the stream and handled, by every connection thread together since
  // the program started (the load test and the benchmark count them).
  static int64_t Frames_Handled();

  // The thread's stack: small, as a station runs up to 10,000 of them (only what a thread
  // touches of it is resident).
  static constexpr uint32_t Stack_Size = 256 * 1024;
  // The pause between two passes of the loop, ms.
  static constexpr int Loop_Interval_Ms = 15;
  // Silence after which a controller counts as gone, ms.
  static constexpr uint32_t No_Data_Timeout_Ms = 10000;
  // The firmware image of an upgrade and its blocks.
  static constexpr int Firmware_Size = 7168;
  static constexpr int Firmware_Block = 64;

 protected:
  void run() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace zento
