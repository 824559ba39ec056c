/*
 * Passes the dataset's notices on to the grid and maps grid columns to field indexes. modified_
 * guards the editor's unwritten text: UpdateData does nothing without it, and the notices that
 * redisplay data clear it.
 */
#include "components/my_grid_data_link_logic.h"

namespace zento {

bool TMyGridDataLink::AddMapping(const QString& field_name) {
  if (FieldCount() > Max_Field_Map_Entries) {
    last_error_ = Too_Many_Columns_Text();
    return false;
  }
  const TField* field = DataSet() ? DataSet()->FindField(field_name) : nullptr;
  if (!field && !sparse_) {
    last_error_ = QStringLiteral("Field '%1' not found").arg(field_name);
    return false;
  }
  // Room grows by doubling from 8, so the ninth entry asks for 16.
  if (map_.capacity() == map_.size()) map_.reserve(map_.empty() ? 8 : map_.size() * 2);
  map_.push_back(field ? field->Index() : -1);
  return true;
}

TField* TMyGridDataLink::Fields(int index) const {
  const int field = Mapped_Index(index);
  return Active() && field >= 0 ? DataSet()->Fields(field) : nullptr;
}

void TMyGridDataLink::Reset() {
  // RecordChanged(nullptr) redisplays the whole record and clears the flag, leaving the dataset's
  // edit open; a second Reset then cancels it.
  if (modified_) RecordChanged(nullptr);
  else if (DataSet()) DataSet()->Cancel();
}

void TMyGridDataLink::ActiveChanged() {
  modified_ = false;
  grid_.LinkActive(Active());
}

void TMyGridDataLink::DataSetChanged() {
  modified_ = false;
  grid_.DataChanged();
}

void TMyGridDataLink::DataSetScrolled(int distance) { grid_.Scroll(distance); }

void TMyGridDataLink::LayoutChanged() {
  // The former value is put back rather than false, so a nested notice does not end the outer
  // one's flag early.
  const bool was = layout_from_data_set_;
  layout_from_data_set_ = true;
  grid_.LayoutChanged();
  layout_from_data_set_ = was;
  DataSetChanged();
}

void TMyGridDataLink::RecordChanged(TField* field) {
  grid_.RecordChanged(field);
  modified_ = false;
}

void TMyGridDataLink::EditingChanged() { grid_.EditingChanged(); }

void TMyGridDataLink::UpdateData() {
  if (!modified_) return;
  // A refused write keeps the flag, so the next call tries again.
  if (grid_.UpdateData()) modified_ = false;
}

bool TMyGridDataLink::FocusControl(TField* field) { return field && grid_.FocusControl(field); }

}  // namespace zento
