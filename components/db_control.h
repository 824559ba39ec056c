#pragma once
// What every data-aware control of the library shares: its link to one field of a
// dataset (data_source_logic.h) with the data source and field name it is given, the
// field it found, and the guard that lets the clipboard and the editing keys start an
// edit only where the data source allows it.
//
// A control mixes TDBControl in beside its widget class, installs the link's handlers
// (OnDataChange, OnEditingChange, OnUpdateData...) in its constructor and publishes
// ReadOnly as the link's flag. A data source that goes away is forgotten by the link.

#include <QString>

#include "components/data_source_logic.h"
#include "components/field_control.h"

class QWidget;

namespace zento {

// The control takes the focus back once the focus change under way is over (a value its
// field refused when the operator left it).
void Take_Focus_Back(QWidget* control);

class TDBControl : public TField_Control {
 public:
  TDBControl() = default;
  TDBControl(const TDBControl&) = delete;
  TDBControl& operator=(const TDBControl&) = delete;

  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
  QString DataField() const override { return link_.FieldName(); }
  void SetDataField(const QString& name) { link_.SetFieldName(name); }
  // The bound field; none while the link is inactive or the dataset has no such field.
  TField* Field() const { return link_.Field(); }
  TFieldDataLink& DataLink() { return link_; }
  const TFieldDataLink& DataLink() const { return link_; }

 protected:
  // The data source lets the operator start an edit: the control is not read-only, it has
  // a data source, and that source edits by itself (AutoEdit) or its dataset is already
  // in edit or insert state.
  bool Source_Allows_Edit() const;
  // The dataset is in edit or insert state.
  bool Data_Set_Editing() const;
  // A cut, a paste or an editing key of the operator: the edit starts where the data
  // source allows it (true), else nothing happens.
  bool Start_Guarded_Edit();

  // Writes the control's pending change into its field (when the operator leaves the
  // control); false when the field refused the value, which an error box then tells.
  bool Write_Pending_Change();
  // The control's update handler tells that the field refused its value; `why` replaces
  // the dataset's own error text.
  void Field_Refused(const QString& why = QString()) {
    refused_ = true;
    refusal_ = why;
  }

  TFieldDataLink link_;

 private:
  bool refused_ = false;
  QString refusal_;
};

}  // namespace zento
