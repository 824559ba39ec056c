#pragma once
// The pictures of the key card windows, drawn here: the card itself (its corners in the
// card's transparent colour, which the popup cuts out of its window), the person
// pictures of the 24 x 24 list, the list picture of the 18 x 18 list, the facility icons
// of the 25-pixel strip (the indexes are the ones the key card's view names), and the
// encoder setup's transport and clear buttons.

#include <QColor>
#include <QImage>

namespace zento::keycards {

// The colour the card picture leaves outside its outline.
inline const QColor Key_Card_Transparent_Colour{0xFF, 0x00, 0xAE};

// The card, 320 x 200.
QImage Key_Card_Picture();

// Person pictures (24 x 24): 1 guest, 2 cleaner, 3 maintainer, 4 master, 21 access or
// shop key, 28 network access, 32 supervisor. A null image for another index.
QImage Person_Picture(int index);

// The 18 x 18 list: 4 the arrival list. A null image for another index.
QImage Small_List_Picture(int index);

// Facility icons (24 x 25 on a transparent ground): 0 parking, 5 breakfast, 6 lunch,
// 7 dinner, 8 air condition, 9 main door. A null image for another index.
QImage Facility_Picture(int index);

// The encoder setup's transport buttons (24 x 24): the local HID encoder, the local USB
// encoder, a network encoder; grey when not the row's transport.
enum class TEncoder_Transport_Picture { Hid, Usb, Network };
QImage Transport_Picture(TEncoder_Transport_Picture kind, bool active);
// The clear button (16 x 16).
QImage Clear_Device_Picture();

}  // namespace zento::keycards
