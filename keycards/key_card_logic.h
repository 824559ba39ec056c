#pragma once
// What the key card popup shows for a card (written for the PMS or read on an encoder),
// where the two popups stand on the screen, the card's slide, and the digits it types,
// for every program of the installation; what a card says is each program's fill
// (the main station's: keycards/key_card_fill.h). No widgets: the popup windows build on
// this.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/date_time.h"

namespace zento {
class TPacketo;
}

namespace zento::keycards {

constexpr int Key_Card_Width = 320, Key_Card_Height = 200;
constexpr int Next_Key_Width = 320, Next_Key_Height = 81;

// "Prepare the next key" in the language (0 English, 1 Greek, 2 German), a line break and
// "i / n".
QString Next_Key_Text(int language, int i, int n);

// The next-key popup: bottom-right of the work area, right above the key card when that
// exists.
QPoint Next_Key_Place(const QRect& work_area, bool key_card_exists);

// The key card's slide: it starts just below the work area and rises 40 pixels every
// 50 ms tick to its place, stands 100 ticks (5 s) and is hidden.
struct TKey_Card_Slide {
  int left = 0;
  int top = 0;
  int target_top = 0;
  int tag = 0;        // 0 rising, above 0 standing (ticks left)
  bool running = false;
  // A card is shown (again): the slide starts over, the card's right edge at the work
  // area's.
  void Start(const QRect& work_area, int card_width = Key_Card_Width);
  // One tick; true when the card has just come to a stand (the next-key popup may follow).
  bool Tick();
  bool Hidden() const { return !running; }
};

// An arrival-list entry holding a key id.
struct TArrival_Card {
  QString name;
  int slot = 0;             // the KEYn holding the key
  TDateTime arrival = 0;    // HMERA_IN, 0 none
  int32_t room_aa = 0;
};
using TArrival_Lookup = std::function<std::optional<TArrival_Card>(uint32_t key_id)>;

struct TKey_Card_View {
  QString key_id_text;      // Label2
  bool key_id_shown = false;  // Label2 is shown (the debug log is on)
  QString room_label;
  QString surname;
  QString name;
  QString key_label;
  bool key_label_gray = false;  // only the slot's pending package holds the key
  bool emergency = false;       // the key label is the emergency key's text
  int key_label_points = 15;    // the key label's font size
  QStringList bottom_lines;
  int person_image = -1;
  int staff_kind_image = -1;    // -1 hidden
  bool valid = false;
  QString typed;                // the room or staff number typed into our window
  QList<int> facility_icons;    // in the strip's order
  QStringList access_names;
};

// What a program's key card popup shows for a card in the language (the main station's
// Fill_Card of keycards/key_card_fill.h, the workstation's over its model).
using TKey_Card_Fill = std::function<TKey_Card_View(const TPacketo& card, int language)>;

// The digits of the text, in order (what typing the room number sends).
QString Injected_Digits(const QString& text);

// "Layouts.ini" [ROOMS] INJECT: a card shown in the key card popup types its room or
// staff number into our own program's focused widget. The main station reads it at
// start, the encoder setup changes it. On until then.
extern bool Key_Card_Inject;
void Reset_Key_Card_Inject();

}  // namespace zento::keycards
