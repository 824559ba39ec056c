/*
 * Decodes a device's status packets, record state and output state into text grids and keeps them
 * as the view of the debug window. Free functions do the formatting from plain values, and
 * TDebug_Pkt_Logic holds the target AA, the last packet and the view between messages. Messages
 * arrive in handleMessage, are matched against the target AA, update part of the view and end in
 * Changed, which calls the window's hook. Three atomics publish the window handle, the target AA
 * and the pause state outside the object. Show sets the target, Shown publishes the handle, and
 * Closed must withdraw it before the handle is released.
 */
#include "roomwindows/form_debug_pkt_logic.h"

#include <QDateTime>

#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/routines/date_routines.h"
#include "core/routines/text_routines.h"
#include "core/services/device_link.h"
#include "database/data_module.h"
#include "devicelink/connection/client_thread.h"
#include "platform/message_ids.h"

namespace zento {

// These three are atomic so that code on another thread can read them without a lock.
std::atomic<WindowHandle> Debug_Pkt_Window_Handle{No_Window};
std::atomic<int32_t> Debug_Pkt_Shown_AA{0};
std::atomic<bool> Debug_Pkt_Paused{false};

int32_t Get_Debug_Pkt_Room_AA() {
  // The handle decides: Closed leaves the shown AA in place, so without this test a closed window
  // would still report its last device.
  return Debug_Pkt_Window_Handle.load() != No_Window ? Debug_Pkt_Shown_AA.load() : 0;
}

namespace {

const QString Debug_Yes = QStringLiteral("ΝΑΙ");
// Some cells of the Other grid have always said it in Latin letters.
const QString Debug_Latin_Yes = QStringLiteral("NAI");
// The empty date mask shown where a date is missing or zero.
const QString Debug_No_Date = QStringLiteral("  /  /");

// Pads to two digits, so 10 becomes 0A and the columns of a packet line stay aligned.
QString Debug_Hex2(uint8_t byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper(); }

QString Debug_Date_Text(TDateTime value, bool with_time) {
  const QDateTime at = To_QDateTime(value);
  return at.toString(with_time ? QStringLiteral("dd/MM/yyyy hh:mm") : QStringLiteral("dd/MM/yyyy"));
}

// Row r (1..8) of a grid stands for bit 8 - r of its byte.
constexpr int Row_Of_Bit(int bit) { return 8 - bit; }

// The rows 3..8 of a reader grid and the key kind each shows (kind 8 is row 1).
struct TReader_Row {
  int Row;
  int Kind;
  uint8_t Staff_Kind;  // a recognised staff network key of that staff kind shows "ΝΑΙ - net"
};
// A staff kind of 0 means the row has no network variant. Just rows 4 and 5 carry one: key kind 5
// goes with staff kind 1, key kind 4 with staff kind 2.
constexpr TReader_Row Reader_Rows[] = {{3, 6, 0}, {4, 5, 1}, {5, 4, 2}, {6, 1, 0}, {7, 2, 0}, {8, 3, 0}};

// Fills rows 3 to 8 for one reader. The magic_here flag says whether the packet's magic number
// belongs to this reader, so the number is written to one of the two grids for a given packet.
void Fill_Reader(TPacketo& packet, bool internal, bool magic_here, TDebug_Z_Grid& grid) {
  for (const TReader_Row& r : Reader_Rows) {
    // The key test must come before the staff kind is read, since it is the test that decodes the
    // reader.
    const bool set = internal ? packet.Z1_Key_Is(r.Kind) : packet.Z2_Key_Is(r.Kind);
    // Decoding happened with the test: the staff kind is known now.
    const uint8_t staff = internal ? packet.Z1_Staff_Kind : packet.Z2_Staff_Kind;
    if (!set) {
      grid.At(1, r.Row).clear();
      grid.At(2, r.Row).clear();
    } else {
      // A set row 4 with staff kind 1 reads as a network key; with another staff kind it gets the
      // plain yes.
      grid.At(1, r.Row) = r.Staff_Kind != 0 && staff == r.Staff_Kind ? QStringLiteral("ΝΑΙ - net") : Debug_Yes;
      if (magic_here) grid.At(2, r.Row) = QString::number(packet.Get_Magic_Number());
    }
    // Only the internal reader has event discs, drawn in the label column.
    if (internal) grid.Icon[static_cast<std::size_t>(r.Row)][0] = set;
  }
}

}  // namespace

// ===== packet lines

TDebug_Packet_Bytes Debug_Packet_Bytes_Of(const TBase_Packeto& packet) {
  TDebug_Packet_Bytes bytes{};
  // Packet bytes are numbered from 1 and the array from 0, so byte 1 lands in element 0.
  for (int i = 0; i < static_cast<int>(bytes.size()); ++i) bytes[static_cast<std::size_t>(i)] = packet.Get_Byte(i + 1);
  return bytes;
}

// Builds 2 + 20 + 4 + 3 = 29 names in the byte order of a packet line. The longest, such as D20,
// has three characters, so padding to four leaves a gap after each.
QString Debug_Packet_Header() {
  QStringList names{QStringLiteral("Χ"), QStringLiteral("Υ")};
  for (int d = 1; d <= 20; ++d) names << QStringLiteral("D%1").arg(d);
  for (int z = 1; z <= 4; ++z) names << QStringLiteral("Z%1").arg(z);
  names << QStringLiteral("T1") << QStringLiteral("T2") << QStringLiteral("W");
  // Each name over its byte: a line gives every byte four characters.
  QString header;
  for (const QString& name : names) header += name.leftJustified(4);
  return header;
}

// With no previous packet nothing is marked; otherwise each byte that differs from the one at the
// same position is set in bold blue.
QString Debug_Packet_Line(const TDebug_Packet_Bytes& bytes, const TDebug_Packet_Bytes* previous) {
  QString line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const QString hex = Debug_Hex2(bytes[i]);
    // The colour is put back to black by a second tag, so the next unchanged byte is not drawn in
    // blue.
    if (previous && (*previous)[i] != bytes[i])
      line += QStringLiteral("<b>") + Font_Color_Tag(QStringLiteral("clBlue")) + hex +
              Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral("</b>");
    else
      line += hex;
    // Two hex digits and two blanks make the four characters that the header reserves for each
    // byte.
    line += QStringLiteral("  ");
  }
  return line;
}

