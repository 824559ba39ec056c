/*
 * Drives one TCP connection to the PMS as a state machine. Step advances it by ticks and
 * time-outs, and the socket's signals move it between ticks. Incoming bytes pass from
 * Receive_Bytes through the scanner and parser to Dispatch, which handles the link records here
 * and posts guest and other records to the owner window. Outgoing records are framed and leave
 * through Send_Text. State changes go through Set_State, because leaving READY must also end a
 * resync and tell the settings window. Two clocks are kept: last_activity_tick_ times the
 * keep-alive, send_tick_ the waits for an answer.
 */
#include "pms/fias_client_type.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/routines/date_routines.h"
#include "core/routines/file_version.h"
#include "core/routines/peer_text.h"
#include "core/routines/text_routines.h"
#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"
#include "core/settings.h"
#include "devicelink/network/station_socket_errors.h"
#include "devicelink/services/window_handles.h"
#include "pms/codec/fias_builder.h"
#include "pms/fias_link_display.h"
#include "pms/fias_log_files.h"
#include "pms/fias_log_texts.h"
#include "platform/message_ids.h"
#include "platform/socket_close.h"
#include "platform/socket_errors.h"

namespace zento {
namespace {

// Starts at 1, so the default Link_Serial of 0 in a posted record matches no link.
std::atomic<uint64_t> next_serial{1};

QString Blue(const QString& text) { return Font_Color_Tag(QStringLiteral("clBlue")) + text; }
QString Black(const QString& text) { return Font_Color_Tag(QStringLiteral("clBlack")) + text; }

}  // namespace

TFIAS_Client_Type::TFIAS_Client_Type(WindowHandle owner, uint16_t port)
    : owner_(owner), port_(port), serial_(next_serial++), socket_(new QTcpSocket(this)) {
  connect(socket_, &QAbstractSocket::errorOccurred, this, [this] { On_Error(); });
  connect(socket_, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
    On_Change_State(static_cast<int>(s));
  });
  connect(socket_, &QIODevice::readyRead, this, [this] { On_Data_Available(); });
  // The answer time-outs in Step count from here: the tick is renewed whenever queued bytes are
  // written out, not when Send_Text is called.
  connect(socket_, &QIODevice::bytesWritten, this, [this] { send_tick_ = Get_Tick_Count(); });
  connect(socket_, &QAbstractSocket::connected, this, [this] { On_Session_Connected(); });
  Log_Cmd(QStringLiteral("*** FIAS Object Created ***"));
  Log_Cmd(Fias_Address_Text() + QLatin1Char(':') + QString::number(port_));
  Log_Cmd(QStringLiteral("*** ******************* ***"));
}

TFIAS_Client_Type::~TFIAS_Client_Type() {
  // Handlers go first, because abort changes the socket's state and would otherwise call
  // On_Change_State on an object being destroyed. The socket itself is a child and is deleted by
  // QObject.
  socket_->disconnect(this);
  socket_->abort();
}

QString TFIAS_Client_Type::State_Text() const {
  switch (state_) {
    case FIAS_STATE_none_0: return QStringLiteral("FIAS_STATE_none_0");
    case FIAS_STATE_none_1: return QStringLiteral("FIAS_STATE_none_1");
    case FIAS_STATE_none_2: return QStringLiteral("FIAS_STATE_none_2");
    case FIAS_STATE_try_to_connect:
      return QStringLiteral("FIAS_STATE_try_to_connect to ") + Blue(QStringLiteral("IP:")) + Black(QStringLiteral("<b>")) +
             Fias_Address_Text() + QStringLiteral("</b> ") + Blue(QStringLiteral("Port:")) + Black(QStringLiteral("<b>")) +
             QString::number(port_) + QStringLiteral("</b>");
    case FIAS_STATE_connected:
      return QStringLiteral("FIAS_STATE_connected to IP:") + Fias_Address_Text() + QStringLiteral(" Port: ") +
             QString::number(port_);
    case FIAS_STATE_wait_to_connect:
      return QStringLiteral("FIAS_STATE_wait_to_connect (%1 ms)").arg(Settings.FIAS_TIMEP);
    case FIAS_STATE_wait_answer_of_LS:
      return QStringLiteral("FIAS_STATE_wait_answer_of_LS (%1 ms)").arg(Settings.FIAS_TIMEP);
    case FIAS_STATE_wait_alive_answer_of_LS:
      return QStringLiteral("FIAS_STATE_wait_alive_answer_of_LS (%1 ms)").arg(Settings.FIAS_TIMEP);
    case FIAS_STATE_wait_answer_of_greeting:
      return QStringLiteral("FIAS_STATE_wait_answer_of_greeting (%1 ms)").arg(Settings.FIAS_TIMEG);
    case FIAS_STATE_READY: return QStringLiteral("FIAS_STATE_READY");
    default: return QStringLiteral("??? state");
  }
}

