#pragma once
// TForm_Groups: the workstation's window of the arriving groups ("Arriving Groups"): the
// tree v_mc_tree of every group with its customers (a copy of Groups_List, kept current by
// messages 1610..1613), the groups' and the customers' tool items, the answers of moves
// (1614) in Msg_Label1, the group move with its 200 ms pauses (Bar1), the customers' keys,
// and the csv / txt list of a group. Every change goes to the station as a request; the
// result comes back through the model. Its handle is in the groups slot while it shows.

#include <QRect>

#include <functional>
#include <memory>
#include <vector>

#include "components/form_base.h"
#include "people/group_list_files.h"
#include "platform/messages.h"
#include "workstation/people/arrival_editor_cs.h"
#include "workstation/people/form_groups_cs_logic.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class QTreeView;

namespace zento {
struct TPreparedReport;
}

namespace zento::ws {

class TGroup_Tree_Model;

struct TGroups_Links {
  std::function<bool(const TReq_Bytes&)> Send_Request;  // TForm1.Send_Request_Rec
  std::function<bool()> Connected;                      // the link to the station is up
  std::function<bool(int command_id)> Is_Action_Allowed;
  std::function<bool()> Debug_Panel_Visible;
  // Message boxes; none: Msg_Box and Msg_Box_Result.
  std::function<void(const QString& text, const QString& caption, int flags)> Show_Message;
  std::function<int(const QString& text, int flags, const QString& caption)> Ask;
  // The save dialog: the path chosen for the proposed name and extension, empty for none.
  std::function<QString(const QString& proposed, const QString& extension)> Choose_File;
  // Where a prepared group list goes (none: the report preview).
  std::function<void(const TPreparedReport& report)> Show_Report;
  // The editors (none: the editors' own entries).
  std::function<void(QWidget* parent, const QRect& at)> New_Group;
  std::function<void(QWidget* parent, const QRect& at, const TArrival_Group_Req& group)> Edit_Group;
  std::function<void(QWidget* parent, const QRect& at, int32_t group_aa, double departure, double arrival,
                     const QString& group_name)>
      New_Cust;
  std::function<void(QWidget* parent, const QRect& at, const TArrival_Cust_Req& cust, const QString& group_name)>
      Edit_Cust;
  // The key-writing wizard for a customer's slot, and its copy mode.
  std::function<void(int32_t room_aa, int persons, int slot, int32_t cust_aa)> Write_Key;
  std::function<void(int persons, int slot, int32_t key_id, int16_t key_code)> Clone_Key;
  // The notice window of "info" (room, customer, on hold, arrival day).
  std::function<void(int32_t room_aa, const QString& name, bool on_hold, double arrival)> Show_Notice;
  TArrival_Editor_Links Editors;  // what the editors are given
};

class TForm_Groups final : public TDialogBase, public MessageReceiver {
 public:
  explicit TForm_Groups(TGroups_Links links, QWidget* parent = nullptr);
  ~TForm_Groups() override;

  // The tree from the model (every show).
  void Load_Tree();
  TGroup_Tree_Model* Model() const { return model_; }
  // Focuses and selects a line (tests and the wheel).
  void Focus_Line(const QModelIndex& index);
  QModelIndex Focused() const;

  void New_Grp_ItemClick();
  void Edit_Grp_ItemClick();
  void Del_Grp_ItemClick();
  void New_Cust_ItemClick();
  void Edit_Cust_ItemClick();
  void Del_Cust_ItemClick();
  // 1 ignore the clean state, 2 only clean rooms.
  void Move_Group(int tag);
  void Move_Customer(int tag, int32_t cust_aa);
  void Write_Key_Item(int slot);
  void Clone_Key_Item(int slot);
  void Erase_Key_Item(int slot);
  void Save_Group_List(bool csv);
  // "Print" and Alt+F11: the group's list through "gr_print.frf" of the program folder.
  void PrintGroup_ItemClick();
  void Info_ItemClick();
  // The wheel's step: one line down (or up) in the tree's order of groups and customers.
  void Wheel_Step(bool down);
  // The room balloon of a customer line's room cell (a rented room); false when none shows.
  bool Show_Room_Balloon(const QModelIndex& index);
  // One step of a running group move (the timer's; the tests').
  void Move_Step();
  bool Moving() const { return move_ != nullptr; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QTreeView* v_mc_tree = nullptr;
  QToolBar* TBXToolbar2 = nullptr;
  QToolBar* TBXToolbar1 = nullptr;
  QLabel* Msg_Label1 = nullptr;
  QLabel* HelpLabel1 = nullptr;
  QProgressBar* Bar1 = nullptr;
  QAction* PrintGroup_Item = nullptr;
  QAction* SaveTocsvFile_Item = nullptr;
  QAction* SaveTotxtFile_Item = nullptr;
  QAction* New_Grp_Item = nullptr;
  QAction* Edit_Grp_Item = nullptr;
  QAction* Del_Grp_Item = nullptr;
  QMenu* Move_Grp_Item = nullptr;
  QAction* MoveBtn_Ignore_Dirty_Item = nullptr;
  QAction* MoveBtn_Only_Clean_Item = nullptr;
  QAction* New_Cust_Item = nullptr;
  QAction* Edit_Cust_Item = nullptr;
  QAction* Del_Cust_Item = nullptr;
  QAction* Info_Item = nullptr;
  std::array<QAction*, 7> wr_key_item{};
  std::array<QAction*, 7> wr_clone_item{};
  std::array<QAction*, 7> del_key_item{};
  QTimer* Move_Timer = nullptr;  // the 200 ms pauses of a group move
  QLabel* CoolHint1 = nullptr;   // the room balloon

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Set_Item_States();
  void Show_Answer(const QString& text, bool red);
  void Show_Box(const QString& text, int flags);
  int Ask(const QString& text);
  bool Right(int id, int icon);
  QModelIndex Group_Of(const QModelIndex& index) const;
  // The group the list commands stand on (the focused line, else the one selected line),
  // with its rows; false after "Select a Group first !".
  bool Group_List_Of(TGroup_Line& group, std::vector<TGroup_List_Row>& rows);
  QRect Cell_Rect(const QModelIndex& index) const;
  void Check_Sharers(const QModelIndex& index);
  bool Send(const TReq_Bytes& request);
  void End_Move();

  TGroups_Links links_;
  TGroup_Tree_Model* model_ = nullptr;
  std::unique_ptr<TGroup_Move> move_;
  int language_ = 0;
  int sort_column_ = 0;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
  bool checking_ = false;
};

// Opens the window modally at the rectangle (the parent's coordinates).
void Show_Groups_Form_CS(QWidget* parent, const QRect& rect, const TGroups_Links& links);

}  // namespace zento::ws