// ===== the decoded grids

TDebug_Room_State Debug_Room_State_Of(const TRoom& room) {
  // One snapshot supplies all the flags, so they are not read one by one from a record that may
  // change in between.
  const TRoomLive live = room.Live_Snapshot();
  TDebug_Room_State state;
  state.BALCONY_OPEN = live.BALCONY_OPEN;
  state.FIRE_ALARM = live.FIRE_ALARM;
  state.RADAR_ALARM = live.RADAR_ALARM;
  state.DOOR_LEFT_OPEN = live.DOOR_LEFT_OPEN;
  state.BATH_ALARM = live.BATH_ALARM;
  state.MINIBAR_ALARM = live.MINIBAR_ALARM;
  state.OUT_OF_ORDER = live.OUT_OF_ORDER;
  state.NEED_SERVICE = live.NEED_SERVICE;
  return state;
}

// Writes the titles and the label column only; the value columns stay empty until a packet or a
// room state fills them. Labels run from bit 7 in row 1 down to bit 0 in row 8.
TDebug_Z_Grids Debug_Z_Labels() {
  TDebug_Z_Grids grids;
  const auto label = [](TDebug_Z_Grid& grid, const char* title, const std::array<const char*, 8>& rows) {
    grid.At(0, 0) = QString::fromUtf8(title);
    grid.At(1, 0) = QStringLiteral("hardware");
    grid.At(2, 0) = QStringLiteral("software");
    for (int r = 1; r <= 8; ++r) grid.At(0, r) = QString::fromUtf8(rows[static_cast<std::size_t>(r - 1)]);
  };
  label(grids.Z1, "Z1 - internal",
        {"7 (128): τοπικός προγραμματισμός", "6 ( 64): ?????", "5 ( 32): master", "4 ( 16): καθαρίστρια",
         "3 (  8): συντηρητής", "2 (  4): user 1", "1 (  2): user 2", "0 (  1): user 3"});
  label(grids.Z2, "Z2 - external",
        {"7 (128): Ένδειξη κωδ. κλειδιού", "6 ( 64): μπαλκονόπορτα", "5 ( 32): master", "4 ( 16): καθαρίστρια",
         "3 (  8): συντηρητής", "2 (  4): user 1", "1 (  2): user 2", "0 (  1): user 3"});
  label(grids.Z3, "Z3",
        {"7 (128): ?????", "6 ( 64): δωμάτιο εκτός λειτουργίας", "5 ( 32): αίτηση συντήρησης", "4 ( 16): mini bar",
         "3 (  8): κουδούνι μπάνιου", "2 (  4): διακοπή ρεύματος", "1 (  2): παραβίαση πόρτας ή radar",
         "0 (  1): πυρανίχνευση"});
  label(grids.Z4, "Z4",
        {"7 (128): DND from cleaner", "6 ( 64): ?????", "5 ( 32): Make my Room", "4 ( 16): AMEA input",
         "3 (  8): LED do not disturb", "2 (  4): relay πόρτας", "1 (  2): relay air condition",
         "0 (  1): relay φώτα"});
  return grids;
}