void TFIAS_Client_Type::Log_Debug(const QString& text) {
  if (Main_Window_Flags().FIAS_Log_Checked()) Debug_Line(QStringLiteral("FIAS_Socket: ") + text);
}

void TFIAS_Client_Type::Log_Cmd(const QString& text) { Log_Cmd_Line(Program_Folder, text); }

void TFIAS_Client_Type::Set_State(int state) {
  const int old = state_;
  state_ = state;
  // Runs for every way out of READY, including a keep-alive LS, so callers need not clear the
  // resync or report the drop themselves. Moves between two other states only reach On_State.
  if (old == FIAS_STATE_READY && state != FIAS_STATE_READY) {
    // The link dropped: a resync of that connection can no longer end.
    sync_ = false;
    unseen_.clear();
    Post_Client_State(0);
    Blink();
  }
  if (On_State && old != state) On_State(state);
}

void TFIAS_Client_Type::Post_Client_State(int state) const {
  if (const WindowHandle settings = Window_Handles().Settings_Window(); settings != No_Window)
    PostMessage(settings, WM_FIAS_CLIENT_STATE, static_cast<uintptr_t>(state), 0);
}

void TFIAS_Client_Type::Blink() const {
  if (On_Icon_Blink) On_Icon_Blink(1);
}

void TFIAS_Client_Type::Step() {
  // Start_Connect writes its own state line, and READY would add one line on every tick.
  if (state_ != FIAS_STATE_try_to_connect && state_ != FIAS_STATE_READY) Log_Debug(State_Text());
  switch (state_) {
    // The three idle states put a pause before a reconnect: from state 0 the ticks lead to 1, 2
    // and 3, and the fourth tick calls Start_Connect. On_Error goes straight to 3, so the next
    // tick already tries again.
    case FIAS_STATE_none_0:
      sync_ = false;
      Set_State(FIAS_STATE_none_1);
      break;
    case FIAS_STATE_none_1: Set_State(FIAS_STATE_none_2); break;
    case FIAS_STATE_none_2: Set_State(FIAS_STATE_try_to_connect); break;
    case FIAS_STATE_try_to_connect: Start_Connect(); break;
    case FIAS_STATE_connected:
      if (Check_Socket()) {
        Send_Record(BUILD_LS);
        Log_Debug(QStringLiteral("Connected: Sending first LS"));
        Set_State(FIAS_STATE_wait_answer_of_LS);
      }
      break;
    case FIAS_STATE_wait_to_connect:
      // Check_Socket comes first because it may itself drop the link to state 0; the time-out must
      // not then overwrite that state. Here send_tick_ still holds the time Start_Connect set.
      if (Check_Socket() && Ticks_Since(send_tick_) > static_cast<uint32_t>(Settings.FIAS_TIMEP)) {
        Log_Debug(QStringLiteral("timeout in FIAS_STATE_wait_to_connect"));
        Set_State(FIAS_STATE_try_to_connect);
      }
      break;
    case FIAS_STATE_wait_answer_of_LS:
    case FIAS_STATE_wait_alive_answer_of_LS:
    case FIAS_STATE_wait_answer_of_greeting: {
      const int32_t limit =
          state_ == FIAS_STATE_wait_answer_of_greeting ? Settings.FIAS_TIMEG : Settings.FIAS_TIMEP;
      // The limit must be exceeded, not just reached: with a limit of 5000 ms, 5000 elapsed still
      // waits and 5001 aborts. The socket is dropped and the link starts over from state 0.
      if (Check_Socket() && Ticks_Since(send_tick_) > static_cast<uint32_t>(limit)) {
        socket_->abort();
        Log_Debug(state_ == FIAS_STATE_wait_answer_of_LS         ? QStringLiteral("timeout in FIAS_STATE_wait_answer_of_LS")
                  : state_ == FIAS_STATE_wait_alive_answer_of_LS ? QStringLiteral("timeout in FIAS_STATE_wait_alive_answer_of_LS")
                                                                 : QStringLiteral("timeout in FIAS_STATE_wait_answer_of_greeting"));
        Set_State(FIAS_STATE_none_0);
      }
      break;
    }
    case FIAS_STATE_READY: Keep_Alive(); break;
    default: break;
  }
}

