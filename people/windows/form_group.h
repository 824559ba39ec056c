#pragma once
// TForm_Group: the group editor. One ARRIVAL_GROUPS row: the name, the arrival and
// departure dates, and the two times that are copied to ORA_IN and ORA_OUT at the save.
// Placed next to the row of the groups window it edits, or centred over its tree for a
// new group. Its handle is Group_Editor_Handle while it is shown. Main thread.

#include <QRect>
#include <QString>

#include <atomic>
#include <cstdint>

#include "people/windows/arrival_editor.h"

namespace zento {

class TDBDateEdit;
class TMyDBEdit;
class TMyLabel;
class TTimeEdit;

extern std::atomic<WindowHandle> Group_Editor_Handle;

class TForm_Group : public TArrival_Editor {
 public:
  explicit TForm_Group(QWidget* parent = nullptr);
  ~TForm_Group() override;

  // The group of the id; false when there is no database or no such group.
  bool Open_Group(int32_t group_aa);
  // A new row: the times of the settings R_TIME and L_TIME, the field preset to the text
  // when the row has it; nothing counts as changed yet.
  bool Open_New_Group(const QString& field_name, const QString& text);

  TMyLabel* Label1 = nullptr;  // "Group Name"
  TMyDBEdit* DBEdit1 = nullptr;
  TMyLabel* Label2 = nullptr;  // arrival
  TDBDateEdit* DBDateEdit1 = nullptr;
  TTimeEdit* TimeEdit1 = nullptr;
  TMyLabel* Label3 = nullptr;  // departure
  TDBDateEdit* DBDateEdit2 = nullptr;
  TTimeEdit* TimeEdit2 = nullptr;

 protected:
  void Setup_Data_Set(TQueryDataSet& data_set, int32_t aa) override;
  TGroup_Input_Fault Check_Input(QWidget*& focus) override;
  void Before_Post() override;
  void Texts_To_Hints() override;
  bool Form_Key(QKeyEvent* key) override;

 private:
  void Time_Changed(TTimeEdit* edit);
  void Focus_Changed(QWidget* now);

  QMetaObject::Connection focus_connection_;
};

// Edits the group of the id next to rect of owner (below or above it), the field's control
// focused when one is named: 1 saved, 2 no such group (after "Not found !"), else 0.
int Show_Group_Editor(QWidget* owner, const QRect& rect, int32_t group_aa, const QString& focus_field);
// A new group centred over rect; true with its id when it was saved.
bool Show_New_Group_Editor(QWidget* owner, const QRect& rect, const QString& field_name, const QString& text,
                           int32_t& new_group_aa);

}  // namespace zento
