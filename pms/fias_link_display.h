#pragma once
// What the main window shows of the PMS link, as logic: the socket state label of
// message 1655 with its hint, the PMS icon's picture and blink, and the icon hint with
// the address and the PMS business date. The widgets put these on screen.

#include <QString>

#include "core/services/pms_interfaces.h"
#include "platform/date_time.h"

namespace zento {

// The PMS address a.b.c.d of FIAS_IP1..4.
QString Fias_Address_Text();

// The socket states as posted with 1655: 0 Invalid, 1 Opened, 2 Bound, 3 Connecting,
// 4 SocksConnected, 5 Connected, 6 Accepting, 7 Listening, 8 Closed, 9 DnsLookup.
constexpr int Fias_Socket_Connected = 5;
// The code of a QAbstractSocket::SocketState.
int Fias_Socket_State_Code(int qt_state);
QString Fias_Socket_State_Name(int code);

// Fias_Client_Label after 1655: "Fias Client: <b>" + blue (connected) or red + the name.
QString Fias_Client_Label_Text(int new_state);
// Its hint: "TCP a.b.c.d:port ($PPPP)".
QString Fias_Client_Label_Hint();

// The icon hint and the About text of the link (FIAS_Hint_Text).
struct TFias_Hint {
  QString Text;        // what the About window shows
  QString Image_Hint;  // the icon's hint
};
TFias_Hint FIAS_Hint_Text();

// The PMS icon: shown exactly while PROT_SYNC is on; a blink shows the active picture
// for n ticks, then the picture of the link's state.
class TFias_Icon {
 public:
  // Update_FIAS_Icon: visible by PROT_SYNC; hidden, the blink stops.
  void Update();
  // FIAS_Icon_Blink: n > 0 starts a blink of n ticks; 0 (every tick) counts it down.
  void Blink(int n, bool link_ready);

  bool Visible() const { return visible_; }
  TPms_Picture Picture() const { return picture_; }
  int Counter() const { return counter_; }

 private:
  bool visible_ = false;
  int counter_ = 0;
  TPms_Picture picture_ = TPms_Picture::None;
};

}  // namespace zento