void TFIAS_Client_Type::Start_Connect() {
  // A socket still connecting is given up too: the next attempt starts now, not after
  // the system's own connect time-out.
  socket_->abort();
  sync_ = false;
  send_tick_ = Get_Tick_Count();
  Log_Debug(State_Text());
  // Set before connectToHost, since the socket's signals may change the state from within that
  // call; setting it afterwards could overwrite what On_Error or On_Change_State chose.
  Set_State(FIAS_STATE_wait_to_connect);
  socket_->connectToHost(QHostAddress(Fias_Address_Text()), port_);
}

// Not a plain query: a closing or unconnected socket sends the link back to state 0, so a caller
// must return or skip its work on false.
bool TFIAS_Client_Type::Check_Socket() {
  switch (socket_->state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
    case QAbstractSocket::ConnectedState:
    case QAbstractSocket::BoundState:
      return true;
    default:
      break;
  }
  Set_State(FIAS_STATE_none_0);
  if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->abort();
  return false;
}

// The bar is part of the test, so a longer word that merely begins with LA does not count as one.
bool TFIAS_Client_Type::Is_LA_Text(const QByteArray& text) const { return text == "LA" || text.startsWith("LA|"); }

// An LA while READY is kept out of a log unless its setting shows it.
bool TFIAS_Client_Type::Hides_LA(bool is_la, bool shown_setting) const {
  // Depends on the state at the moment of the call: the LA that ends the greeting arrives before
  // READY and is therefore still logged.
  return is_la && state_ == FIAS_STATE_READY && !shown_setting;
}

void TFIAS_Client_Type::Send_Text(const QByteArray& framed, const QString& log_suffix) {
  // Nothing is queued for later: a record given while the socket is not connected is dropped, and
  // the activity tick stays as it was.
  if (socket_->state() != QAbstractSocket::ConnectedState) return;
  last_activity_tick_ = Get_Tick_Count();
  socket_->write(framed);
  // Takes off the one framing byte at each end for the log; a frame of 12 bytes leaves 10 bytes of
  // text.
  const QByteArray text = framed.mid(1, framed.size() - 2);
  if (Settings.LOG_FIAS && !Hides_LA(Is_LA_Text(text), Settings.PMSLOG_LA))
    Log_Cmd(QStringLiteral("SEND ") + Fias_Text(text) + log_suffix);
}

// Only builds, frames and writes the debug line; whether the record goes out is decided in
// Send_Text. The ri argument matters for BUILD_LR alone, and an unknown kind gives a frame around
// an empty text.
QByteArray TFIAS_Client_Type::Build_Record(int kind, int ri) const {
  const TDateTime now = Now();
  QByteArray text;
  switch (kind) {
    case BUILD_LS: text = Fias_Link_Text(FIAS_LS, now); break;
    case BUILD_LA: text = Fias_Link_Text(FIAS_LA, now); break;
    case BUILD_LE: text = Fias_Link_Text(FIAS_LE, now); break;
    case BUILD_DR: text = Fias_Link_Text(FIAS_DR, now); break;
    case BUILD_LD: text = Fias_LD_Text(now, Version_Str_2()); break;
    case BUILD_LR: text = Fias_LR_Text(ri, TFias_Field_Switches::From_Settings()); break;
    default: break;
  }
  if (!Hides_LA(kind == BUILD_LA, Settings.PMSSHOW_LA)) Log_Debug(Fias_Out_Packet_Line(text));
  return Fias_Frame(text);
}