// Fills the hardware column from the packet itself, while Debug_Z_Room_State fills the software
// column from the room record. The packet is not const because the key tests store decode results
// in it.
void Debug_Z_Hardware(TPacketo& packet, TDebug_Z_Grids& grids) {
  const uint8_t z2 = packet.Get_Byte(Pos_Z2);
  // The key-code indication (Z2 bit 7): the magic number belongs to the internal reader's
  // key when it is set, to the external reader's otherwise.
  const bool indication = (z2 & 0x80) != 0;
  TDebug_Z_Grid& z1_grid = grids.Z1;
  // Key kind 8 is tested here because row 1 lies outside the rows that Fill_Reader handles.
  z1_grid.At(1, 1) = packet.Z1_Key_Is(8) ? Debug_Yes : QString();
  z1_grid.Icon[1][0] = false;
  Fill_Reader(packet, true, indication, z1_grid);

  TDebug_Z_Grid& z2_grid = grids.Z2;
  // The first word names the reader the magic number belongs to. The ink then tells whether that
  // reader's byte could be decoded: blue for internal, red for external, black when it could not.
  if (indication) {
    z2_grid.At(1, 1) = QStringLiteral("internal ") + Debug_Hex2(z2);
    z2_grid.Row1_Ink = packet.Decode_Z1() ? TDebug_Ink::Blue : TDebug_Ink::Black;
  } else {
    z2_grid.At(1, 1) = QStringLiteral("external ") + Debug_Hex2(z2);
    z2_grid.Row1_Ink = packet.Decode_Z2() ? TDebug_Ink::Red : TDebug_Ink::Black;
  }
  z2_grid.At(1, 2) = (z2 & 0x40) != 0 ? QStringLiteral("ανοιχτή") : QString();
  Fill_Reader(packet, false, !indication, z2_grid);

  // Z3: inputs 1..7 on rows 8..2.
  TDebug_Z_Grid& z3_grid = grids.Z3;
  // Input 1 is bit 0 and goes to row 8; input 7 is bit 6 and goes to row 2. Row 1, bit 7, has no
  // input and is left alone.
  for (int input = 1; input <= 7; ++input) z3_grid.At(1, Row_Of_Bit(input - 1)) = packet.Z3_Bit(input) ? Debug_Yes : QString();
  // Icon is indexed by row and then column, the reverse of At(col, row): this is row 7 in the
  // hardware column.
  z3_grid.Icon[7][1] = packet.Z3_Bit(Z3_DOOR);

  // Z4: outputs 1..6 on rows 8..3 and output 8 on row 1.
  TDebug_Z_Grid& z4_grid = grids.Z4;
  // Output 7 would be bit 6 in row 2, whose label is only question marks, so it is left out.
  for (int output : {1, 2, 3, 4, 5, 6, 8}) {
    const int row = Row_Of_Bit(output - 1);
    z4_grid.At(1, row) = packet.Z4_Bit(output) ? Debug_Yes : QString();
    // Rows 5 to 8 are outputs 4 down to 1; only these get a disc.
    if (row >= 5) z4_grid.Icon[static_cast<std::size_t>(row)][0] = packet.Z4_Bit(output);
  }
}

