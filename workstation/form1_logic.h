#pragma once
// What the workstation's main window decides, over plain values: the debug list, the
// texts of its connect label and panels in three languages, the status-bar icons of the
// encoders and the operator, the encoder-packet router, the server address prefix, the
// client panel's rules, and the rights gate in front of every window.

#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace zento::ws {

// --- the debug list: a live window, never a file
class TDebug_List {
 public:
  static constexpr int Max_Lines = 400;
  static constexpr int Kept_Lines = 300;
  bool Visible = false;
  // Appends a line while the list is shown; past Max_Lines the oldest go, Kept_Lines stay.
  void Add(const QString& line);
  void Clear() { lines_.clear(); }
  const QStringList& Lines() const { return lines_; }

 private:
  QStringList lines_;
};

// --- texts
// The fixed texts of the window by language (0 English, 1 Greek, 2 German; any other
// value Greek), by control name: Settings_Item, SERVER_Item, CLIENT_Item, RxLabel1,
// Label15, LbSpeedButton2, LbSpeedButton1, EraseBtn, Label4, Label1, Label2, CheckBox1,
// the history columns History_Date, History_Time, History_Comments, History_Event,
// History_Room, and Rooms (the alive counters' word), Connected (the display's text),
// Access_Denied and Error (the gate's message box).
QString Form1_Text(const char* name, int language);
QStringList Form1_Text_Names();
QString Alive_Counters_Text(int language, int32_t connected, int32_t rooms);
// The caption: the form's caption, " - ", the short version text.
QString Form1_Caption(const QString& caption, const QString& version);
// The first three bytes of the local address with a trailing dot ("192.168.1."), the
// prefix ADDR "0.0.0.0" shows; empty when the address is not a dotted IPv4 address.
QString Local_Address_Prefix(const QString& local_address);

// --- encoders
constexpr int USB_Icon_Closed = 38;
constexpr int USB_Icon_Open = 29;
constexpr int USB_Icon_Busy = 31;
constexpr int HID_Icon_Absent = 39;
constexpr int HID_Icon_Present = 40;
constexpr int HID_Icon_Busy = 41;
int Usb_Icon(bool open, bool writer_busy);
int Hid_Icon(bool present, bool writer_busy);

// Where an encoder packet goes, by its command byte.
enum class TPacket_Target { None, Read_Wizard, Writer, Key_Card_Popup };
struct TPacket_Route {
  TPacket_Target Target = TPacket_Target::None;
  unsigned Message = 0;  // 1600 or 1601 for a window
  bool operator==(const TPacket_Route&) const = default;
};
struct TRouter_State {
  bool Link_Connected = false;
  bool Read_Wizard_Open = false;
  bool Writer_Busy = false;
  bool Writer_Caller_Is_Read_Wizard = false;
};
TPacket_Route Route_Encoder_Packet(uint8_t command, const TRouter_State& state);

// --- operators
struct TUser_Icon {
  int Image = 5;
  QString Hint;
  // The two view-rights flags (the grid's clean/dirty and out-of-order switches): on, off,
  // or none when they stay as the operator's rights set them.
  std::optional<bool> View_Rights = true;
  bool operator==(const TUser_Icon&) const = default;
};
// cur_user: 0 nobody, -1 no login needed, else the operator.
TUser_Icon User_Icon(bool operators_in_use, int32_t cur_user, const QString& user_name);

// --- the client panel
struct TClient_Panel {
  QString Desc;
  bool Inject = true;
  bool Minima_Show = true;
  bool Monitor_IO = false;
  bool Normal_IO = false;
  // NORMAL_IO is not offered while MONITOR_IO is on.
  bool Normal_IO_Enabled() const { return !Monitor_IO; }
};
// Enter: DESC trimmed and cut to 30; NORMAL_IO off with MONITOR_IO. True when the grids'
// columns must be rebuilt (MONITOR_IO or NORMAL_IO changed).
bool Accept_Client_Panel(TClient_Panel panel);
TClient_Panel Client_Panel_From_Settings();

// --- the rights gate
// In front of every window: allowed at once without operators; with nobody logged in,
// the login first (refused: nothing opens), then a wait of Rights_Wait_Ms for the
// operator's rights (a timer, not a nested event loop) and the operator icon; then
// allowed when one of the ids is allowed, else "Access denied." (the station checks every
// request anyway). The login, the logged-in operator and the rights are the main view's.
class TRights_Gate : public QObject {
 public:
  static constexpr int Rights_Wait_Ms = 1050;
  std::function<bool()> Rights_Arrived;
  std::function<void(const QString& text, const QString& caption)> Show_Denied;
  // The operator icon after a login (TForm1.Update_User_Icon).
  std::function<void()> Update_User_Icon;
  // Runs `allowed` when the gate opens.
  void Check_Rights(std::initializer_list<int> action_ids, std::function<void()> allowed);
  // The operator icon's click, once record 3 came (ready) and while operators are in use:
  // logs the operator out, or, with nobody logged in, runs the login with the gate's wait.
  void User_Icon_Click(bool ready);
  // A login's wait for the rights is running.
  bool Waiting() const { return wait_ != nullptr; }

 private:
  // After an accepted login: `then` once the rights arrived or the wait is over.
  void Wait_For_Rights(std::function<void()> then);
  void Finish(std::vector<int> ids, const std::function<void()>& allowed);
  QTimer* wait_ = nullptr;
};

}  // namespace zento::ws