void TFIAS_Client_Type::Send_Record(int kind, int ri) { Send_Text(Build_Record(kind, ri)); }

void TFIAS_Client_Type::Send_LE() {
  if (socket_->state() != QAbstractSocket::ConnectedState || state_ != FIAS_STATE_READY) return;
  Send_Record(BUILD_LE);
  // Pushes the LE towards the system now instead of waiting for the event loop, as the caller is
  // stopping the link.
  socket_->flush();
  Log_FIAS_PMS_Line(QStringLiteral("ZENTO NET is stopping PMS communication (sending LE)"));
}

bool TFIAS_Client_Type::Close_Link(int wait_ms) {
  // Unbound first, so that the closing socket's signals no longer move the state machine or start
  // a reconnect while the events run.
  socket_->disconnect(this);
  return Close_After_Sending(*socket_, wait_ms);
}

bool TFIAS_Client_Type::Send_DR() {
  if (socket_->state() != QAbstractSocket::ConnectedState || state_ != FIAS_STATE_READY) return false;
  Send_Record(BUILD_DR);
  // True means the record was handed to the socket, not that the PMS received it.
  return true;
}

// Runs whenever the PMS sends an LS, in whatever state, so an LS while READY takes the link out of
// READY until the next LA. LA goes last to close the greeting. With the key and room-status
// settings off, 7 records go out: LD, five LR and LA; with them on, 10.
void TFIAS_Client_Type::Answer_LS() {
  Send_Record(BUILD_LD);
  for (int ri : {FIAS_GI, FIAS_GO, FIAS_GC}) Send_Record(BUILD_LR, ri);
  if (Settings.FIAS_CKEYS) {
    Send_Record(BUILD_LR, FIAS_KR);
    Send_Record(BUILD_LR, FIAS_KA);
  }
  if (Settings.FIAS_DIRTY || Settings.FIAS_DISTU) Send_Record(BUILD_LR, FIAS_RE);
  Send_Record(BUILD_LR, FIAS_NS);
  Send_Record(BUILD_LR, FIAS_NE);
  Send_Record(BUILD_LA);
  Set_State(FIAS_STATE_wait_answer_of_greeting);
}

void TFIAS_Client_Type::Keep_Alive() {
  if (!Check_Socket()) return;
  const uint32_t t = Ticks_Since(last_activity_tick_);
  // Sending and receiving both renew the tick, so only silence in both directions gets past this
  // line. With FIAS_TIMEO at 30000, 30000 ms is still quiet enough and 30001 sends.
  if (t <= static_cast<uint32_t>(Settings.FIAS_TIMEO)) return;
  const QString text = QStringLiteral("too long inactive (%1ms > %2").arg(t).arg(Settings.FIAS_TIMEO) +
                       (Settings.PMSLALA ? QStringLiteral("ms limit): sending LA") : QStringLiteral("ms limit): sending LS"));
  if (Settings.PMSSHOW_LA) Log_Debug(text);
  if (Settings.PMSLOG_LA) Log_FIAS_PMS_Line(text);
  // An LA keeps the link READY and expects no answer. An LS leaves READY, and without a reply
  // within FIAS_TIMEP Step aborts the connection.
  if (Settings.PMSLALA) {
    Send_Record(BUILD_LA);
  } else {
    Send_Record(BUILD_LS);
    Set_State(FIAS_STATE_wait_alive_answer_of_LS);
  }
}

