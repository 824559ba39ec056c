#pragma once
// TForm_Groups: the arriving groups window, "Arriving Groups". Every arriving group and
// its customers in one two-level tree that the messages 1628 and 1629 keep current while
// it is shown (its handle is Groups_Window_Handle then); groups and customers created,
// edited and deleted through the two editors and the arrival routines. Modal, made for one
// use. What it decides is form_groups_logic.h and people/group_rules.h. Main thread.

#include <QRect>

#include <array>
#include <functional>
#include <memory>

#include "components/cool_hint.h"
#include "components/form_base.h"
#include "people/windows/form_groups_logic.h"
#include "platform/messages.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPoint;
class QToolBar;
class QTreeView;

namespace zento {

class TGroups_Tree_Model;
struct TRoom;

class TForm_Groups : public TDialogBase, public MessageReceiver {
 public:
  explicit TForm_Groups(QWidget* parent = nullptr);
  ~TForm_Groups() override;

  // Reads every group and customer again into the tree.
  void Load_Tree();

  void New_Grp_ItemClick();
  void Edit_Grp_ItemClick();
  void Del_Grp_ItemClick();
  void New_Cust_ItemClick();
  void Edit_Cust_ItemClick();
  void Del_Cust_ItemClick();
  // "info": the room notice of the focused customer, on a computer that shows notices.
  void Info_ItemClick();
  // The prepared key of slot 1..7 of the focused customer: written through the key wizard,
  // copied, erased.
  void WriteKeyClick(int slot);
  void wr_clone_itemClick(int slot);
  void Del_Key_ItemClick(int slot);
  // "Move to rooms": the checked customers of the focused group (or of the focused
  // customer's), in room order, each with a room into it; those who moved leave the tree,
  // and the group when it is empty. ignore_clean: "Ignore dirty/clean room status".
  void Move_Grp_ItemClick(bool ignore_clean);
  // One customer's move into his room (the arrival routines'; its result code).
  std::function<int(TRoom* room, const TArrival_Rec& customer, const TArrival_Rec& group, bool ignore_clean)>
      Move_Customer;
  // The move popup of a customer row (a right click, not on the Room cell): its items move
  // the customer it was opened on (ignore_clean: the clean state is ignored).
  void v_mc_treeGetPopupMenu(const QPoint& at);
  void Move_Customer_To_Room_Click(int32_t popup_cust_aa, bool ignore_clean);
  QMenu* Move_To_Room_Popupmenu = nullptr;
  QAction* Move_Ignore_Item = nullptr;  // "Ignore dirty/clean room status"
  QAction* Move_Clean_Item = nullptr;   // "if room is clean"

  // "Print" (Alt+F11 too: there is no report designer), "csv file", "txt file".
  enum class TGroup_List_Action { Print, Csv, Txt };
  void PrintGroup_ItemClick(TGroup_List_Action action);

  TGroups_Tree_Model* Model() const { return model_; }
  // The tool items after a focus change.
  void v_mc_treeFocusChanged();

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QToolBar* Groups_Bar = nullptr;
  QToolBar* Customers_Bar = nullptr;
  QAction* Print_Item = nullptr;
  QAction* Save_Item = nullptr;  // the submenu of the two files
  QAction* csv_item = nullptr;
  QAction* txt_item = nullptr;
  QAction* New_Grp_Item = nullptr;
  QAction* Edit_Grp_Item = nullptr;
  QAction* Del_Grp_Item = nullptr;
  QAction* Move_Grp_Item = nullptr;
  QAction* New_Cust_Item = nullptr;
  QAction* Edit_Cust_Item = nullptr;
  QAction* Del_Cust_Item = nullptr;
  QAction* Info_Item = nullptr;
  std::array<QAction*, 7> Write_Key_Items{};  // TBXItem1 .. TBXItem7
  std::array<QAction*, 7> Clone_Key_Items{};  // wr_clone1_item .. wr_clone7_item
  std::array<QAction*, 7> Erase_Key_Items{};  // Del_Key1_Item .. Del_Key7_Item
  QTreeView* v_mc_tree = nullptr;
  QLabel* Help_Label = nullptr;
  // The occupant balloon of a let room (a right click on a customer's Room cell); its
  // text, empty while hidden.
  std::unique_ptr<TCoolHint2KControl> CoolHint1 = std::make_unique<TCoolHint2KControl>();
  void Show_Occupant_Balloon(const QModelIndex& cell);
  void Hide_Balloon();
  const QString& Balloon_Text() const { return balloon_text_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The focused row (the first selected when none is focused); invalid for none.
  QModelIndex Current() const;
  void Select(const QModelIndex& index);
  // Refused when the operator lacks the right ("Access denied.").
  bool Allowed(int right) const;
  void Refuse(const QString& text) const;
  QRect Row_Rect(const QModelIndex& index) const;
  void Double_Clicked(const QModelIndex& index);
  // The one selected customer row the key items act on; invalid otherwise.
  QModelIndex Key_Customer() const;

  TGroups_Tree_Model* model_ = nullptr;
  TGroups_Texts texts_;
  int language_ = 0;
  QString balloon_text_;
};

// The window over rect of owner, modal; the caller has checked right 10.
void Show_Groups_Form(QWidget* owner, const QRect& rect);

}  // namespace zento
