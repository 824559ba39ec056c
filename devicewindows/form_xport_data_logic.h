#pragma once
// What the network setup window (form_xport_data.h) decides, without widgets: the module
// rows and their status rule, the window's texts and counters, and the setup session
// that speaks the setup datagrams (devicelink/network/module_setup_datagrams.h) over a
// port the window gives it: the search, the settings that come, the writes, resets and
// locks, with the terminals that own modules.
//
// The modules of the setup port take any datagram from the LAN: nothing authenticates
// them. The session therefore speaks only through the one address chosen for this
// computer (the port binds it, and a limited broadcast leaves through its interface),
// counts a reply only when it was addressed to that address, and logs every write,
// reset and lock with the module's MAC and its new address. Main thread.

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "devicelink/network/module_setup_datagrams.h"
#include "devicelink/network/xport_device.h"
#include "platform/messages.h"

namespace zento {

struct TRoom;
struct TTerminal_Rec;

// ===== the rows

// A module row's status (Module_Needs_Setting).
enum : int32_t { XPORT_STATUS_OK = 0, XPORT_STATUS_RESET = 1, XPORT_STATUS_SET = 2, XPORT_STATUS_IP_ERROR = 3 };

// The status of a module from this computer's chosen address P1.P2.P3.P4 and the module's
// record 0 (own address M1..M4 in bytes 0..3): Reset when it sits on another subnet (P1
// 10 needs M1 10; 172 needs M1 172 and M2 P2; 192 needs M1 192, M2 P2 and M3 P3), IP
// Error when P1 is none of 10, 172, 192; else OK when its TCP port (bytes 22..23) is the
// room controllers' port and its remote host (bytes 24..27) is this computer, Set
// otherwise. Addresses with the first octet in the highest byte.
int32_t Module_Needs_Setting(uint32_t computer, const TRecord_0_Bytes& record, uint16_t tcp_port);

// "OK", "Reset", "Set", "IP Error"; the colour of column 2 and 5: Reset red, Set blue,
// IP Error green, OK black.
QString Xport_Status_Text(int32_t status);
QColor Xport_Status_Color(int32_t status);

// What a row is doing (its information column).
enum class TXport_Info { None, Searched, Gave_Settings, Setting, Reseting, Locking };
QString Xport_Info_Text(TXport_Info info, int language);

// One row of the module tree, in the order of the row record.
struct TXport_Row {
  QString Name;                       // at most 20 characters
  TXport_Info Info = TXport_Info::None;
  TXport_Device* Module = nullptr;    // the session's
  TRoom* Room = nullptr;              // the record with the module's MAC, any kind; none
  QString Version = QStringLiteral("?.??");
  QString Typed_IP;                   // typed in the IP setup dialog; empty for none
  int32_t Status = XPORT_STATUS_RESET;
  bool Ask = false;                   // its settings are asked at its next search reply
  // The terminals by their PC_IP (0: none, this computer): the one the module's remote
  // host named when its settings came, and the one chosen as its host.
  uint32_t Old_Terminal = 0;
  bool Terminal_Changed = false;
  uint32_t Terminal = 0;
  bool Checked = false;               // the tree's check mark
};

// "** NEW **" for no record, else the record's number with three digits and its letter,
// after the kind word for a special device ("QUARLEN 012").
QString Xport_Row_Name(const TRoom* room, int language);

// The real-or-new address column: the typed address, else the configured one.
QString Xport_Real_Or_New_IP(const TXport_Row& row);

// The host icon of column 6, one per case.
enum class TXport_Host_Icon {
  Terminal_Host_Is_Terminal,      // a chosen terminal, no change, the remote host is its address
  Terminal_Host_Elsewhere,        // a chosen terminal, no change, the remote host is another
  Changed_From_Terminal,          // changed to a terminal from another terminal
  Changed_From_Computer_Elsewhere,  // changed to a terminal from this computer, host elsewhere
  Changed_From_Computer_Here,     // changed to a terminal from this computer, host here
  Changed_To_Computer,            // no terminal, changed back to this computer
  Computer_Host_Elsewhere,        // no terminal, no change, the remote host is not this computer
  Computer_Host_Here,             // no terminal, no change, the remote host is this computer
};
TXport_Host_Icon Xport_Host_Icon(const TXport_Row& row, uint32_t computer);

// ===== the texts

QString Xport_Data_Caption(int language);  // "Setup Devices"
QStringList Xport_Column_Titles(int language);

struct TXport_Data_Texts {
  QString search, set, reset, lock, unlock, terminals, clear, inverse, close;
  QString select_all, search_all;
  QString type_group;
  QStringList type_items;
  QString addressing_group, fixed_ip, dhcp;
  QString set_hint, reset_hint, fixed_ip_hint, search_all_hint, address_hint;
};
TXport_Data_Texts Xport_Data_Texts(int language);

// The counters of the button panel. asked -1 "all", -2 an error stopped the asking; sent
// -1 "all".
struct TXport_Counters {
  int found = 0;
  int asked = -1;
  int came = 0;
  int sent = 0;
  int written = 0;
  int errors = 0;
};
// The five counter labels (found, asked, came, sent, written), HTML-like.
QStringList Xport_Counter_Texts(const TXport_Counters& counters, int language);
// The error label: "Errors: <b>" + red + the count + "</b>".
QString Xport_Errors_Text(int errors, int language);

// The address label: every address joined by "<br>", the chosen one bold in blue, the
// others grey.
QString Xport_Address_Label(const QStringList& addresses, int chosen);

// "You have to select at least one device\r(with status something different from
// Reset)!" and its caption "ATTENTION".
QString Xport_Select_Text(int language);
QString Xport_Attention_Caption(int language);

// ===== this computer's addresses

// The addresses the window offers: the computer's own, without loopback and 0.0.0.0.
QStringList Xport_Usable_Addresses(const QStringList& local_addresses);
// The one chosen at the start: PC_IP when it is one of them, else the first; -1 for none.
int Xport_First_Choice(const QStringList& addresses, const QString& pc_ip);

// ===== the session

// The socket of the setup port, as the session uses it. Send results are the socket
// error codes of platform/socket_errors.h, 0 when sent.
class TXport_Setup_Port {
 public:
  virtual ~TXport_Setup_Port() = default;
  // Bound to the local address and port 30718: 0, or the socket error code when it
  // could not be bound.
  virtual int Open(const QString& local_address) = 0;
  virtual void Close() = 0;
  virtual bool Is_Open() const = 0;
  virtual QString Local_Address() const = 0;
  virtual int Send_To(uint32_t address, const QByteArray& bytes) = 0;
  // To 255.255.255.255:30718, out of the bound address's interface.
  virtual int Broadcast(const QByteArray& bytes) = 0;
};

class TXport_Setup : public QObject, public MessageReceiver {
 public:
  // The questions and notices of the session; each may stay empty.
  struct THooks {
    // An error or statement box: text, caption, flags of the message box.
    std::function<void(const QString& text, const QString& caption, int flags)> Message;
    // The controls: enabled or disabled (a loop or a search runs).
    std::function<void(bool enabled)> Controls;
    // The rows changed: all of them (-1) or the one at that index.
    std::function<void(int row)> Rows_Changed;
    // The counters, the error label, the progress bar.
    std::function<void()> Counters_Changed;
    // The list was emptied.
    std::function<void()> Cleared;
  };

