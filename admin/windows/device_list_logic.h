#pragma once
// The device list of the key-code and upgrade pages over plain values: which records it
// holds, the text of a line and the count label.

#include <QString>

#include <cstdint>

namespace zento {

struct TDevice_Line_Facts {
  int Kind = 0;               // XPORT_TYPE: 0 a room
  QString Title;
  QString Customer_Name;      // a device's own name
  QString Kind_Name;          // the kind's name
  QString Firmware;           // "" none, "???" unknown
  QString Module_Firmware;
  bool Has_Thread = false;
  bool Silent = false;
  bool Xport = false;         // reached through an XPort module (else a NetPort)
};

// Not virtual, and neither "no kind" (-1) nor a card encoder (1).
bool Device_Listed(int kind, bool is_virtual);
QString Device_List_Line(const TDevice_Line_Facts& facts);
// "to" (Greek "Σε") + " " + checked + " / " + total.
QString Selected_Count_Text(int language, int checked, int total);

}  // namespace zento