// A value outside 0..3 is shown as its bare number, so an unexpected state stays visible.
QString Debug_Need_Service_Text(uint8_t value) {
  switch (value) {
    case 0: return QStringLiteral("0");
    case 1: return QStringLiteral("1 - need service");
    case 2: return QStringLiteral("2 - set clean");
    case 3: return QStringLiteral("3 - checked clean");
    default: return QString::number(value);
  }
}

// Fills the software column from the room record. With no state it clears these cells and the
// disc, so nothing of an earlier record remains.
void Debug_Z_Room_State(const TDebug_Room_State* state, TDebug_Z_Grids& grids) {
  const auto yes = [](bool on) { return on ? Debug_Yes : QString(); };
  TDebug_Z_Grid& z3 = grids.Z3;
  if (!state) {
    for (int row = 1; row <= 8; ++row) z3.At(2, row).clear();
    grids.Z2.At(2, 2).clear();
    z3.Icon[7][0] = false;
    return;
  }
  z3.At(2, 8) = yes(state->FIRE_ALARM);
  z3.At(2, 7) = yes(state->RADAR_ALARM);
  z3.At(2, 5) = yes(state->BATH_ALARM);
  z3.At(2, 4) = yes(state->MINIBAR_ALARM);
  // This row shows a value instead of a yes, and 0 is printed as well, so it is not blank while a
  // record exists.
  z3.At(2, 3) = Debug_Need_Service_Text(state->NEED_SERVICE);
  z3.At(2, 2) = yes(state->OUT_OF_ORDER);
  // The one disc covers both the radar alarm and a door left open, while the text in this row
  // follows the radar alarm alone.
  z3.Icon[7][0] = state->RADAR_ALARM || state->DOOR_LEFT_OPEN;
  grids.Z2.At(2, 2) = yes(state->BALCONY_OPEN);
}

// ===== the Other grid

TDebug_Grid Debug_Other_Reset() {
  // Starts from an empty grid, so values of the device shown before do not survive a change of
  // target.
  TDebug_Grid grid;
  const char* labels[5][4] = {{"Version", "Created", "staff left room", "cust left room"},
                              {"IP", "Καθαρίστηκε", "staff phota off", "cust phota off"},
                              {"MAC", "Συντηρήθηκε", "staff left at", "cust left at"},
                              {"Θερμοκρασία", "", "left at secs", "left at secs"},
                              {"Last TCP Ans", "Last IO Ans", "balk open start", "balk count sec"}};
  for (int row = 0; row < 5; ++row)
    for (int pair = 0; pair < 4; ++pair) grid.At(pair * 2, row) = QString::fromUtf8(labels[row][pair]);
  grid.At(1, 0) = QStringLiteral("???");
  grid.At(1, 1) = QStringLiteral("0.0.0.0");
  grid.At(1, 4) = QStringLiteral("? ms");
  grid.At(5, 3) = QString::number(Staff_Leave_Seconds);
  grid.At(7, 3) = QString::number(Customer_Leave_Seconds);
  return grid;
}

void Debug_Other_Dates(const std::optional<TDebug_Room_Dates>& dates, TDebug_Grid& grid) {
  // Takes a pointer to the wanted member, so a missing row, a missing value and a zero date all
  // end in the same empty mask.
  const auto text = [&dates](const std::optional<TDateTime> TDebug_Room_Dates::*field, bool with_time) {
    if (!dates) return Debug_No_Date;
    const std::optional<TDateTime>& value = (*dates).*field;
    return value && *value != 0 ? Debug_Date_Text(*value, with_time) : Debug_No_Date;
  };
  grid.At(3, 0) = text(&TDebug_Room_Dates::CREATED, false);
  grid.At(3, 1) = text(&TDebug_Room_Dates::LAST_CLEANED, true);
  grid.At(3, 2) = text(&TDebug_Room_Dates::LAST_SERVICE, true);
}

