#pragma once
// TFIAS_Client_Type: the main station's end of the FIAS link, a TCP client to the PMS at
// FIAS_IP1..4 : port that connects, greets (LD, the LR records, LA), keeps the link
// alive, notices a dead socket and reconnects, and hands every other record to its owner
// window as message 1626. It never listens: the PMS is only ever reached at the address
// the settings name. Main thread only; stepped once a second by the owner's timer.
//
// States: 0, 1, 2 wait a tick each; 3 starts a connection attempt; 5 waits for it; 4 is
// connected and sends the first LS; 6 waits for the PMS's answer to it, 7 for the answer
// to a keep-alive LS, 8 for the PMS's LA after the greeting; 9 is READY.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "pms/codec/fias_parser.h"
#include "platform/messages.h"

class QTcpSocket;

namespace zento {

struct TRoom;

enum Fias_State : uint8_t {
  FIAS_STATE_none_0 = 0,
  FIAS_STATE_none_1 = 1,
  FIAS_STATE_none_2 = 2,
  FIAS_STATE_try_to_connect = 3,
  FIAS_STATE_connected = 4,
  FIAS_STATE_wait_to_connect = 5,
  FIAS_STATE_wait_answer_of_LS = 6,
  FIAS_STATE_wait_alive_answer_of_LS = 7,
  FIAS_STATE_wait_answer_of_greeting = 8,
  FIAS_STATE_READY = 9,
};

// A record the link hands to its owner window with message 1626 (wParam): the receiver
// owns it and frees it. It names the link that parsed it, so that a record still queued
// when that link is gone can be told apart and dropped.
struct TFias_Posted_Record {
  FIAS_Rec Rec{};
  uint64_t Link_Serial = 0;
};

// The builder's own numbering of the records it frames (Build_Record).
enum Fias_Build_Kind : int { BUILD_LS = 1, BUILD_LA = 2, BUILD_LE = 3, BUILD_DR = 4, BUILD_LD = 7, BUILD_LR = 8 };

class TFIAS_Client_Type : public QObject {
  Q_OBJECT
 public:
  // owner: the window that takes messages 1626 and 1655; port: the PMS port.
  TFIAS_Client_Type(WindowHandle owner, uint16_t port);
  ~TFIAS_Client_Type() override;

  // Told of every change of the link's state (READY or not, for readers on other
  // threads) and of every blink of the PMS icon.
  std::function<void(int state)> On_State;
  std::function<void(int n)> On_Icon_Blink;

  uint64_t Serial() const { return serial_; }
  int State() const { return state_; }
  QString State_Text() const;
  bool Sync_Running() const { return sync_; }

  // One tick of the state machine.
  void Step();
  // True while the socket is opening, connecting or connected; otherwise the link
  // drops to state 0.
  bool Check_Socket();

  // Sends a framed record when connected; else nothing.
  void Send_Text(const QByteArray& framed, const QString& log_suffix = QString());
  // LE, only when connected and READY.
  void Send_LE();
  // The end of the connection at a stop: the link's handlers are unbound and the socket
  // is closed so that what was sent (the LE) reaches the PMS, waiting at most wait_ms
  // with the thread's events running (platform/socket_close.h). Answers whether it all
  // reached the PMS. Only the destructor may follow.
  bool Close_Link(int wait_ms = Close_Wait_Ms);
  static constexpr int Close_Wait_Ms = 1000;
  // DR, only when connected and READY; answers whether it went.
  bool Send_DR();
  // The greeting: LD, the LR records, LA; then state 8.
  void Answer_LS();
  // The READY step: a keep-alive after FIAS_TIMEO ms of silence.
  void Keep_Alive();
  // The framed text of LS, LA, LE, DR, LD or LR (ri: the record kind an LR names).
  QByteArray Build_Record(int kind, int ri = 0) const;
  // KA for a key request; the text travels in the record's CT.
  void Send_KA(const FIAS_Rec& request, int status_index, uint32_t key_number);
  void Send_RE_DN(int32_t room_number, char letter, bool on);
  void Send_RE_RS(int32_t room_number, char letter, int status);

  // The rooms not yet named during a database resync.
  void Mark_Room_Seen(TRoom* room);
  void Clear_Unseen_Rooms();
  const QList<TRoom*>& Unseen_Rooms() const { return unseen_; }
  // The resync start: every room is unseen until a record names it. It comes through
  // the owner window like the guest records, so that the records before it stay before.
  void Start_Database_Sync();
  // The resync end: the sync flag off, and the rooms still unseen handed over.
  QList<TRoom*> End_Database_Sync();

  // Lines of the link's own debug log ("FIAS_Socket: " + text while "Log FIAS" is
  // ticked) and of its command log.
  static void Log_Debug(const QString& text);
  static void Log_Cmd(const QString& text);

  // Bytes as the socket would deliver them (the data event reads the socket into this).
  void Receive_Bytes(const QByteArray& bytes);

 private:
  void Set_State(int state);
  void Start_Connect();
  void Send_Record(int kind, int ri = 0);
  void Post_Client_State(int state) const;
  void Blink() const;
  void Handle_Record(const std::string& text);
  void Dispatch(const FIAS_Rec& rec);
  void On_LA();
  void On_LE();
  bool Is_LA_Text(const QByteArray& text) const;
  bool Hides_LA(bool is_la, bool shown_setting) const;

  void On_Error();
  void On_Change_State(int new_state);
  void On_Data_Available();
  void On_Session_Connected();

  WindowHandle owner_;
  uint16_t port_;
  uint64_t serial_;
  uint32_t last_activity_tick_ = 0;
  uint32_t send_tick_ = 0;
  int state_ = FIAS_STATE_none_0;
  int socket_state_ = 0;  // as posted with 1655
  QTcpSocket* socket_;
  TFias_Record_Scanner scanner_;
  QList<TRoom*> unseen_;
  bool sync_ = false;
};

}  // namespace zento
