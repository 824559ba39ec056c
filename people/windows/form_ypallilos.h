#pragma once
// TForm_ypallilos: the staff member editor, "Staff member data". Number (1..999), surname
// and name, the kind (when creating, if asked for) and the supervisor box of cleaners;
// for a member it edits, his facility pictures and access names. "Save" (and Enter in the
// name field) checks the number against the other members; "[Esc] Close" and Esc close
// it unsaved, and so does message 1638 naming the member edited (a workstation changed
// him). What it decides is form_ypallilos_logic.h. Modal, made for one use. Main thread.

#include <QList>
#include <QRect>

#include <optional>

#include "components/form_base.h"
#include "people/windows/form_ypallilos_logic.h"
#include "platform/messages.h"

class QKeyEvent;

namespace zento {

class TCurrencyEdit;
class TMyCheckBox;
class TMyComboBox;
class TMyEdit;
class TMyImage;
class TMyLabel;
class TRxSpeedButton;
struct TStaffRec;

class TForm_ypallilos : public TDialogBase, public MessageReceiver {
 public:
  // staff: the member edited, none to create one (kind 1..3 preselected, the choice shown
  // with offer_kind).
  TForm_ypallilos(QWidget* parent, TStaffRec* staff, bool offer_kind, int kind);
  ~TForm_ypallilos() override;

  // "Save": the number check; on OK the staff routines store him and the editor closes.
  void SaveBtnClick();
  void CloseBtnClick() { reject(); }
  // The member made by a save, none before.
  TStaffRec* Created() const { return created_; }
  const TYpallilos_View& View() const { return view_; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TMyLabel* Code_Label = nullptr;
  TCurrencyEdit* Code_Edit = nullptr;
  TMyLabel* Range_Label = nullptr;
  TMyLabel* Surname_Label = nullptr;
  TMyEdit* Surname_Edit = nullptr;
  TMyLabel* Name_Label = nullptr;
  TMyEdit* Name_Edit = nullptr;
  TMyComboBox* Kind_Box = nullptr;
  TMyCheckBox* Supervisor_Check = nullptr;
  TMyLabel* Facilities_Label = nullptr;
  QList<TMyImage*> Facility_Imgs;
  TMyLabel* Access_Label = nullptr;
  TMyLabel* Access_Names_Label = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Layout_Rows();

  TStaffRec* staff_ = nullptr;
  TStaffRec* created_ = nullptr;
  TYpallilos_View view_;
};

// The handle of the open editor, for message 1638; No_Window while none is open.
WindowHandle Staff_Editor_Handle();

// The editor next to rect of owner (below or above it when editing, centred on it when
// creating). staff: in, the member to edit or none; out, the new member when one was
// created. True when the operator saved.
bool Show_Staff_Member_Form(QWidget* owner, const QRect& rect, TStaffRec*& staff, bool offer_kind, int kind);

}  // namespace zento