// Gathers what a packet refresh needs into plain values, so Debug_Other_Packet can format them
// without touching the record.
TDebug_Other_Facts Debug_Other_Facts_Of(const TRoom& room) {
  const TRoomLive live = room.Live_Snapshot();
  TDebug_Other_Facts facts;
  facts.FIRMWARE = live.FIRMWARE;
  facts.IP = room.IP();
  facts.MAC_LOW = room.MAC_Low();
  facts.MAC_HIGH = room.MAC_High();
  facts.TEMPERATURE_TEXT = live.TEMPERATURE_TEXT;
  facts.LAST_CLEANED = room.LAST_CLEANED;
  facts.LAST_SERVICE = room.LAST_SERVICE;
  facts.STAFF_LEFT = live.DOOR_WATCH.ARMED;
  facts.STAFF_WAIT = live.DOOR_WATCH.RUNNING;
  // Only the low 32 bits are kept, the width of the tick that Debug_Other_Packet compares it with.
  facts.STAFF_TICK = static_cast<uint32_t>(live.DOOR_WATCH.START_TICK);
  facts.CUSTOMER_LEFT = live.GUEST_DOOR_WATCH.ARMED;
  facts.CUSTOMER_WAIT = live.GUEST_DOOR_WATCH.RUNNING;
  facts.CUSTOMER_TICK = static_cast<uint32_t>(live.GUEST_DOOR_WATCH.START_TICK);
  facts.BALCONY_WATCH = live.BALCONY_WATCH;
  facts.BALCONY_TICK = live.BALCONY_WATCH_TICK;
  return facts;
}

// One decimal is kept, so 1500 gives 1.5 and 40 gives 0.0, while exactly zero is shown as a plain
// 0.
QString Debug_Seconds_Text(uint32_t milliseconds) {
  if (milliseconds == 0) return QStringLiteral("0");
  return QString::number(milliseconds / 1000.0, 'f', 1);
}

void Debug_Other_Packet(const TDebug_Other_Facts& facts, uint32_t now, TDebug_Grid& grid) {
  grid.At(1, 0) = facts.FIRMWARE;
  grid.At(1, 1) = IP_To_Str(facts.IP);
  grid.At(1, 2) = MAC_To_Str(facts.MAC_LOW, facts.MAC_HIGH);
  grid.At(1, 3) = facts.TEMPERATURE_TEXT;
  // A zero date in the record leaves the cell as it is, so the date read from the database when
  // the device was chosen stays visible.
  if (facts.LAST_CLEANED != 0) grid.At(3, 1) = Debug_Date_Text(facts.LAST_CLEANED, true);
  if (facts.LAST_SERVICE != 0) grid.At(3, 2) = Debug_Date_Text(facts.LAST_SERVICE, true);
  // A watch that is not running gives an empty cell, so an old start tick is not taken for a
  // running time.
  const auto since = [now](bool running, uint32_t tick) {
    return running ? Debug_Seconds_Text(Tick_Diff(now, tick)) : QString();
  };
  grid.At(5, 0) = facts.STAFF_LEFT ? Debug_Yes : QString();
  grid.At(5, 1) = facts.STAFF_WAIT ? Debug_Latin_Yes : QString();
  grid.At(5, 2) = since(facts.STAFF_WAIT, facts.STAFF_TICK);
  grid.At(5, 4) = facts.BALCONY_WATCH ? Debug_Latin_Yes : QString();
  grid.At(7, 0) = facts.CUSTOMER_LEFT ? Debug_Yes : QString();
  grid.At(7, 1) = facts.CUSTOMER_WAIT ? Debug_Latin_Yes : QString();
  grid.At(7, 2) = since(facts.CUSTOMER_WAIT, facts.CUSTOMER_TICK);
  grid.At(7, 4) = since(facts.BALCONY_WATCH, facts.BALCONY_TICK);
}

// The missing record is reported before the missing thread, because without a record there is no
// thread to ask. The unit is added in each case, giving p=nil ms for no record.
QString Debug_Answer_Time(bool has_record, bool has_thread, uint32_t since_tick, uint32_t now) {
  QString text;
  if (!has_record) text = QStringLiteral("p=nil");
  else if (!has_thread) text = QStringLiteral("thread=nil");
  else text = QString::number(Tick_Diff(now, since_tick));
  return text + QStringLiteral(" ms");
}

// ===== the IO grid

