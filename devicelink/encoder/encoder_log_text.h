#pragma once
// The hex text of encoder traffic for the debug log, without the card's key content.
//
// Each byte is "%.2X " and the key markers 0xB1..0xB5 are bold, as technicians know the
// dump; but the key bytes D1..D20 (frame positions 3..22) show as "** " except the five
// marker positions D1, D5, D9, D13 and D17 while they hold a marker, and so does the
// checksum (position 29), a sum over those bytes. After a whole frame whose D1 is the key
// marker 0xB1 comes "key id N " (the key's unique number), which tells the cards apart
// without telling their content. Command, parameter, reader, alarm and temperature bytes
// show as they are.

#include <QByteArrayView>
#include <QString>

namespace zento {

// `offset` is the frame position (0..30) of the first byte: 0 for a frame or a queue of
// whole frames, the position reached so far when a frame goes out a byte at a time.
QString Encoder_Log_Hex(QByteArrayView bytes, int offset = 0);

}  // namespace zento