  // port: the socket of the window; addresses: this computer's addresses (as given by
  // Xport_Usable_Addresses).
  TXport_Setup(TXport_Setup_Port& port, const QStringList& addresses, QObject* parent = nullptr);
  ~TXport_Setup() override;

  THooks Hooks;

  // --- this computer's address
  const QStringList& Addresses() const { return addresses_; }
  int Chosen_Index() const { return chosen_; }
  QString Chosen_Text() const;
  uint32_t Chosen_Address() const;
  // Changing_PC_Host_IP: the choice moves to the address at index (the label's click
  // moves to the next one, wrapping); the open socket closes when its address is not the
  // choice, and with more than one address every row's status is computed again.
  void Changing_PC_Host_IP(int index);
  void Next_PC_Host_IP();

  // --- the options of the window
  int Module_Type = MODULE_TYPE_NOT_QUARLEN;
  bool Search_For_All = false;
  bool Select_All = false;

  // --- state
  // The rows in the tree's order; each row stays where it is in memory until the list is
  // emptied (the IP setup dialog holds one while new rows come).
  int Row_Count() const { return static_cast<int>(rows_.size()); }
  TXport_Row& Row(int index) { return *rows_[static_cast<std::size_t>(index)]; }
  const TXport_Row& Row(int index) const { return *rows_[static_cast<std::size_t>(index)]; }
  int Index_Of(const TXport_Row* row) const;
  const TXport_Counters& Counters() const { return counters_; }
  int Progress() const { return progress_; }
  bool Controls_Enabled() const { return controls_enabled_; }
  bool Busy() const { return busy_; }
  bool Clear_On_Next_Search() const { return clear_on_next_search_; }
  void Set_Clear_On_Next_Search() { clear_on_next_search_ = true; }
  // The row of the module with that last address, or -1.
  int Row_Of_Address(uint32_t address) const;

