#pragma once
// The workstation's key card popup: the shared TForm_key_card (keycards/windows/
// form_key_card.h), 319 pixels wide, filled over the workstation's model
// (Ws_Fill_Key_Card). The main window shows it for encoder frames no wizard waits for,
// and the key writer at the end of every key of a station's job.

#include "core/frames/packeto.h"

namespace zento::ws {

constexpr int Ws_Key_Card_Width = 319;

// Makes the popup on first use with the workstation's fill and width; key i of n (0, 0 a
// single card).
void Show_Key_Card_CS(const TPacketo& packet, int i = 0, int n = 0);
// The main window's FormDestroy.
void Free_Key_Card_CS();

}  // namespace zento::ws