TDebug_Grid Debug_IO_Labels() {
  TDebug_Grid grid;
  grid.At(0, 0) = QStringLiteral("Kind");
  grid.At(0, 1) = QStringLiteral("IO State");
  grid.At(0, 2) = QStringLiteral("Asterisk");
  grid.At(0, 3) = QStringLiteral("open at");
  grid.At(0, 4) = QStringLiteral("close at");
  grid.At(2, 2) = QStringLiteral("open_seconds");
  grid.At(2, 3) = QStringLiteral("prepay_active");
  grid.At(2, 4) = QStringLiteral("Magnetic_Kind");
  grid.At(4, 0) = QStringLiteral("opened_ms");
  grid.At(4, 1) = QStringLiteral("some_room_in_occupied");
  grid.At(4, 2) = QStringLiteral("timer_effective");
  grid.At(4, 3) = QStringLiteral("key_trigger_secs");
  grid.At(4, 4) = QStringLiteral("open_in_out_state");

  return grid;
}

// Builds the grid anew from the labels, so cells that do not apply to this kind of output stay
// blank. It uses copies of the channel and run state and needs no lock itself.
TDebug_Grid Debug_IO_Grid(const TIO_Channel& io, const TIO_Run& run, int device_kind, uint32_t now) {
  static const char* const kinds[] = {"manual_IO",      "day_trigger_IO", "cust_trigger_IO", "thermostat_IO",
                                      "Prepayment_IO",  "key_trigger_IO", "AMEA_trigger_IO", "magnetic_trap_IO",
                                      "multi_IO",       "ROOM_IO_Trigger_IO"};
  static const char* const magnets[] = {"none", "cust_trigger", "magnetic", "both"};
  static const char* const occupancy[] = {"oc_empty", "oc_customer", "oc_cleaner", "oc_engineer", "oc_master", "oc_other"};
  static const char* const open_states[] = {"closed", "need_open_delayed", "need_open", "need_close"};
  // The tables are indexed by the stored number. One past the end is printed as a number: kind 9
  // gives the last name, kind 10 gives 10.
  const auto named = [](const char* const* names, std::size_t count, unsigned value) {
    return value < count ? QString::fromLatin1(names[value]) : QString::number(value);
  };
  const auto boolean = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
  const auto hhnn = [](TDateTime t) { return To_QTime(t).toString(QStringLiteral("hh:mm")); };

  TDebug_Grid grid = Debug_IO_Labels();
  grid.At(1, 0) = named(kinds, std::size(kinds), io.IO_KIND);
  grid.At(1, 1) = boolean(io.IO_ON);
  grid.At(1, 2) = boolean(io.IO_ASTERISK_FLAG);
  grid.At(1, 3) = hhnn(io.IO_OPEN_AT);
  grid.At(1, 4) = hhnn(io.IO_CLOSE_AT);
  grid.At(3, 2) = QString::number(static_cast<uint16_t>(io.IO_OPEN_MINUTES));
  // Shown in hex with at least two digits, so 10 reads $0A.
  grid.At(3, 3) = QStringLiteral("$") +
                  QStringLiteral("%1").arg(static_cast<uint16_t>(io.IO_PREPAY_ACTIVE), 2, 16, QLatin1Char('0')).toUpper();
  grid.At(3, 4) = named(magnets, std::size(magnets), io.IO_MAG_KIND);
  // The elapsed time is meant for automation devices of whatever kind, and otherwise for kinds 2
  // and 5 to 8. It also needs the output to be on and in the timed state.
  const bool timed_kind = device_kind == XPORT_AUTOMATION || io.IO_KIND == 2 || (io.IO_KIND >= 5 && io.IO_KIND <= 8);
  if (io.IO_ON && run.IO_RUN_STATE == IO_STATE_TIMED && timed_kind) grid.At(5, 0) = QString::number(Tick_Diff(now, run.RUN_TICK));
  grid.At(5, 1) = named(occupancy, std::size(occupancy), run.TRIGGER_KIND);
  // The same field is read in two ways: as a state text on automation devices, and as the rented
  // or empty trigger for kind 1. For other kinds the cell stays blank.
  if (device_kind == XPORT_AUTOMATION) {
    grid.At(5, 2) = Stimul_State_Text(io.IO_TIMER_EFFECTIVE);
  } else if (io.IO_KIND == 1) {
    switch (io.IO_TIMER_EFFECTIVE) {
      case 0: grid.At(5, 2) = QStringLiteral("__"); break;
      case 1: grid.At(5, 2) = QStringLiteral("to rented"); break;
      case 2: grid.At(5, 2) = QStringLiteral("to empty"); break;
      default: grid.At(5, 2) = QStringLiteral("??"); break;
    }
  }
  grid.At(5, 3) = QString::number(static_cast<uint16_t>(io.IO_KEY_DELAY));
  grid.At(5, 4) = named(open_states, std::size(open_states), run.IO_RUN_STATE);
  return grid;
}

