#pragma once
// The summary of a key card that the key wizards show under their page heading: the
// written-key summary of the write-key wizard (owner and room from the wizard's choices)
// and the read-key summary of the read-key wizard (owner looked up in the rooms, their PMS
// guests, the staff and the arrival list; keys that are not this installation's marked
// invalid). Both are markup for the HTML label and the pictures beside it. In debug mode
// they show the key bytes, with the hotel code and a programming card's secret bytes
// masked; the master key is only named. No widgets.

#include <QList>
#include <QString>

#include "keycards/key_card_logic.h"

namespace zento {
class TPacketo;
struct TRoom;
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

// The written-key summary's view of the wizard.
enum class TWrite_Mode { Plain, Customer, Clone };
struct TWritten_Key_Context {
  TWrite_Mode mode = TWrite_Mode::Plain;
  int slot = 0;                 // the given key slot (customer and clone mode)
  const TRoom* room = nullptr;  // the chosen room
  bool clone_check = false;     // CloneKey_Check ticked
};

// The debug rows "ROW 1".."ROW 5" of the key bytes; the read summary closes row 2's red
// key byte with blue.
QString Key_Debug_Rows(const TPacketo& card, bool read_summary);

TKey_Summary Written_Key_Summary(const TPacketo& card, const TWritten_Key_Context& context, int language,
                                 bool debug_mode);
TKey_Summary Read_Key_Summary(const TPacketo& card, int language, bool debug_mode,
                              const TArrival_Lookup& arrival_lookup);

// The access line of the names: joined by "," with one line break before the comma
// (written summary) or after it (read summary).
QString Written_Access_Line(const QStringList& first, const QStringList& second);
QString Read_Access_Line(const QStringList& first, const QStringList& second);

}  // namespace zento::keycards
