#pragma once
// TForm_Select_Terminal: "Host selection" (or "Terminals" without a module row), the list
// of "This Computer" and the workstation terminals with their encoder module, name,
// version, online state and PIN (form_select_terminal_logic.h). In select mode OK
// (double click, Enter) makes the focused row the module row's host; in management mode
// "Delete" removes a terminal without a question. "New PIN" (only on a terminal that
// introduced its client MAC) opens the PIN pad; "Remove PIN" takes the PIN away. Every
// change is made only after its statement ran; with the database away nothing changes
// and the message says so.

#include <QRect>
#include <QString>

#include <cstdint>

#include "components/form_base.h"

class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace zento {

class TRxSpeedButton;
struct TTerminal_Rec;
struct TXport_Row;

class TForm_Select_Terminal : public TDialogBase {
 public:
  // row: the module row whose host is chosen, or none; the buttons by the mode.
  TForm_Select_Terminal(QWidget* parent, TXport_Row* row, bool read_only, const QString& this_computer,
                        bool management);
  ~TForm_Select_Terminal() override;

  // The rows again from the terminal list, the choice (else the first row) focused.
  void Fill();

  // The terminal of the focused row; none for "This Computer".
  TTerminal_Rec* Focused_Terminal() const;

  void Btn_OKClick();
  void Btn_DeleteClick();
  void Btn_New_PINClick();
  void Btn_Remove_PINClick();

  // A terminal was deleted (management mode's answer).
  bool Changed() const { return changed_; }
  // The chosen terminal's PC_IP, 0 for this computer.
  uint32_t Choice() const { return choice_; }

  QTreeWidget* Tree = nullptr;
  TRxSpeedButton* Btn_OK = nullptr;
  TRxSpeedButton* Btn_Close = nullptr;
  TRxSpeedButton* Btn_Delete = nullptr;
  TRxSpeedButton* Btn_New_PIN = nullptr;
  TRxSpeedButton* Btn_Remove_PIN = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Focus_Changed();
  void Fill_Row(QTreeWidgetItem* item, TTerminal_Rec* terminal);
  bool Database_Ready() const;

  TXport_Row* row_;
  QString this_computer_;
  uint32_t choice_ = 0;
  bool changed_ = false;
  bool read_only_;
};

// Select_Terminal: the list beside rect of owner. With a row (select mode) true when it
// closed with OK, the row's host then the choice; in management mode true when a
// terminal was deleted.
bool Select_Terminal(QWidget* owner, const QRect& rect, TXport_Row* row, bool read_only,
                     const QString& this_computer, bool management);

}  // namespace zento
