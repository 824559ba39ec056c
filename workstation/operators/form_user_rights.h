#pragma once
// TForm_User_Rights: an operator's rights as a tree of the station's windows and their
// functions, each with a tick. The tree comes from the station (request 12, records 20);
// "Save" sends every function's tick in requests 13 and closes, the station applying
// them to that operator's sessions at once. Modal, made for one use. Main thread.

#include <QRect>

#include <vector>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/operators/operators_logic.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zento::ws {

class TForm_User_Rights : public TDialogBase, public MessageReceiver {
 public:
  TForm_User_Rights(QWidget* parent, int32_t user_aa);
  ~TForm_User_Rights() override;

  void Ask();
  void SaveBtnClick();
  // Every function's (id, ticked) in tree order.
  std::vector<std::pair<int32_t, bool>> Ticks() const;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QTreeWidget* vTree = nullptr;
  QRadioButton* TBXRadioButton1 = nullptr;
  QRadioButton* TBXRadioButton2 = nullptr;
  QLabel* Legend_Label = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* LbSpeedButton1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Focus_Changed(QTreeWidgetItem* item);

  int32_t user_aa_ = 0;
  int language_ = 0;
  std::vector<TRights_Window> tree_;
};

// Right-aligned at rect; true when saved.
bool Show_User_Rights_CS(QWidget* parent, const QRect& rect, int32_t user_aa);

}  // namespace zento::ws
