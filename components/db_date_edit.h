#pragma once
// TDBDateEdit: the date edit (date_edit.h) bound to a date or date-time field, for the
// creation and repair dates of faults and the arrival and departure dates of groups and
// customers. It keeps the field's time of day when it writes a date; a date picked in the
// calendar or pasted goes into the field at once; typing, cutting, pasting and "today"
// put the record into edit state only where the data source allows it; Escape closes an
// open calendar first, then shows the field's value again. With DefaultToday an empty
// field takes the current date and time when its record goes into edit state.

#include "components/date_edit.h"
#include "components/db_control.h"

namespace zento {

class TDBDateEdit : public TCustomDateEdit, public TDBControl {
  Q_OBJECT

 public:
  explicit TDBDateEdit(QWidget* parent = nullptr);
  ~TDBDateEdit() override;

  // The data link's flag: a read-only edit starts no edit of its record.
  bool ReadOnly() const override { return link_.ReadOnly; }
  void SetReadOnly(bool read_only) override;

  // Only where an edit of the record may start: the edit starts, then the date shows.
  void SetDateSelect(const QDate& date) override;
  // The format again, and the field's value shown in it.
  void RebuildFormat() override;

 protected:
  void Change() override;
  void Paste_Text() override;
  void TakeValue(const QVariant& value) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Data_Change();
  void Editing_Change();
  void Update_Data();
  // The date into the field at once, with the field's time of day (none: the field is
  // cleared).
  void Write_Date(const QDate& date);
  bool Accepts_Date();

  bool showing_ = false;  // the edit shows the field's value itself
  bool taking_ = false;   // the edit shows a picked date that goes into the field
};

}  // namespace zento