  // --- the buttons
  void Search_Devices();                 // Search_Devices_BtnClick
  void Set_Selected_Modules();           // Set_Com_Selected_BtnClick
  void Reset_Selected();                 // Reset_BtnClick
  void Lock_Selected(bool lock);         // Lock_BtnClick
  void Clear_List();                     // Btn_ClearClick
  void Apply_Select_All(bool checked);   // "Select all" (and "Search for all") clicked
  void Inverse_Selection();

  // --- the link record of the row the IP setup dialog is open for (message 1611): asked,
  // or written with the mode its record 3 holds. Only while the dialog is open (its
  // handle published) and the module has an address.
  void Ask_Link(TXport_Row* row);
  void Set_Link(TXport_Row* row);

  // --- the order: a click on the header of column 0, 1 or 2 sorts by its texts, again on
  // the same column reverses; rows without a module come first. New rows take their
  // place in the order.
  void Sort_By_Column(int column);
  int Sort_Column() const { return sort_column_; }
  bool Sort_Ascending() const { return sort_ascending_; }

  // --- the socket
  // One datagram from the sender (first octet in the highest byte) to the destination
  // (0 when the socket could not tell).
  void Datagram(const QByteArray& bytes, uint32_t sender, uint32_t destination);
  // A send or receive error of the socket: the socket error text in the " (TCP/IP)" box.
  void Socket_Error(int code);

  // --- timers (the window's timers call these; tests may too)
  void Unblock_Tick();
  void Ten_Seconds_Tick();
  QTimer& Unblock_Timer() { return unblock_timer_; }
  QTimer& Ten_Seconds_Timer() { return ten_seconds_timer_; }

  // The window closes: PC_IP stored, the socket closed.
  void Close();

  // The row the IP setup dialog is open for (the focused row); none otherwise. A link
  // reply is told to the dialog's published handle (form_set_ip_logic.h).
  TXport_Row* Link_Row = nullptr;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // How long a write or reset waits before it is sent.
  static constexpr int Send_Pause_Ms = 150;

 private:
  void Start_Search();  // message 1662
  void Broadcast_Search();
  void Ask_Module_Settings(const TXport_Row& row);
  void Sort_Rows();
  void Search_Reply(const QByteArray& bytes, uint32_t sender);
  void Settings_Reply(const QByteArray& bytes, uint32_t sender);
  void Link_Reply(const QByteArray& bytes, uint32_t sender, bool record);
  void Written_Reply();
  void Send_Module_Setup(int row, bool& first);
  int Send_Broadcast(const QByteArray& bytes);
  bool Sendable(const TXport_Row& row) const;
  void Count_Error();
  void Set_Controls(bool enabled);
  void Update_Status(TXport_Row& row);
  void Row_Changed(int row);
  void Counters_Changed();
  void Message(const QString& text, const QString& caption, int flags);
  void Log(const QString& text) const;
  // After the pause, the datagram to the module's address (unicast) or to all.
  void Send_Later(uint32_t address, const QByteArray& bytes, bool broadcast);
  // The terminal with that PC_IP, or none.
  static TTerminal_Rec* Terminal_At(uint32_t pc_ip);
  // 1620 for the terminal to the main window (its module's MAC to its workstation).
  static void Tell_Terminal_MAC(TTerminal_Rec* terminal);
  void Clear_Old_Terminal(const TXport_Row& row);

  TXport_Setup_Port& port_;
  QStringList addresses_;
  int chosen_ = -1;
  std::vector<std::unique_ptr<TXport_Device>> devices_;
  std::vector<std::unique_ptr<TXport_Row>> rows_;
  int sort_column_ = 0;
  bool sort_ascending_ = true;
  TXport_Counters counters_;
  int progress_ = 0;
  bool controls_enabled_ = true;
  bool busy_ = false;
  bool clear_on_next_search_ = true;
  QTimer unblock_timer_;
  QTimer ten_seconds_timer_;
};

// The network setup window's handle while it is shown (the IP setup dialog posts 1611 to
// it); No_Window otherwise.
extern WindowHandle Xport_Data_Window_Handle;

}  // namespace zento
