/*
 * Runs one link to a FIAS interface as a TCP client: the tick connects, and received records go to
 * Handle_Record, whose LA and LR handling leads the state to READY. In READY the tick works off
 * stored records first and then a resync, a batch at a time. Outgoing records pass through
 * Send_Record, which sends, stores or drops them depending on the socket, pending_ and resync_. A
 * door request sent on to the room is answered later, through Send_Door_Result. All links share
 * one count of those switched on.
 */
#include "pms/fc_srv_client_obj.h"

#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>

#include "core/frames/room_commands.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/routines/peer_text.h"
#include "core/routines/text_routines.h"
#include "core/services/device_link.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "pms/fc_room_records.h"
#include "pms/ifc/fc_wire.h"
#include "platform/date_time.h"

namespace zento {
namespace {

namespace fc_off = fc_offset;
namespace fc_len = fc_length;

int active_clients = 0;

// Below this the replay still takes this many rows per tick.
constexpr int Min_Replay_Batch = 5;

}  // namespace

int FC_Active_Clients() { return active_clients; }
void Reset_FC_Active_Clients() { active_clients = 0; }

QString Tfc_srv_Client_obj::State_Name(int state) {
  static const char* const names[] = {"ZENTO_CLI_STATE_closed", "ZENTO_CLI_STATE_connected", "ZENTO_CLI_STATE_0",
                                      "ZENTO_CLI_STATE_sent_LA", "ZENTO_CLI_STATE_READY"};
  if (state < 0 || state > 4) return QString::number(state);
  return QLatin1String(names[state]);
}

Tfc_srv_Client_obj::Tfc_srv_Client_obj(const fc_cl_data_rec& data, TContext context)
    : data_(data), context_(std::move(context)) {
  // At 0 Send_Resync_Batch would take no room from the list and the resync would not end.
  if (data_.DR_REC_PER_SEC < 1) data_.DR_REC_PER_SEC = 1;
  ri_.Load_RI_File(context_.Program_Folder.toStdString(), data_.AA);
  // Queued, so On_Connected runs from the event loop and not inside the socket's signal. The
  // socket may have closed again by then, which On_Connected checks first.
  connect(this, &Tfc_srv_Client_obj::Deferred_Connected, this, &Tfc_srv_Client_obj::On_Connected,
          Qt::QueuedConnection);
}

Tfc_srv_Client_obj::~Tfc_srv_Client_obj() {
  if (active_ && active_clients > 0) --active_clients;
  if (socket_) {
    // Cut the signals first, or the abort would call On_Closed on an object being destroyed.
    socket_->disconnect(this);
    socket_->abort();
  }
}

void Tfc_srv_Client_obj::Write_Log(const QString& text) const {
  if (Log) Log(text);
}

bool Tfc_srv_Client_obj::Socket_Connected() const {
  return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void Tfc_srv_Client_obj::Set_Active(bool on) {
  if (on == active_) return;
  active_ = on;
  pending_door_room_ = 0;
  if (on) {
    if (!socket_) {
      socket_ = std::make_unique<QTcpSocket>();
      connect(socket_.get(), &QTcpSocket::connected, this, &Tfc_srv_Client_obj::Deferred_Connected);
      connect(socket_.get(), &QTcpSocket::disconnected, this, &Tfc_srv_Client_obj::On_Closed);
      connect(socket_.get(), &QTcpSocket::readyRead, this, &Tfc_srv_Client_obj::On_Data);
      connect(socket_.get(), &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // A refused connect leaves the link in state 0 for the next tick.
        if (socket_ && socket_->state() == QAbstractSocket::UnconnectedState) On_Closed();
      });
    }
    buffer_.Clear();
    ++active_clients;
  } else {
    if (active_clients > 0) --active_clients;
    if (socket_) {
      // Taken out of the member and cut off from this object first, so the abort does not reach
      // On_Closed; the state is therefore set by hand below. deleteLater keeps the socket alive
      // until the event loop, in case one of its signals is still being handled.
      std::unique_ptr<QTcpSocket> socket = std::move(socket_);
      socket->disconnect(this);
      socket->abort();
      socket.release()->deleteLater();
    }
    buffer_.Clear();
    Set_State(ZENTO_CLI_STATE_closed);
  }
}

// The AA is not taken over, since the RI file and the queue table are found by it. A new address
// or port counts from the next connect; an open connection stays as it is.
void Tfc_srv_Client_obj::Set_Settings(const fc_cl_data_rec& data) {
  data_.NAME = data.NAME;
  data_.IP = data.IP;
  data_.PORT = data.PORT;
  data_.DR_REC_PER_SEC = data.DR_REC_PER_SEC < 1 ? 1 : data.DR_REC_PER_SEC;
  data_.RE_EXEC = data.RE_EXEC;
  data_.DONT_ReDO = data.DONT_ReDO;
}

void Tfc_srv_Client_obj::Set_Debug_Level(int level) { debug_level_ = level; }

void Tfc_srv_Client_obj::Tick() {
  switch (state_) {
    case ZENTO_CLI_STATE_closed:
      // The state stays closed while a connect is under way, so the socket's own state is checked
      // to avoid a second connectToHost.
      if (active_ && socket_ && socket_->state() == QAbstractSocket::UnconnectedState)
        socket_->connectToHost(data_.IP, data_.PORT);
      break;
    case ZENTO_CLI_STATE_READY:
      if (pending_) {
        Send_Queued();
      } else if (resync_) {
        if (!resync_->empty()) Send_Resync_Batch();
        // The End mark goes out in the tick that sends the last room: a rate of 2 with 5 rooms
        // takes three ticks (2, 2, 1).
        if (resync_ && resync_->empty()) End_Resync();
      }
      break;
    default:
      if (!active_ && socket_ && socket_->state() != QAbstractSocket::UnconnectedState) socket_->abort();
      break;
  }
}

void Tfc_srv_Client_obj::On_Connected() {
  if (!Socket_Connected()) return;
  Set_State(ZENTO_CLI_STATE_connected);
  // With the target on this machine, TCP can pick the target port as the local one and connect the
  // socket to itself. The abort brings the state back to closed through On_Closed, and a later
  // tick tries again.
  if (socket_->localPort() == socket_->peerPort() && socket_->localAddress() == socket_->peerAddress()) {
    socket_->abort();
    Write_Log(Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral(" Tfc_srv_Client_obj: ") +
              QStringLiteral("Closing (suspecting connected to my self)"));
  }
}

void Tfc_srv_Client_obj::On_Closed() {
  if (state_ != ZENTO_CLI_STATE_closed) Set_State(ZENTO_CLI_STATE_closed);
  buffer_.Clear();
}

void Tfc_srv_Client_obj::On_Data() {
  if (!socket_) return;
  // Debug levels are compared by value: 2 traces received data, 3 writes out sent records, and
  // each level but 0 logs states and parsed kinds.
  const FC_Trace trace = debug_level_ == 2 ? FC_Trace([this](const std::string& line) {
    Write_Log(QString::fromStdString(line));
  })
                                           : FC_Trace();
  // At most 1000 bytes a read; Qt signals new data only once, so the rest is read here too.
  while (socket_ && socket_->bytesAvailable() > 0)
    FC_Frame_Receive(*socket_, buffer_, trace, [this](FC_Rec_Ptr rec) { Handle_Record(std::move(rec)); });
}

void Tfc_srv_Client_obj::Set_State(int state) {
  if (state == state_) return;
  state_ = state;
  if (debug_level_ != 0 && state > ZENTO_CLI_STATE_connected)
    Write_Log(QStringLiteral("FC_srv State = ") + State_Name(state));
  // A door result that comes after the connection is gone must not go out on the next one.
  if (state == ZENTO_CLI_STATE_closed) pending_door_room_ = 0;
}

void Tfc_srv_Client_obj::Handle_Record(FC_Rec_Ptr rec) {
  if (!rec) return;
  const int kind = (*rec)[fc_off::Rec_Id];
  if (debug_level_ != 0) {
    if (kind >= 1 && kind <= FC_Kind_Count) {
      const std::string_view name = FC_Kind_Name(kind);
      Write_Log(QStringLiteral("Parsed ") + QString::fromLatin1(name.data(), qsizetype(name.size())) +
                QStringLiteral(" State=") + State_Name(state_));
    } else {
      Write_Log(QStringLiteral("Parser: unknown Record_ID ") + QString::number(kind));
    }
  }
  switch (kind) {
    case FC_LA:
      if (state_ == ZENTO_CLI_STATE_connected || state_ == ZENTO_CLI_STATE_sent_LA ||
          state_ == ZENTO_CLI_STATE_READY) {
        // In sent_LA the incoming LA counts as the reply to ours and is not answered again; in the
        // other two states it gets one back.
        if (state_ != ZENTO_CLI_STATE_sent_LA) Send_LA();
        Set_State(ZENTO_CLI_STATE_READY);
      }
      break;
    case FC_LR:
      ri_.Take_Over_LR(rec->data() + fc_off::lr::Selection);
      ri_.Save_RI_File(context_.Program_Folder.toStdString(), data_.AA);
      Set_State(ZENTO_CLI_STATE_sent_LA);
      Send_LA();
      break;
    case FC_DR:
      // In sent_LA the state is left alone and the rooms wait for the LA, since Tick sends them
      // only in READY.
      if (state_ == ZENTO_CLI_STATE_connected) Set_State(ZENTO_CLI_STATE_READY);
      Start_Resync(std::move(rec));
      break;
    case FC_RE:
      Handle_RE_Request(*rec);
      break;
    default:
      Set_State(ZENTO_CLI_STATE_READY);
      break;
  }
}

void Tfc_srv_Client_obj::Send_LA() {
  FC_Rec_Ptr rec = New_FC_Record();
  (*rec)[fc_off::Rec_Id] = FC_LA;
  FC_Set_Double(*rec, fc_off::DA_TI, Now());
  FC_Set_Text(*rec, fc_off::WS, fc_len::WS, Computer_Name);
  (*rec)[fc_off::la::Alive] = 1;
  Send_Record(*rec, false);
}

// A queueable record is held back while stored records or resync rooms wait, so a newer event does
// not overtake them. LA, answers, resync and replay pass false to get past that hold. A false
// result can mean stored as well as not sent.
bool Tfc_srv_Client_obj::Send_Record(FC_Rec& rec, bool queueable) {
  const bool resync_busy = resync_ && !resync_->empty();
  if (!Socket_Connected() || (queueable && (pending_ || resync_busy))) {
    if (queueable) Queue_Record(rec);
    return false;
  }
  rec[fc_off::Sum] = FC_Record_Sum(rec);
  if (debug_level_ == 3) Write_Log(FC_Record_Text(rec));
  return FC_Send_Frame(*socket_, rec);
}

bool Tfc_srv_Client_obj::Queue_Record(const FC_Rec& rec) {
  const int kind = rec[fc_off::Rec_Id];
  // A range test, so the values from FC_GI to FC_GO must hold just the kinds that FC_Queue_Row_Of
  // stores in full.
  if (kind < FC_GI || kind > FC_GO) return false;
  if (kind == FC_GI && FC_Get_Flag(rec, fc_off::gi::Live_Only)) return false;
  if (kind == FC_GO && FC_Get_Flag(rec, fc_off::go::Live_Only)) return false;
  Tifc_dm1* db = context_.Database ? context_.Database() : nullptr;
  if (!db || !db->Queue_Insert(data_.AA, FC_Queue_Row_Of(rec))) {
    Write_Log(Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("Tfc_srv_Client_obj: ") + data_.NAME +
              QStringLiteral(": a record could not be kept in its queue table and is lost"));
    return false;
  }
  // During a resync the flag is not set here: Tick looks at pending_ first and would replay this
  // event before the rooms still waiting. End_Resync sets it instead.
  if (!(resync_ && !resync_->empty())) pending_ = true;
  return true;
}

void Tfc_srv_Client_obj::Send_Queued() {
  Tifc_dm1* db = context_.Database ? context_.Database() : nullptr;
  if (!db || !db->Queue_Table_Exists(data_.AA)) {
    pending_ = false;
    return;
  }
  const int batch = std::max(data_.DR_REC_PER_SEC, Min_Replay_Batch);
  std::vector<TFC_Queue_Row> rows;
  if (!db->Read_Queue(data_.AA, batch, rows)) return;  // tried again next tick
  // A row is done once its frame went to a connected socket (or it is of no kind the
  // queue keeps); the first one that cannot go stays with all after it.
  int32_t last_done = 0;
  bool all_done = true;
  for (const TFC_Queue_Row& row : rows) {
    if (row.REC_ID >= FC_GI && row.REC_ID <= FC_GO) {
      FC_Rec_Ptr rec = FC_Record_Of_Queue_Row(row);
      // Not queueable: pending_ is still set, so a queueable send would write the row back into
      // the table.
      if (!Send_Record(*rec, false)) {
        all_done = false;
        break;
      }
    }
    last_done = row.AA;
  }
  // Only a batch that is not full shows that the table is empty. With a rate of 2 the batch is 5:
  // seven rows go as 5 and 2 and the replay ends, while exactly five rows need one more read that
  // finds none.
  const bool drained = all_done && int(rows.size()) < batch;
  if (last_done > 0 || drained) db->Delete_Queued(data_.AA, last_done, drained);
  if (drained) pending_ = false;
}

void Tfc_srv_Client_obj::Start_Resync(FC_Rec_Ptr rec) {
  // A new DR during a resync starts the list afresh. It keeps AAs, not pointers, so a room that is
  // gone by its turn is not found and sends nothing.
  resync_.emplace();
  for (const TRoom* room : Rooms_List.RawList())
    if (room && room->XPORT_TYPE == XPORT_ROOM) resync_->push_back(room->AA);
  Send_DR_Mark(*rec, fc_off::dr::Start);
}

void Tfc_srv_Client_obj::Send_DR_Mark(FC_Rec& rec, std::size_t mark) {
  rec.fill(0);
  rec[fc_off::Rec_Id] = FC_DR;
  FC_Set_Double(rec, fc_off::DA_TI, Now());
  FC_Set_Text(rec, fc_off::WS, fc_len::WS, Computer_Name);
  rec[mark] = 1;
  Send_Record(rec, false);
}

void Tfc_srv_Client_obj::Send_Resync_Batch() {
  // The rate counts rooms, not records: a room with three guests can send three GI in one step.
  for (int n = 0; n < data_.DR_REC_PER_SEC && resync_ && !resync_->empty(); ++n) {
    if (debug_level_ != 0)
      Write_Log(QStringLiteral(" DR:  ") + QString::number(resync_->size()) + QStringLiteral(" more rooms to send"));
    const int32_t aa = resync_->front();
    resync_->pop_front();
    FC_Rec_List records = Build_Room_State_Records(Get_Room_By_AA(aa), true);
    for (FC_Rec_Ptr& rec : records) Send_Record(*rec, false);
    Free_FC_Record_List(records);
  }
}

// pending_ is set without checking whether events were stored meanwhile; if none were, the next
// Send_Queued reads no rows and clears it.
void Tfc_srv_Client_obj::End_Resync() {
  resync_.reset();
  FC_Rec rec{};
  Send_DR_Mark(rec, fc_off::dr::End);
  pending_ = true;
}

// An AA above 0 is final even when no room has it. Otherwise the number must be a whole number
// other than 0.
TRoom* Tfc_srv_Client_obj::Request_Room(const FC_Rec& rec) {
  const int32_t aa = FC_Get_Int32(rec, fc_off::DB_AA);
  if (aa > 0) return Get_Room_By_AA(aa);
  const int32_t number = FC_Get_Text(rec, fc_off::RN, fc_len::RN).trimmed().toInt();
  if (number == 0) return nullptr;
  return Rooms_List.Find_By_Number_Kind(number, 0, XPORT_ROOM);
}

void Tfc_srv_Client_obj::Answer_Door(FC_Rec& rec, const QString& text) {
  FC_Set_Text(rec, fc_off::re::Result_Text, fc_len::Result_Text, text);
  Send_Record(rec, false);
}

QStringList Tfc_srv_Client_obj::Exec_Command(const QString& re_exec, const TRoom* room) {
  // Split before the marks are filled in, so a value cannot change the word boundaries. Each mark
  // is replaced once: with room 101 and AA 7, "prog |RN| |A9| |RN|" gives prog, 101, 7 and an
  // unchanged |RN|. Without a room the marks stay.
  QStringList words = QProcess::splitCommand(re_exec);
  if (!room) return words;
  auto replace_first = [&words](const QString& mark, const QString& value) {
    for (QString& word : words) {
      const qsizetype at = word.indexOf(mark);
      if (at >= 0) {
        word.replace(at, mark.size(), value);
        return;
      }
    }
  };
  replace_first(QStringLiteral("|RN|"), QString::number(room->ROOM_NAME));
  replace_first(QStringLiteral("|A9|"), QString::number(room->AA));
  return words;
}

void Tfc_srv_Client_obj::Handle_RE_Request(FC_Rec& rec) {
  TRoom* room = Request_Room(rec);
  // The interface's own room text when the room is unknown: escaped for the log line.
  const QString room_text =
      room ? Get_Room_Number_Str(room) : Escape_Peer_Text(FC_Get_Text(rec, fc_off::RN, fc_len::RN));
  auto log_request = [&](const char* what) {
    Write_Log(QStringLiteral("Tfc_srv_Client_obj: ") + data_.NAME + QStringLiteral(" asks ") +
              QLatin1String(what) + QStringLiteral(" for room ") + room_text);
  };
  // Door, resend and exec are tried in that order, and the first flag set decides; a record with
  // none of them is ignored.
  if (FC_Get_Flag(rec, fc_off::re::Door)) {
    log_request("to open the door");
    if (!room) {
      Answer_Door(rec, QStringLiteral("Room not found"));
    } else if (!room->THREAD) {
      if (FC_Get_Text(rec, fc_off::RN, fc_len::RN).isEmpty())
        FC_Set_Text(rec, fc_off::RN, fc_len::RN, Get_Room_Number_Str(room));
      if (FC_Get_Int32(rec, fc_off::DB_AA) == 0) FC_Set_Int32(rec, fc_off::DB_AA, room->AA);
      Answer_Door(rec, QStringLiteral("Room not online"));
    } else if (!room->IS_RENTED) {
      Answer_Door(rec, QStringLiteral("Room not rented"));
    } else if (data_.DONT_ReDO && room->Live_Snapshot().INSIDE_KIND != 0) {
      Answer_Door(rec, QStringLiteral("Card Internal"));
    } else {
      {
        // In a block of its own, so the lock is released before the command goes to the room's
        // thread.
        auto live = room->Lock_Live();
        live->PMS_OPEN_DOOR_WAIT = Settings.DIV_VAL + 1;
        live->PMS_OPEN_DOOR_CLIENT = data_.AA;
      }
      // Noted before the command is sent, so that Send_Door_Result knows which room to answer for;
      // nothing is sent to the interface here.
      pending_door_room_ = room->AA;
      room->THREAD->Send_Command2(CMD_OPEN_DOOR, 0);
    }
  } else if (FC_Get_Flag(rec, fc_off::re::Resend)) {
    log_request("its check-in state again");
    // With resync false the records are live-only and go out past a waiting queue. An unknown room
    // gives an empty list and so no reply.
    FC_Rec_List records = Build_Room_State_Records(room, false);
    for (FC_Rec_Ptr& r : records) Send_Record(*r, false);
    Free_FC_Record_List(records);
  } else if (FC_Get_Flag(rec, fc_off::re::Exec)) {
    log_request("to run its command");
    if (data_.RE_EXEC.trimmed().isEmpty()) return;
    const QStringList words = Exec_Command(data_.RE_EXEC, room);
    if (words.isEmpty()) return;
    const QString station = FC_Get_Text(rec, fc_off::WS, fc_len::WS);
    // An empty station, or this computer's name in upper or lower case, means the command runs
    // here.
    if (!station.isEmpty() && station.compare(Computer_Name, Qt::CaseInsensitive) != 0) {
      // Meant for a workstation, which shows it and never runs it; nothing runs here.
      TWorkstationPushService* push = Workstation_Push();
      const bool shown = push && push->Send_Msg_To_Terminal(station, words.join(QLatin1Char(' ')));
      Write_Log(QStringLiteral("Tfc_srv_Client_obj: ") + data_.NAME + QStringLiteral(": the command is for ") +
                Escape_Peer_Text(station) + (shown ? QStringLiteral(", sent to its workstation") : QStringLiteral(", which is not connected")));
      return;
    }
    if (!QProcess::startDetached(words.first(), words.mid(1)))
      Write_Log(QStringLiteral("Tfc_srv_Client_obj: ") + data_.NAME + QStringLiteral(": cannot start ") +
                words.first());
  }
}

void Tfc_srv_Client_obj::Send_Door_Result(const QString& text) {
  if (pending_door_room_ == 0) return;
  const TRoom* room = Get_Room_By_AA(pending_door_room_);
  // A room that is gone by now gets no answer, but the pending mark is cleared either way, so one
  // request gives at most one result.
  if (room) {
    FC_Rec_Ptr rec = New_FC_Room_Record(FC_RE, room, Computer_Name);
    (*rec)[fc_off::re::Door] = 1;
    FC_Set_Text(*rec, fc_off::re::Result_Text, fc_len::Result_Text, text);
    Send_Record(*rec, false);
  }
  pending_door_room_ = 0;
}

}  // namespace zento
