#pragma once
// What the packet debug window TForm_debug_pkt shows and decides, without widgets: the
// packet lines (each byte in hex, a byte that changed since the packet before marked in
// blue bold), the four decoded grids Z1..Z4 (internal reader, external reader, alarm
// inputs, outputs: the packet's bits in column 1, the live record's state in column 2),
// the Other grid (addresses, dates, answer times, presence timers) and the IO grid of
// output 3, all made from the packet's bytes and a copy of the record's fields.
//
// TDebug_Pkt_Logic is the window's message target: the connection threads send it each
// handled frame (1634, by SendMessage: it copies the thread's packet and returns), the
// main window and the threads post the room state (1635), the outputs (1649), the answer
// times (1653, 1654) and the alarm sounds (1597) of the device it shows; a message for
// another device is ignored, and so are 1634, 1649 and 1597 while the display is paused.
// Main thread.

#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/frames/packeto.h"
#include "core/outputs/io_channel.h"
#include "platform/date_time.h"
#include "platform/messages.h"

namespace zento {

struct TRoom;

// ===== packet lines

// Bytes 1..29 of a packet (command, parameter, D1..D20, Z1..Z4, T1, T2, W).
using TDebug_Packet_Bytes = std::array<uint8_t, 29>;
constexpr int Debug_Packet_Lines = 4;

TDebug_Packet_Bytes Debug_Packet_Bytes_Of(const TBase_Packeto& packet);
// The header above the lines: the names of the 29 bytes, each over its byte (four
// characters a byte).
QString Debug_Packet_Header();
// One line: each byte as two hex digits and two blanks; with a previous packet, a byte
// that differs from its byte there is "<b>", the blue colour tag, the hex, the black
// colour tag, "</b>". Without one (the first packet) nothing is marked.
QString Debug_Packet_Line(const TDebug_Packet_Bytes& bytes, const TDebug_Packet_Bytes* previous);

// ===== the decoded grids Z1..Z4: 3 columns (label, hardware, software) x 9 rows

enum class TDebug_Ink { Default, Black, Blue, Red };

struct TDebug_Z_Grid {
  std::array<std::array<QString, 3>, 9> Cells{};   // [row][column]
  std::array<std::array<bool, 3>, 9> Icon{};       // the cell draws its event icon
  TDebug_Ink Row1_Ink = TDebug_Ink::Default;       // column 1 of row 1 (Z2 only)
  const QString& At(int col, int row) const { return Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
  QString& At(int col, int row) { return Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
};

struct TDebug_Z_Grids {
  TDebug_Z_Grid Z1, Z2, Z3, Z4;
};

// What the grids show of the live record (the software column).
struct TDebug_Room_State {
  bool BALCONY_OPEN = false;
  bool FIRE_ALARM = false;
  bool RADAR_ALARM = false;     // door forced or radar
  bool DOOR_LEFT_OPEN = false;
  bool BATH_ALARM = false;
  bool MINIBAR_ALARM = false;
  bool OUT_OF_ORDER = false;
  uint8_t NEED_SERVICE = 0;
};
TDebug_Room_State Debug_Room_State_Of(const TRoom& room);

// The row labels and titles; the other cells blank.
TDebug_Z_Grids Debug_Z_Labels();
// The hardware columns of the packet (and the key's magic number in column 2 of the
// reader the key-code indication bit names) with the icons of column 0. Decodes the
// packet's readers.
void Debug_Z_Hardware(TPacketo& packet, TDebug_Z_Grids& grids);
// The software column of Z3 and row 2 of Z2 from the record; emptied without one.
void Debug_Z_Room_State(const TDebug_Room_State* state, TDebug_Z_Grids& grids);
// NEED_SERVICE as the grid shows it: "0", "1 - need service", "2 - set clean",
// "3 - checked clean", the number itself for other values.
QString Debug_Need_Service_Text(uint8_t value);

// ===== the Other grid and the IO grid: 8 columns x 5 rows

struct TDebug_Grid {
  std::array<std::array<QString, 8>, 5> Cells{};  // [row][column]
  const QString& At(int col, int row) const { return Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
  QString& At(int col, int row) { return Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
};

// The staff and guest leave times of the room status handler, seconds.
constexpr int Staff_Leave_Seconds = 70;
constexpr int Customer_Leave_Seconds = 60;

// The Other grid's labels with its values reset: "???", "0.0.0.0", "? ms", blanks, the
// two leave times.
TDebug_Grid Debug_Other_Reset();

// The dates of the device's ROOMS row.
struct TDebug_Room_Dates {
  std::optional<TDateTime> CREATED, LAST_CLEANED, LAST_SERVICE;
};
// "Created", "Καθαρίστηκε" and "Συντηρήθηκε": a date that is null or 0, or no row at all,
// shows "  /  /".
void Debug_Other_Dates(const std::optional<TDebug_Room_Dates>& dates, TDebug_Grid& grid);

// What a new packet rewrites of the Other grid, copied from the record.
struct TDebug_Other_Facts {
  QString FIRMWARE;
  uint32_t IP = 0;
  uint32_t MAC_LOW = 0, MAC_HIGH = 0;
  QString TEMPERATURE_TEXT;
  TDateTime LAST_CLEANED = 0, LAST_SERVICE = 0;
  bool STAFF_LEFT = false, STAFF_WAIT = false;
  uint32_t STAFF_TICK = 0;
  bool CUSTOMER_LEFT = false, CUSTOMER_WAIT = false;
  uint32_t CUSTOMER_TICK = 0;
  bool BALCONY_WATCH = false;
  uint32_t BALCONY_TICK = 0;
};
TDebug_Other_Facts Debug_Other_Facts_Of(const TRoom& room);
// The packet's values at the tick `now`: version, temperature, IP, MAC, the cleaned and
// serviced dates when not 0, the presence flags and timers (blank when not set).
void Debug_Other_Packet(const TDebug_Other_Facts& facts, uint32_t now, TDebug_Grid& grid);
// Seconds of milliseconds in the format "#0.0;;0".
QString Debug_Seconds_Text(uint32_t milliseconds);

// "Last TCP Ans" and "Last IO Ans": "p=nil" without a record, "thread=nil" without a
// connection, else the milliseconds since the tick; each followed by " ms".
QString Debug_Answer_Time(bool has_record, bool has_thread, uint32_t since_tick, uint32_t now);

// The IO grid's labels, its values blank (until the first report of the outputs).
TDebug_Grid Debug_IO_Labels();
// The IO grid of one output: its rule (kind, state, times, limits) and its run state;
// device_kind is the record's XPORT_TYPE.
TDebug_Grid Debug_IO_Grid(const TIO_Channel& io, const TIO_Run& run, int device_kind, uint32_t now);

// ===== the window's state and messages

struct TDebug_Pkt_View {
  QString Caption;
  std::array<QString, Debug_Packet_Lines> Lines{};  // newest first
  TDebug_Z_Grids Z = Debug_Z_Labels();
  TDebug_Grid Other = Debug_Other_Reset();
  TDebug_Grid IO = Debug_IO_Labels();
  QString Magic_Label;   // Label6
  QString Last_Z1_Label, Last_Z2_Label;
  bool Paused = false;
};

// The output the IO grid shows: output 3, the one the room grid's first output column
// shows.
constexpr int Debug_IO_Output = 3;

// The handle of the shown window (No_Window while none is shown) and the DB_AA it shows;
// any thread reads them.
extern std::atomic<WindowHandle> Debug_Pkt_Window_Handle;
extern std::atomic<int32_t> Debug_Pkt_Shown_AA;
extern std::atomic<bool> Debug_Pkt_Paused;
// The shown device's DB_AA while the window is shown, else 0.
int32_t Get_Debug_Pkt_Room_AA();

class TDebug_Pkt_Logic : public QObject, public MessageReceiver {
 public:
  explicit TDebug_Pkt_Logic(QObject* parent = nullptr);
  ~TDebug_Pkt_Logic() override;

  // The view changed: the window shows it again.
  std::function<void()> View_Changed;
  // The tick of the last answer of the room's module on the I/O port; none unknown.
  std::function<std::optional<uint32_t>(const TRoom* room)> Last_IO_Tick;
  // The dates of the device's ROOMS row (default: the data module's).
  std::function<std::optional<TDebug_Room_Dates>(int32_t aa)> Read_Dates;

  // Re-targets the window on the device (its caption, its Other grid's dates, its live
  // record and room state); the packet history stays.
  void Show(int32_t aa, const QString& name);
  // The window is shown (its handle published) or closed (withdrawn).
  void Shown();
  void Closed();

  // Pause_Btn.
  void Set_Paused(bool paused);
  // Stop_Service_Btn: the device's connection stops its service requests (command 114,
  // parameter 0; its reports of NEED_SERVICE are ignored for 2000 ms). Nothing without a
  // record or a connection.
  void Stop_Service();

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
  // Shows a copy of the packet as the room's newest (what 1634 does with the packet its
  // connection thread handled last).
  void Show_Packet(const TRoom& room, const TBase_Packeto& packet);

  const TDebug_Pkt_View& View() const { return view_; }
  int32_t Shown_AA() const { return aa_; }
  // The live record of the shown device (looked up by its DB_AA), or none.
  TRoom* Record() const;
  bool First_Packet() const { return first_packet_; }

 private:
  void New_Packet(TRoom* room);
  void Refresh_Room_State();
  void Refresh_IO_Grid(TRoom* room);
  void Answer_Time(int col, intptr_t tick, bool io);
  void Changed();

  TDebug_Pkt_View view_;
  int32_t aa_ = 0;
  TPacketo packet_;
  TDebug_Packet_Bytes previous_{};
  bool first_packet_ = true;
};

}  // namespace zento
