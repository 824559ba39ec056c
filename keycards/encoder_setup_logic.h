#pragma once
// What the reception's encoder setup decides: the row shown for encoder A or B, the
// transport choices, the checks of the IDs before a save, whether the rows differ from
// the writers, the default facilities, its texts, and the save. No widgets.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace zento::keycards {

struct TEncoder_Config;
class Tkey_writer;

struct TEncoder_Row {
  int32_t id = 0;        // the encoder's ID 1..9, 0 none
  int32_t selector = -1; // -1 none, 0 local (USB or HID), above 0 a network encoder's AA
  bool hid = false;
  bool operator==(const TEncoder_Row&) const = default;
};

// The row's label: "** NONE **", "HID Quarlen" / "USB Quarlen", the network encoder as
// its device-kind name and number, or "** NOT FOUND **" for a network encoder that is
// gone (its AA kept). Tag: the selector the row keeps (-1 for none).
struct TEncoder_Row_Label {
  QString html;
  int32_t tag = -1;
  enum Radio { None, Hid, Usb, Network } radio = None;
};
TEncoder_Row_Label Encoder_Row_Label(const TEncoder_Row& row);

// The row as the window shows it (Show_Encoder_Row): an ID of 0 or below becomes 0 with
// no device; the HID flag is the HID radio's, so it is set only for a local HID row; a
// network encoder that is gone keeps its AA. Answers the label.
TEncoder_Row_Label Show_Encoder_Row(TEncoder_Row& row);
// A writer's encoder as a row of the window.
TEncoder_Row Writer_Row(const TEncoder_Config& encoder);

// A local transport chosen for one row (index 0 A, 1 B): the other row, when it is local
// with the same transport, becomes none.
void Choose_Local(std::array<TEncoder_Row, 2>& rows, int index, bool hid);
// The network encoder picked for a row: a device other than the row's selects it; none
// picked (-1), or the same one, leaves the row without a device.
void Choose_Network(TEncoder_Row& row, int32_t picked_aa);

// The first failing check of the IDs (A and B, the workstations' encoder IDs), or an
// empty text when all pass.
QString Validate_Ids(const std::array<TEncoder_Row, 2>& rows, const QList<int32_t>& terminal_ids);

// The rows to store in QUARLEN (the configured ones, A first).
QList<TEncoder_Row> Quarlen_Rows(const std::array<TEncoder_Row, 2>& rows);

// A workstation of the window's table: its address (PC_IP), name and encoder ID.
struct TTerminal_Encoder_Id {
  uint32_t pc_ip = 0;
  QString name;
  int32_t id = 0;
  bool operator==(const TTerminal_Encoder_Id&) const = default;
};
// The live workstations (Terminals_List, under its lock), in their order.
QList<TTerminal_Encoder_Id> Live_Terminal_Ids();
// The address column's text: the dotted address, empty for 0.
QString Terminal_Ip_Text(uint32_t pc_ip);

// The default access mask of the checked facility items (item i is bit i, 0..11).
int32_t Default_Facilities_Mask(const std::array<bool, 12>& checked);
// The facility items' texts in the language.
QStringList Facility_Items(int language);
// Whether item i is checked for a mask.
std::array<bool, 12> Facilities_Of_Mask(int32_t mask);

// The window's texts in the language (0 English, 1 Greek, 2 German).
struct TEncoder_Setup_Texts {
  QString caption;        // "Quarlen devices for FIAS communication"
  QString save, close;
  QStringList inject_items;  // no, yes
  QString inject_label;      // the typing option's question
  QString db_lost, db_lost_caption;
  QString error_caption;     // the ID checks' message box
};
TEncoder_Setup_Texts Encoder_Setup_Texts(int language);

// "Layouts.ini" [ROOMS] INJECT written; a failure is ignored.
void Write_Layouts_Inject(const QString& path, bool on);

// What the window holds when Save is pressed.
struct TEncoder_Setup_Choices {
  std::array<TEncoder_Row, 2> rows;
  QList<TTerminal_Encoder_Id> terminals;
  std::array<bool, 12> facilities{};
  bool inject = false;
};
enum class TEncoder_Setup_Save {
  Saved,
  Database_Lost,    // not connected: nothing saved
  Ids_Refused,      // an ID check failed (the message says which): nothing saved
  Encoders_Failed,  // QUARLEN could not be written: its rows and the writers are as they were
};
// The save: rows that differ from the writers rewrite QUARLEN (in one transaction) and
// then the writers; changed workstation IDs are stored in TERMINALS and the live
// terminals; DEF_PROSBA when its mask changed; INJECT in the live option and in
// "Layouts.ini" of the program folder. message: the refusal's text.
TEncoder_Setup_Save Save_Encoder_Setup(const TEncoder_Setup_Choices& choices, const std::array<Tkey_writer*, 2>& writers,
                                       QString& message);

}  // namespace zento::keycards
