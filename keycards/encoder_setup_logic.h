#pragma once
// What the reception's encoder setup decides: the row shown for encoder A or B, the
// transport choices, the checks of the IDs before a save, whether the rows differ from
// the writers, and the default facilities. No widgets.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace zento::keycards {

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

// A local transport chosen for one row (index 0 A, 1 B): the other row, when it is local
// with the same transport, becomes none.
void Choose_Local(std::array<TEncoder_Row, 2>& rows, int index, bool hid);

// The first failing check of the IDs (A and B, the workstations' encoder IDs), or an
// empty text when all pass.
QString Validate_Ids(const std::array<TEncoder_Row, 2>& rows, const QList<int32_t>& terminal_ids);

// The rows to store in QUARLEN (the configured ones, A first).
QList<TEncoder_Row> Quarlen_Rows(const std::array<TEncoder_Row, 2>& rows);

// The default access mask of the checked facility items (item i is bit i, 0..11).
int32_t Default_Facilities_Mask(const std::array<bool, 12>& checked);
// The facility items' texts in the language.
QStringList Facility_Items(int language);

}  // namespace zento::keycards