void TFIAS_Client_Type::Send_KA(const FIAS_Rec& request, int status_index, uint32_t key_number) {
  const QByteArray text = Fias_KA_Text(request, status_index, key_number, Settings.PMSTRACK3);
  // The key number goes into the two logs only; the frame is built from the text without this
  // suffix.
  const QString suffix = QStringLiteral("   // key_AA=") + QString::number(key_number);
  Log_Debug(Fias_Out_Packet_Line(text, suffix));
  Send_Text(Fias_Frame(text), suffix);
}

void TFIAS_Client_Type::Send_RE_DN(int32_t room_number, char letter, bool on) {
  const QByteArray text = Fias_RE_DN_Text(room_number, letter, on);
  Log_Debug(Fias_Out_Packet_Line(text));
  Send_Text(Fias_Frame(text));
}

void TFIAS_Client_Type::Send_RE_RS(int32_t room_number, char letter, int status) {
  const QByteArray text = Fias_RE_RS_Text(room_number, letter, status);
  Log_Debug(Fias_Out_Packet_Line(text));
  Send_Text(Fias_Frame(text));
}

void TFIAS_Client_Type::Mark_Room_Seen(TRoom* room) {
  // Outside a resync the list is left alone, so guest records can call this at any time.
  if (sync_) unseen_.removeAll(room);
}

void TFIAS_Client_Type::Clear_Unseen_Rooms() { unseen_.clear(); }

QList<TRoom*> TFIAS_Client_Type::End_Database_Sync() {
  // Copied before the list is cleared. When no resync is running, for example because the link
  // dropped since its start, the result is empty, so the caller has no rooms to treat as missing.
  QList<TRoom*> rooms = sync_ ? unseen_ : QList<TRoom*>();
  sync_ = false;
  unseen_.clear();
  return rooms;
}

void TFIAS_Client_Type::Start_Database_Sync() {
  // A second start during a resync begins again with the full list. Only rooms of type XPORT_ROOM
  // enter it, so no other kind can be reported as unseen.
  unseen_.clear();
  for (TRoom* room : Rooms_List.RawList())
    if (room->XPORT_TYPE == XPORT_ROOM) unseen_.append(room);
  Log_FIAS_PMS_Line(Settings.F_E_N_F ? QStringLiteral("*** Database sync START (EMPTY non found rooms)")
                                     : QStringLiteral("*** Database sync START (leave unchanged non found rooms)"));
  sync_ = true;
}

void TFIAS_Client_Type::On_Data_Available() {
  Receive_Bytes(socket_->readAll());
}

void TFIAS_Client_Type::Receive_Bytes(const QByteArray& bytes) {
  last_activity_tick_ = Get_Tick_Count();
  if (bytes.isEmpty()) return;
  scanner_.Append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  std::string text;
  // One read may hold several records or only part of one; whatever has no end yet stays in the
  // scanner for the next call.
  while (scanner_.Next_Record(text)) {
    // A fresh record each time round, so no field of the previous one carries over.
    FIAS_Rec rec{};
    std::vector<std::string> log;
    const QByteArray raw = QByteArray::fromStdString(text);
    const bool is_la = Is_LA_Text(raw);
    if (Settings.LOG_FIAS && !Hides_LA(is_la, Settings.PMSLOG_LA)) Log_Cmd(Fias_Text(raw));
    if (!Hides_LA(is_la, Settings.PMSSHOW_LA)) Log_Debug(Fias_In_Packet_Line(raw));
    const TFias_Parse_Result result = Parse_Fias_Text(text, rec, log);
    // The parser's lines quote the fields they found fault with.
    for (const std::string& line : log) Log_Debug(Escape_Peer_Bytes(QByteArray::fromStdString(line)));
    if (result.Parsed) {
      if (const QString summary = Fias_Parser_Line(rec); !summary.isEmpty()) Log_Debug(summary);
      Dispatch(rec);
    }
    // An LE ends the conversation: what follows it in the buffer is dropped, so it cannot be taken
    // for part of the next connection.
    if (result.LE_Seen) {
      scanner_.Clear();
      break;
    }
  }
  if (const std::size_t lost = scanner_.Take_Overflow(); lost > 0)
    Log_Debug(QStringLiteral("receive buffer emptied: %1 bytes without the end of a record").arg(lost));
}