// ===== the window's state and messages

TDebug_Pkt_Logic::TDebug_Pkt_Logic(QObject* parent) : QObject(parent), MessageReceiver(this) {
  packet_.Clear();
  // Read_Dates is a replaceable hook. This default gives no dates when the data module is missing
  // or has no row for the AA.
  Read_Dates = [](int32_t aa) -> std::optional<TDebug_Room_Dates> {
    if (!dm1) return std::nullopt;
    const std::optional<TRoom_Dates_Row> row = dm1->Read_Room_Dates(aa);
    if (!row) return std::nullopt;
    return TDebug_Room_Dates{row->CREATED, row->LAST_CLEANED, row->LAST_SERVICE};
  };
}

TDebug_Pkt_Logic::~TDebug_Pkt_Logic() {
  // Closed compares the published handle with this object's own, so it has to run before
  // releaseHandle.
  Closed();
  releaseHandle();
}

// The record is looked up afresh on each use and no pointer is kept, so a record that has gone
// gives null. An AA of 0 means no target.
TRoom* TDebug_Pkt_Logic::Record() const { return aa_ != 0 ? Get_Room_By_AA(aa_) : nullptr; }

void TDebug_Pkt_Logic::Changed() {
  if (View_Changed) View_Changed();
}

void TDebug_Pkt_Logic::Show(int32_t aa, const QString& name) {
  aa_ = aa;
  Debug_Pkt_Shown_AA = aa;
  view_.Caption = QStringLiteral("Debug of room No: ") + name;
  view_.Other = Debug_Other_Reset();
  // The dates go in after the reset, which would otherwise wipe them.
  Debug_Other_Dates(Read_Dates ? Read_Dates(aa) : std::nullopt, view_.Other);
  Refresh_Room_State();
  Changed();
}

void TDebug_Pkt_Logic::Shown() {
  // The AA is stored before the handle. Get_Debug_Pkt_Room_AA tests the handle first, so a reader
  // that sees the window also sees its device.
  Debug_Pkt_Shown_AA = aa_;
  Debug_Pkt_Window_Handle = handle();
}

void TDebug_Pkt_Logic::Closed() {
  // Clears the handle only if it is this object's own, so a repeated call does no harm and another
  // published handle is left standing.
  if (Debug_Pkt_Window_Handle.load() == handle()) Debug_Pkt_Window_Handle = No_Window;
}

void TDebug_Pkt_Logic::Set_Paused(bool paused) {
  // The view copy drives the button and the checks in handleMessage; the atomic makes the same
  // state readable from outside.
  view_.Paused = paused;
  Debug_Pkt_Paused = paused;
  Changed();
}

void TDebug_Pkt_Logic::Stop_Service() {
  TRoom* room = Record();
  // Without a record, a connection thread or a link service the click does nothing.
  if (!room || !room->THREAD) return;
  if (TDeviceLinkService* link = Device_Link()) link->Send_Stop_Need_Service(room);
}

void TDebug_Pkt_Logic::Refresh_Room_State() {
  TRoom* room = Record();
  if (room) {
    const TDebug_Room_State state = Debug_Room_State_Of(*room);
    Debug_Z_Room_State(&state, view_.Z);
  } else {
    Debug_Z_Room_State(nullptr, view_.Z);
  }
}

// Dereferences both the room and its thread, so the caller must have checked them, as
// handleMessage does.
void TDebug_Pkt_Logic::New_Packet(TRoom* room) { Show_Packet(*room, room->THREAD->Pckt()); }

