#pragma once
// Unit globals of the packet classes: the 20-byte content of the installation's master
// key and the content of an empty key (the masks of the key kinds a card reader shows
// are in core/frames/status_bits.h, the 20 key bytes' type in core/frames/packet_keys.h).

#include <QByteArray>

#include <array>
#include <cstdint>

#include "core/frames/packet_keys.h"
#include "core/frames/status_bits.h"
#include "core/keys/key_template20.h"

namespace zento {

struct TSettings;

// The content of the installation's programming master key, which the key writer also
// writes on the card: D1 the marker above, D2..D4 the hotel code (HOTEL1..3), D5..D12
// the programming-card pattern (MKEY_PATT), D13..D20 the master code (MASTER1..8).
// Every program of the installation and every master card made for it carry the same
// bytes.
// Connection threads read it while the main thread may rebuild it, so it is read as a
// copy taken under a lock.
KeyContent20 Master_Key_Template();

// The template as the given settings make it (Key_Template20_Of of their parts, key_template20.h).
KeyContent20 Key_Template20_Of(const TSettings& settings);

// Rebuilds the template from the settings: after the settings are loaded and whenever
// the hotel code or the master settings are saved. Main thread.
void Build_Key_Template20();

// The content of an empty key: 20 zero bytes. In a key slot's package it asks the
// controller to erase the slot (an empty text means nothing is pending).
extern const QByteArray Empty_Key_Content;

}  // namespace zento
