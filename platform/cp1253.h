#pragma once
// Windows-1253 (Greek) 8-bit text, the one codec for every wire and file boundary that
// carries 8-bit text. Inside, text is QString.
//
// The bytes the code page leaves undefined (0x81, 0x88, 0x8A, 0x8C..0x90, 0x98, 0x9A,
// 0x9C..0x9F, 0xAA, 0xD2, 0xFF) decode to the private code points U+F700 + byte and
// encode back to the same byte, so 8-bit data passes through unchanged. A character the
// code page cannot hold encodes as '?'.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zento {

// `fits`, when given, is set to whether every character had a byte of its own.
QByteArray Cp1253_Encode(QStringView text, bool* fits = nullptr);
QString Cp1253_Decode(QByteArrayView bytes);
bool Cp1253_Fits(QStringView text);

}  // namespace zento
