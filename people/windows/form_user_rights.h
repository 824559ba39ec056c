#pragma once
// TForm_User_Rights: the rights of one ordinary operator as a tree of the station's
// windows and their commands, with tri-state ticks, a legend under the tree, "[F6] Copy
// from user" and "[F9] Save". Borderless and modal, right-aligned below or above the
// caller's cell. What it decides is form_user_rights_logic.h. Main thread.

#include <QRect>

#include "components/form_base.h"
#include "people/windows/form_user_rights_logic.h"

class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace zento {

class TMyJvHTLabel;
class TMyRadioButton;
class TRxSpeedButton;

class TForm_User_Rights : public TDialogBase {
 public:
  TForm_User_Rights(QWidget* parent, int32_t user_aa);

  // Reads the catalogue and the operator's rows and fills the tree.
  void Fill();
  void SaveBtnClick();
  void CopyBtnClick();
  // The ticks the copy of another operator's rows brings (what the pick list answers).
  void Copy_From(int32_t other_aa);
  const TRights_Tree& Tree() const { return tree_; }
  // A command's tick, as a click on its box makes it.
  void Tick_Command(int window_index, int command_index, bool ticked);
  void Tick_Window(int window_index, bool ticked);

  QTreeWidget* vTree = nullptr;
  TMyJvHTLabel* Legend_Label = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;
  TRxSpeedButton* CopyBtn = nullptr;
  TMyRadioButton* Expand_Radio = nullptr;
  TMyRadioButton* Collapse_Radio = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Show_Ticks();
  void Item_Changed(QTreeWidgetItem* item);
  void Current_Changed(QTreeWidgetItem* item);

  int32_t user_aa_ = 0;
  TRights_Tree tree_;
  bool filling_ = false;
};

// The rights window of the operator, right-aligned at rect of owner. True when the
// rights were saved. With MULTI_USER on, one's own rights are refused with a message.
bool Show_User_Rights_Form(QWidget* owner, const QRect& rect, int32_t user_aa);

}  // namespace zento
