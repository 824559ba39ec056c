#pragma once
// TPms_Status: what the main window shows of its links to the PMS and the workstations:
// the PMS icon FIAS_Img in the status bar (shown exactly while PROT_SYNC is on, its
// picture and hint as the PMS link says; the main window keeps it Icon_Width wide just
// left of Unlocked_Image, so that its left edge is 30 pixels left of the login picture's),
// and in the debug panel Fias_Client_Label with the link's socket state (message 1655)
// and the server-state label tcp_DM_State_Label with the workstation server's listening
// state (message 1614). The main window has it refreshed whenever the PMS link says that
// what it shows may have changed (a record, a socket state, a tick's count-down).

#include <QString>

#include "core/services/pms_interfaces.h"

class QLabel;

namespace zento {

class TDebug_Panel;

class TPms_Status {
 public:
  static constexpr int Icon_Width = 30;

  TPms_Status(QLabel* fias_img, TDebug_Panel* panel);

  // The icon and the socket label as the PMS link shows them now.
  void Refresh();
  // Message 1614: the server-state label's text ("Terminals: ...").
  void Show_Server_State(const QString& markup);

  // The picture on the icon now (None while hidden or before the first refresh).
  TPms_Picture Shown_Picture() const;

  // The debug panel's state labels of the two links.
  static constexpr int Server_State_Label = 3;  // tcp_DM_State_Label
  static constexpr int Fias_Client_Label = 4;

 private:
  QLabel* fias_img_;
  TDebug_Panel* panel_;
  TPms_Picture shown_ = TPms_Picture::None;
  QString client_label_;
  QString client_label_hint_;
};

}  // namespace zento
