#pragma once
// The parts of a key card's summary that every program's key wizards show alike: the
// summary's fields, the access line of the names (comma-separated, one line break before
// the name that would take it past 40 characters), the facility pictures in the strip's
// order, the access names of a card, and the debug rows of its bytes with the hotel code
// and a programming card's secret bytes masked. Who owns a key is each program's own
// look-up (the main station's: keycards/key_summaries.h). No widgets.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace zento {
class TPacketo;
}  // namespace zento

namespace zento::keycards {

struct TKey_Summary {
  QString markup;              // appended to Label1
  int person_image = -1;       // Person_Img (IMG_24); -1 hidden
  int staff_kind_image = -1;   // Staff_Kind_Img (read summary); -1 hidden
  QList<int> facility_icons;   // Paroxes_Img (IMG_25), in the strip's order; empty hidden
  QString access_line;         // Prosbasi_Label; empty hidden
  bool clone_marker_shown = false;  // Image_Key_Clone beside Person_Img
  int clone_marker = -1;       // the marker drawn (IMG_23x15); -1 the one drawn before stays
  QString key_id_text;         // Label5 (read summary); empty leaves it
  bool valid = true;           // read summary: the key is this installation's
};

// The debug rows "ROW 1".."ROW 5" of the key bytes; the read summary closes row 2's red
// key byte with blue.
QString Key_Debug_Rows(const TPacketo& card, bool read_summary);

// The access line of the names: joined by "," with one line break before the comma
// (written summary) or after it (read summary).
constexpr int Access_Line_Width = 40;
QString Written_Access_Line(const QStringList& first, const QStringList& second);
QString Read_Access_Line(const QStringList& first, const QStringList& second);

// The facility strip: D20's bit and its picture (IMG_25), left to right: main door,
// parking, air condition, breakfast, lunch, dinner.
struct TFacility_Strip_Item {
  int bit;
  int picture;
};
constexpr std::array<TFacility_Strip_Item, 6> Facility_Strip{{{5, 9}, {1, 0}, {0, 8}, {2, 5}, {3, 6}, {4, 7}}};
// The facility pictures of D20 bits 0..5, in the strip's order.
QList<int> Key_Facility_Icons(const TPacketo& card);

// The access names of a card: access devices 1 and 2 (D20 bits 6, 7), then access devices
// 3 and 4, the shop device and the automation access word given (D19 bits 0..3).
// area_names: S_Names ([1..5] the areas and the shop).
struct TKey_Access_Names {
  QStringList first;
  QStringList second;
  QStringList All() const { return first + second; }
};
TKey_Access_Names Key_Access_Names(const TPacketo& card, const QString& automation_word,
                                   const std::array<QString, 6>& area_names);

}  // namespace zento::keycards