void TDebug_Pkt_Logic::Show_Packet(const TRoom& room, const TBase_Packeto& packet) {
  // Works on its own copy, because decoding writes into the packet and the caller's is const.
  packet.AssignTo(packet_);
  view_.Magic_Label = QString::number(packet_.Get_Magic_Number());
  const TRoomLive live = room.Live_Snapshot();
  view_.Last_Z1_Label = Debug_Hex2(live.LAST_Z[0]);
  view_.Last_Z2_Label = Debug_Hex2(live.LAST_Z[1]);
  const TDebug_Packet_Bytes bytes = Debug_Packet_Bytes_Of(packet_);
  // Moves from the bottom up, so each line is copied before it is overwritten and the oldest drops
  // out. The first packet has no earlier line to move.
  if (!first_packet_)
    for (int i = Debug_Packet_Lines - 1; i > 0; --i) view_.Lines[static_cast<std::size_t>(i)] = view_.Lines[static_cast<std::size_t>(i - 1)];
  view_.Lines[0] = Debug_Packet_Line(bytes, first_packet_ ? nullptr : &previous_);
  first_packet_ = false;
  // Stored only after the new line is made; earlier, the packet would be compared with itself and
  // no change would be marked.
  previous_ = bytes;
  Debug_Z_Hardware(packet_, view_.Z);
  Debug_Other_Packet(Debug_Other_Facts_Of(room), Get_Tick_Count(), view_.Other);
  Changed();
}

void TDebug_Pkt_Logic::Refresh_IO_Grid(TRoom* room) {
  TIO_Channel io;
  {
    // The lock is held just for copying the channel; formatting and painting run after it is
    // released.
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    // The output number counts from 1 and the array from 0.
    io = room->IO[Debug_IO_Output - 1];
  }
  const TIO_Run run = room->Live_Snapshot().IO_RUN[Debug_IO_Output - 1];
  view_.IO = Debug_IO_Grid(io, run, room->XPORT_TYPE, Get_Tick_Count());
  Changed();
}

// Writes the answer time into row 4 of the Other grid, in the column the caller gives. A tick of
// -1 means that the message brought none and the last known one is to be looked up.
void TDebug_Pkt_Logic::Answer_Time(int col, intptr_t tick, bool io) {
  TRoom* room = Record();
  const bool has_thread = room && room->THREAD;
  uint32_t since = 0;
  bool known = true;
  if (has_thread) {
    if (tick != -1) {
      since = static_cast<uint32_t>(tick);
    } else if (io) {
      // For the I/O port the last tick comes from a hook that may be unset or have no value; then
      // the cell shows a question mark instead of a time counted from 0.
      const std::optional<uint32_t> last = Last_IO_Tick ? Last_IO_Tick(room) : std::nullopt;
      known = last.has_value();
      since = last.value_or(0);
    } else {
      since = room->THREAD->Last_Data_Tick();
    }
  }
  view_.Other.At(col, 4) = known ? Debug_Answer_Time(room != nullptr, has_thread, since, Get_Tick_Count())
                                 : QStringLiteral("? ms");
  Changed();
}

intptr_t TDebug_Pkt_Logic::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  // Going through uint32_t keeps the low 32 bits, so an AA survives the trip through the wider
  // message parameter.
  const int32_t aa = static_cast<int32_t>(static_cast<uint32_t>(wParam));
  // Drops messages for a device that is no longer the target, such as those still queued when
  // another was chosen.
  if (aa == 0 || aa != aa_) return 0;
  // A pause holds back packets, the IO grid and sounds; room state and answer times are still
  // updated.
  const bool paused = view_.Paused;
  switch (msg) {
    case WM_DEBUG_PACKET: {
      auto* room = reinterpret_cast<TRoom*>(lParam);
      // The room comes as a pointer in the message and is used directly, so the sender must keep
      // the record alive until this returns.
      if (!paused && room && room->AA == aa && room->THREAD) New_Packet(room);
      return 0;
    }
    case WM_DEBUG_ROOM_STATE:
      Refresh_Room_State();
      Changed();
      return 0;
    case WM_DEBUG_IO_GRID: {
      // Posted: the record is looked up by its AA, never taken from the message.
      TRoom* room = Record();
      if (!paused && room && room->THREAD) Refresh_IO_Grid(room);
      return 0;
    }
    case WM_DEBUG_TCP_TIME:
      Answer_Time(1, lParam, false);
      return 0;
    case WM_DEBUG_IO_TIME:
      Answer_Time(3, lParam, true);
      return 0;
    case WM_PLAY_SOUND:
      // On to the main window, to be played here.
      if (!paused) PostMessage(mainWindowHandle(), WM_PLAY_SOUND, static_cast<uintptr_t>(lParam), 1);
      return 0;
    default:
      return 0;
  }
}

}  // namespace zento
