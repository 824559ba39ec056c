#pragma once
// TForm_Copy_To: the room window's picker of other rooms. In the apply group (modes 1..4)
// it copies one setting of the edited room (facilities, floor, PMS flag, temperature
// offset) to the ticked rooms, or to all, and stays open for further copies; in the
// choose group (modes 5 and 7) it returns the ticked rooms: the extra rooms that share one
// key of the room (at most 22), the members of a family (at most 2). Placed under the
// button that opened it, right-aligned; closed by "Close", Esc and the network-sync
// notice, never while it applies. Which rooms are listed, their order and the limits are
// room_pickers_rules.h's. Main thread.

#include <QList>
#include <QRect>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "roomwindows/form_copy_to_logic.h"
#include "roomwindows/room_dialog.h"

class QCheckBox;
class QProgressBar;

namespace zento {

class TMyLabel;
class TRxCheckListBox;
class TRxSpeedButton;
struct TRoom;

// The picker's handle while it is shown (the room window closes it).
extern std::atomic<WindowHandle> Copy_To_Window_Handle;

class TForm_Copy_To : public TRoom_Dialog {
 public:
  // The rooms of the mode for the source room; share_list: mode 5's rooms that share the
  // key already; members: mode 7's current family, ticked.
  TForm_Copy_To(const TCopy_To_Values& values, TRoom* source, const QList<int32_t>& share_list = {},
                const QList<int32_t>& members = {}, QWidget* parent = nullptr);
  ~TForm_Copy_To() override;

  const QList<TCopy_To_Item>& Items() const { return items_; }
  // Choose group: the AAs of the ticked rooms in list order once closed with OK.
  const QList<int32_t>& Result() const { return result_; }
  int Ticked_Count() const;

  void SaveBtnClick();
  void To_All_CheckClick();
  void Invert_SelectedClick();

  TRxCheckListBox* Select_Rooms_Box = nullptr;
  QCheckBox* To_All_Check = nullptr;
  TRxSpeedButton* Invert_Selected = nullptr;
  TMyLabel* Sel_Count_Label = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void Item_Ticked(int index);
  void Show_Count(bool changed);
  bool Closing_Allowed() const;

  TCopy_To_Values values_;
  TRoom* source_ = nullptr;
  QList<TCopy_To_Item> items_;
  QList<int32_t> result_;
  bool ticking_ = false;
};

// The entry routines of the room window's buttons: each does nothing without a source
// room. rect is in owner's coordinates.
void Copy_Facilities_To(QWidget* owner, const QRect& rect, TRoom* source, const std::array<bool, 8>& facilities,
                        bool amea_access, int category);
void Copy_Floor_To(QWidget* owner, const QRect& rect, TRoom* source, int32_t floor);
void Copy_PMS_Flag_To(QWidget* owner, const QRect& rect, TRoom* source, bool pms_flag);
void Copy_Temp_Offset_To(QWidget* owner, const QRect& rect, TRoom* source, double offset);
// On OK the ticked AAs (none when none was ticked); untouched on cancel.
void Select_Extra_Rooms(QWidget* owner, const QRect& rect, TRoom* source, int slot,
                        std::unique_ptr<QList<int32_t>>& chosen);
// True on OK, members then rebuilt from the ticked rooms (none when none was ticked).
bool Select_Family_Rooms(QWidget* owner, const QRect& rect, TRoom* source,
                         std::unique_ptr<QList<TRoom*>>& members);

}  // namespace zento
