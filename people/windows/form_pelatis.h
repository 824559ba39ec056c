#pragma once
// TForm_Pelatis: the customer editor. One ARRIVAL_CUSTS row of a customer entered by hand
// within a group: the name, the persons, the room (a room no other customer of the group
// has, a twin pair as one entry), the arrival and departure dates. A click on the room's
// label clears the room. Placed next to the customer's row of the groups window, or
// centred over its tree for a new customer. Its handle is Cust_Editor_Handle while it is
// shown. Main thread.

#include <QRect>
#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "people/group_rules.h"
#include "people/windows/arrival_editor.h"
#include "people/windows/form_pelatis_logic.h"

namespace zento {

class TDBDateEdit;
class TMyDBEdit;
class TMyLabel;
class TRxDBComboBox;

extern std::atomic<WindowHandle> Cust_Editor_Handle;

class TForm_Pelatis : public TArrival_Editor {
 public:
  explicit TForm_Pelatis(QWidget* parent = nullptr);
  ~TForm_Pelatis() override;

  // The customer of the id within the group; false when there is no database or no such
  // customer. Group_Found tells whether the group's name was read (else only viewed).
  bool Open_Customer(int32_t cust_aa, int32_t group_aa);
  // A new customer of the group (the field preset to the group id) with the default dates
  // that have a value; false when the group is not there (after "Group not found").
  bool Open_New_Customer(int32_t group_aa, const QString& field_name, std::optional<TDateTime> arrival,
                         std::optional<TDateTime> departure);
  bool Group_Found() const { return group_found_; }
  // The rooms offered, as the combo box lists them.
  const std::vector<TGroup_Room_Item>& Room_Items() const { return room_items_; }

  void Room_LabelClick();

  TMyLabel* Label_Group = nullptr;  // "Group"
  TMyLabel* GroupName_Label = nullptr;
  TMyLabel* Label1 = nullptr;  // name
  TMyDBEdit* DBEdit1 = nullptr;
  TMyLabel* Label2 = nullptr;  // persons
  TMyDBEdit* DBEdit2 = nullptr;
  TMyLabel* Room_Label = nullptr;
  TRxDBComboBox* RoomsCombo = nullptr;
  TMyLabel* Label4 = nullptr;  // arrival
  TDBDateEdit* DBDateEdit1 = nullptr;
  TMyLabel* Label5 = nullptr;  // departure
  TDBDateEdit* DBDateEdit2 = nullptr;

 protected:
  void Setup_Data_Set(TQueryDataSet& data_set, int32_t aa) override;
  TGroup_Input_Fault Check_Input(QWidget*& focus) override;
  void Before_Post() override;
  void Texts_To_Hints() override;
  bool Form_Key(QKeyEvent* key) override;

 private:
  void Fill_Rooms_Combo(int32_t group_aa, int32_t edited_cust_aa);
  bool Read_Group(int32_t group_aa);
  void Focus_Changed(QWidget* now);

  QMetaObject::Connection focus_connection_;

  std::vector<TGroup_Room_Item> room_items_;
  int32_t group_aa_ = 0;
  bool group_found_ = false;
};

// Edits the customer of the id in the group next to rect of owner: 1 saved, 2 no such
// customer (after "Not found !"), else 0 (also for a group whose name is not found, which
// is only viewed, and "Group not given" for a group id below 0).
int Show_Customer_Editor(QWidget* owner, const QRect& rect, int32_t cust_aa, const QString& focus_field,
                         int32_t group_aa);
// A new customer of the group given as text in field_name's field (the groups window
// passes "GROUP_AA"), centred over rect, with the default dates that have a value; true
// with the new id when he was saved.
bool Show_New_Customer_Editor(QWidget* owner, const QRect& rect, const QString& field_name, const QString& text,
                              std::optional<TDateTime> arrival, std::optional<TDateTime> departure,
                              int32_t& new_cust_aa);

}  // namespace zento