void TFIAS_Client_Type::Dispatch(const FIAS_Rec& rec) {
  switch (rec[fias_offset::Kind]) {
    case FIAS_LS: Answer_LS(); break;
    case FIAS_LA: On_LA(); break;
    case FIAS_LE: On_LE(); break;
    case FIAS_DR: break;
    // The resync end is posted, not handled here, so it stays behind the guest records already
    // queued. It carries no record: wParam is 0 and lParam 1 tells it apart.
    case FIAS_DE: PostMessage(owner_, WM_FIAS_RECORD, 0, 1); break;
    default: {
      auto* posted = new TFias_Posted_Record{rec, serial_};
      // Ownership passes to the window only when the post succeeds; on failure the record is freed
      // here.
      if (!PostMessage(owner_, WM_FIAS_RECORD, reinterpret_cast<uintptr_t>(posted), 0)) delete posted;
      break;
    }
  }
}

void TFIAS_Client_Type::On_LA() {
  // An LA while READY is keep-alive traffic and must not announce the start of communication
  // again. From any other state it makes the link READY.
  if (state_ == FIAS_STATE_READY) {
    if (Settings.PMSLALA) Send_Record(BUILD_LA);
    return;
  }
  Set_State(FIAS_STATE_READY);
  Log_Debug(State_Text());
  Blink();
  Post_Client_State(FIAS_STATE_READY);
  Log_FIAS_PMS_Line(QStringLiteral("==================================="));
  Log_FIAS_PMS_Line(QStringLiteral("PMS communication starts (LA received)"));
}

void TFIAS_Client_Type::On_LE() {
  // Read before Set_State, which already blinks and posts state 0 when it leaves READY; the branch
  // below does so only for the other states, so neither happens twice.
  const bool was_ready = state_ == FIAS_STATE_READY;
  Set_State(FIAS_STATE_none_0);
  // Closed once the events of this read are done.
  QTimer::singleShot(0, socket_, [socket = socket_] { socket->close(); });
  Log_FIAS_PMS_Line(QStringLiteral("PMS stopped by Server (LE received)"));
  if (!was_ready) {
    Blink();
    Post_Client_State(0);
  }
}

// Qt also reports a connection closed by the other end as an error, so that case lands here too
// and the next tick reconnects.
void TFIAS_Client_Type::On_Error() {
  const int code = Socket_Error_From_Qt(socket_->error());
  if (code == socket_error::Address_In_Use)
    Log_Debug(Station_Socket_Error_Text(code, port_));
  else if (code != 0)
    Log_Debug(Station_Socket_Error_Text(code, port_, socket_->errorString()));
  Set_State(FIAS_STATE_try_to_connect);
}

void TFIAS_Client_Type::On_Change_State(int new_state) {
  const int old = socket_state_;
  socket_state_ = Fias_Socket_State_Code(new_state);
  // Posted for every socket change, with the old code in wParam and the new one in lParam.
  PostMessage(owner_, WM_FIAS_STATE, static_cast<uintptr_t>(old), socket_state_);
  if (new_state == QAbstractSocket::ConnectedState && !socket_->peerAddress().isNull()) {
    if (state_ != FIAS_STATE_wait_to_connect) Log_Debug(QStringLiteral("connected but not in state FIAS_STATE_wait_to_connect"));
    // Only the state is set here; the first LS goes out on the next tick, in Step.
    Set_State(FIAS_STATE_connected);
    Log_Debug(QStringLiteral("Connected"));
  }
}

void TFIAS_Client_Type::On_Session_Connected() {
  // A TCP socket connecting to a port on its own machine where nothing listens can be given that
  // same port and end up connected to itself. After the abort, Check_Socket takes the link back to
  // state 0 on the next tick.
  if (socket_->localAddress() == socket_->peerAddress() && socket_->localPort() == socket_->peerPort()) {
    Log_Debug(QStringLiteral("  FIAS: ") + Font_Color_Tag(QStringLiteral("clRed")) +
              QStringLiteral("Closing because same addr and port"));
    socket_->abort();
  }
}

}  // namespace zento
