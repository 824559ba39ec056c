#pragma once
// TMyDBListBox: the list box of the forms bound to a field. A numeric field stores the
// index of the selected item, any other field the item's text (found again without regard
// to case). Keys and presses that would change the selection are refused while the record
// cannot be edited; a change of the operator's during an edit is framed (Shape1_Visible)
// until the record is posted or cancelled; leaving the list writes the field.

#include "components/db_control.h"
#include "components/my_custom_list_box.h"

namespace zento {

class TMyDBListBox : public TMyCustomListBox, public TDBControl {
  Q_OBJECT

 public:
  explicit TMyDBListBox(QWidget* parent = nullptr);
  ~TMyDBListBox() override;

  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool value) { link_.ReadOnly = value; }

  // The operator changed the selection during the current edit of the record.
  bool Modified_Mark() const { return modified_; }

  // Re-reads the field.
  void SetItems(const QStringList& items) override;

 protected:
  void Click() override;
  bool Own_Key(QKeyEvent* event) override;
  bool May_Press_Select() override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Data_Change();
  // Writes the selection into the field.
  void Update_Data();
  void Update_Frame();

  bool modified_ = false;
};

}  // namespace zento
