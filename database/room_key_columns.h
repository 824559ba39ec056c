#pragma once
// The names of a key slot's columns in ROOMS, slot n = 1..7: KEYn (the key id),
// KEYn_LOCAL, PKGn_LOCAL, FACn (the access flags) and the five words Kn_D1D4 ..
// Kn_D17D20 of the slot's key package (core/keys/key_content.h). The other tables that
// keep a key content name its words with the same endings after a prefix of their own
// (ARRIVAL_CUSTS: BYTES_KEYn_D1D4 ...).

#include <QString>
#include <QStringList>

namespace zento {

// "<prefix>_D1D4", "<prefix>_D5D8", "<prefix>_D9D12", "<prefix>_D13D16", "<prefix>_D17D20":
// the words of a key content in the order of its bytes.
QStringList Key_Word_Columns(const QString& prefix);

QString Slot_Key_Column(int n);            // KEYn
QString Slot_Key_Local_Column(int n);      // KEYn_LOCAL
QString Slot_Package_Local_Column(int n);  // PKGn_LOCAL
QString Slot_Flags_Column(int n);          // FACn
QStringList Slot_Package_Columns(int n);   // Kn_D1D4 .. Kn_D17D20

}  // namespace zento
