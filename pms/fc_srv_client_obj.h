#pragma once
// Tfc_srv_Client_obj: the link to one other FIAS interface program (one row of
// FC_CLIENTS). It is the TCP client of that program: it connects once per main-timer tick
// while switched on and closed, handshakes with LR and LA, sends the records the
// broadcasts build, keeps them in the interface's queue table while they cannot go and
// replays them once the link is READY, runs a database resync when the interface asks, and
// answers its room requests (open a door, run the configured command, resend a room's
// state). Main thread only.
//
// The interface is not authenticated and its protocol is not ours: the link connects only
// to the configured address, logs every room request with the interface's name and room,
// and runs a command only when the technician set one, as a program with arguments and
// never through a shell.

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "database/ifc_dm1.h"
#include "pms/ifc/fc_record.h"
#include "pms/ifc/fias_ri_obj.h"

class QTcpSocket;

namespace zento {

struct TRoom;

// Links switched on; the main timer steps the links only while it is above 0.
int FC_Active_Clients();
void Reset_FC_Active_Clients();

class Tfc_srv_Client_obj : public QObject {
  Q_OBJECT
 public:
  enum TState : int {
    ZENTO_CLI_STATE_closed = 0,
    ZENTO_CLI_STATE_connected = 1,
    ZENTO_CLI_STATE_0 = 2,  // named, never entered
    ZENTO_CLI_STATE_sent_LA = 3,
    ZENTO_CLI_STATE_READY = 4,
  };
  static QString State_Name(int state);

  // Where the link finds its database (none while it is closed) and its selection file.
  struct TContext {
    std::function<Tifc_dm1*()> Database;
    QString Program_Folder;  // with a trailing separator
  };

  Tfc_srv_Client_obj(const fc_cl_data_rec& data, TContext context);
  ~Tfc_srv_Client_obj() override;

  // Where the log lines go (the main window's debug log).
  std::function<void(const QString&)> Log;

  void Set_Active(bool on);
  // An edit of the interface's row: the name, the address and port (taken at the next
  // connect), the resync rate, the exec template and the door rule. The number and the
  // on/off state stay (Set_Active switches).
  void Set_Settings(const fc_cl_data_rec& data);
  // 0 quiet, 1 states and records, 2 the receiver's trace too, 3 every record sent.
  void Set_Debug_Level(int level);
  // One step of the state machine, on every main-timer tick.
  void Tick();
  void Set_State(int state);
  void Handle_Record(FC_Rec_Ptr rec);
  void Send_LA();
  // Sends the record (its check sum written first), or stores a queueable one in the
  // queue table, or drops it. True when its frame went to the socket.
  bool Send_Record(FC_Rec& rec, bool queueable);
  // Stores a GI, GC or GO (not a live-only one) in the queue table; false when it was not.
  bool Queue_Record(const FC_Rec& rec);
  // One batch of the queue table's replay.
  void Send_Queued();
  void Handle_RE_Request(FC_Rec& rec);
  // The answer to the pending door request; nothing when none is pending.
  void Send_Door_Result(const QString& text);

  int32_t AA() const { return data_.AA; }
  const QString& Name() const { return data_.NAME; }
  const fc_cl_data_rec& Data() const { return data_; }
  bool Active() const { return active_; }
  int State() const { return state_; }
  int Debug_Level() const { return debug_level_; }
  bool Pending() const { return pending_; }
  int32_t Pending_Door_Room() const { return pending_door_room_; }
  bool Resync_Running() const { return resync_.has_value(); }
  bool Socket_Connected() const;
  Fias_RI_Obj& RI() { return ri_; }
  const Fias_RI_Obj& RI() const { return ri_; }

  // The program and arguments an exec request runs for a room (number and AA in digits):
  // the template split into words, the first "|RN|" and the first "|A9|" replaced.
  static QStringList Exec_Command(const QString& re_exec, const TRoom* room);

 signals:
  // Queued to itself so that the connected step runs from the event loop.
  void Deferred_Connected();

 private:
  void On_Connected();
  void On_Closed();
  void On_Data();
  void Start_Resync(FC_Rec_Ptr rec);
  void Send_Resync_Batch();
  void End_Resync();
  // A DR made now by this station with the byte at `mark` (start or end) set, sent live.
  void Send_DR_Mark(FC_Rec& rec, std::size_t mark);
  void Write_Log(const QString& text) const;
  // The room of a request or a resend: by DB_AA above 0, else by RN read as a number.
  static TRoom* Request_Room(const FC_Rec& rec);
  void Answer_Door(FC_Rec& rec, const QString& text);

  fc_cl_data_rec data_;
  TContext context_;
  bool active_ = false;
  int state_ = ZENTO_CLI_STATE_closed;
  int debug_level_ = 0;
  bool pending_ = true;
  int32_t pending_door_room_ = 0;
  std::unique_ptr<QTcpSocket> socket_;
  TFC_Frame_Buffer buffer_;
  std::optional<std::deque<int32_t>> resync_;
  Fias_RI_Obj ri_;
};

}  // namespace zento
