/*
 * Carries a dataset's notices to the controls that show it, and their edits back. Data_Event tells
 * the links first and then calls the source's own handlers; in a link, Source_Event moves the
 * record window where needed and makes the matching virtual call. In the other direction Modify
 * asks for edit state through Edit, and UpdateRecord later has the control write its text. Sources
 * and links hold plain pointers to each other, so each destructor detaches itself from the other
 * side.
 */
#include "components/data_source_logic.h"

#include <algorithm>

namespace zento {

namespace {

bool isEditing(TDataSetState state) { return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert; }

}  // namespace

// ---- TDataSource ----

TDataSource::~TDataSource() {
  if (data_set_) data_set_->Remove_Listener(this);
  // Source_Gone clears the link's pointer, so the link's destructor does not call Remove_Link on a
  // source that no longer exists.
  for (TDataLink* link : std::vector<TDataLink*>(links_)) link->Source_Gone();
}

void TDataSource::SetDataSet(TDataSet* data_set) {
  if (data_set_ == data_set) return;
  if (data_set_) data_set_->Remove_Listener(this);
  data_set_ = data_set;
  if (data_set_) data_set_->Add_Listener(this);
  Data_Event(TDataEvent::ActiveChanged, nullptr, 0);
}

void TDataSource::Data_Set_Gone(TDataSet& data_set) {
  if (data_set_ != &data_set) return;
  data_set_ = nullptr;
  Data_Event(TDataEvent::ActiveChanged, nullptr, 0);
}

void TDataSource::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the notice, because the links ask State() while they are told.
  enabled_ = enabled;
  Data_Event(TDataEvent::ActiveChanged, nullptr, 0);
}

TDataSetState TDataSource::State() const {
  return enabled_ && data_set_ ? data_set_->State() : TDataSetState::dsInactive;
}

bool TDataSource::Edit() {
  // dsBrowse implies that there is a dataset. The answer comes from the state read afterwards, so
  // it is also true when the dataset was editing already, even with AutoEdit off.
  if (AutoEdit && State() == TDataSetState::dsBrowse) data_set_->Edit();
  return isEditing(State());
}

void TDataSource::Add_Link(TDataLink* link) {
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TDataSource::Remove_Link(TDataLink* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void TDataSource::Tell_Links(TDataEvent event, TField* field, int distance) {
  const std::vector<TDataLink*> links = links_;  // a link may leave while it is told
  // The search before each call skips a link that an earlier one removed; a link added meanwhile
  // waits for the next notice.
  for (TDataLink* link : links)
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->Source_Event(event, field, distance);
}

void TDataSource::Data_Event(TDataEvent event, TField* field, int distance) {
  // ActiveChanged passes even while disabled: SetEnabled(false) has already cleared enabled_ when
  // it sends the notice that makes the links inactive.
  if (!enabled_ && event != TDataEvent::ActiveChanged) return;
  Tell_Links(event, field, distance);
  switch (event) {
    case TDataEvent::ActiveChanged:
    case TDataEvent::EditingChanged:
    case TDataEvent::DataSetChanged:
      if (State() != last_state_) {
        // Stored before the handler runs, so that a notice raised inside it does not report the
        // same change again.
        last_state_ = State();
        if (OnStateChange) OnStateChange(*this);
      }
      if (event == TDataEvent::DataSetChanged && OnDataChange) OnDataChange(*this, nullptr);
      break;
    case TDataEvent::RecordChanged:
      if (OnDataChange) OnDataChange(*this, field);
      break;
    case TDataEvent::DataSetScrolled:
      if (OnDataChange) OnDataChange(*this, nullptr);
      break;
    default:
      break;
  }
}

// ---- TDataLink ----

TDataLink::~TDataLink() {
  if (source_) source_->Remove_Link(this);
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source_ == source) return;
  if (source_) source_->Remove_Link(this);
  source_ = source;
  if (source_) source_->Add_Link(this);
  Set_Active(source_ && source_->State() != TDataSetState::dsInactive);
}

void TDataLink::Set_Active(bool active) {
  // Comes before the early return, so that the flag is refreshed even when the link stays active.
  editing_ = active && source_ && isEditing(source_->State());
  if (active_ == active) return;
  active_ = active;
  first_ = 0;
  if (active_) Follow_Current();
  ActiveChanged();
}

void TDataLink::SetBufferCount(int count) {
  buffer_count_ = std::max(1, count);
  if (active_) Follow_Current();
}

// Moves the window only as far as the current record needs. With 5 rows from record 0 and the
// current record at 7, first_ becomes 7 - 5 + 1 = 3 and the answer is 3; a move towards the start
// gives a negative answer. Without a current record the window returns to 0.
int TDataLink::Follow_Current() {
  TDataSet* data_set = DataSet();
  const int old = first_;
  const int current = data_set ? data_set->Record_Index() : -1;
  if (current < 0) {
    first_ = 0;
    return first_ - old;
  }
  if (current < first_) first_ = current;
  else if (current >= first_ + buffer_count_) first_ = current - buffer_count_ + 1;
  // Records that went away at the end: the window slides back so that it stays full.
  data_set->Fetch_To(first_ + buffer_count_ - 1);
  const int loaded = data_set->Loaded_Record_Count();
  // With 5 rows, first_ at 3 and 6 records loaded, this gives 1; with 4 loaded it gives 0 and one
  // row stays empty.
  if (first_ + buffer_count_ > loaded) first_ = std::max(0, std::min(first_, loaded - buffer_count_));
  return first_ - old;
}

int TDataLink::ActiveRecord() const {
  const TDataSet* data_set = DataSet();
  if (!active_ || !data_set || data_set->Record_Index() < 0) return 0;
  return data_set->Record_Index() - first_;
}

int TDataLink::RecordCount() const {
  TDataSet* data_set = DataSet();
  if (!active_ || !data_set) return 0;
  data_set->Fetch_To(first_ + buffer_count_ - 1);
  // With first_ at 3, 5 rows and 6 records loaded, 3 rows hold a record.
  return std::clamp(data_set->Loaded_Record_Count() - first_, 0, buffer_count_);
}

bool TDataLink::Edit() {
  if (!ReadOnly && source_) source_->Edit();
  // The link's own flag, kept by the notices: after source_->Edit() it is true only once the
  // change of state has reached this link.
  return editing_;
}

void TDataLink::UpdateRecord() {
  // Writing a field can bring another request to update; the nested one ends here.
  if (updating_) return;
  updating_ = true;
  UpdateData();
  updating_ = false;
}

void TDataLink::Source_Event(TDataEvent event, TField* field, int distance) {
  // Handled before the active_ test below, since an inactive link must hear this notice to become
  // active.
  if (event == TDataEvent::ActiveChanged) {
    Set_Active(source_ && source_->State() != TDataSetState::dsInactive);
    return;
  }
  if (!active_) return;
  switch (event) {
    case TDataEvent::DataSetChanged:
      // The window moves first, so that an override already reads the new First_Record and
      // ActiveRecord.
      Follow_Current();
      DataSetChanged();
      break;
    case TDataEvent::DataSetScrolled:
      (void)distance;
      DataSetScrolled(Follow_Current());
      break;
    case TDataEvent::RecordChanged:
      RecordChanged(field);
      break;
    case TDataEvent::LayoutChanged:
      Follow_Current();
      LayoutChanged();
      break;
    case TDataEvent::EditingChanged: {
      const bool editing = isEditing(source_->State());
      if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
      }
      break;
    }
    case TDataEvent::UpdateData:
      UpdateRecord();
      break;
    case TDataEvent::FocusControl:
      FocusControl(field);
      break;
    case TDataEvent::ActiveChanged:
      break;
  }
}

// ---- TFieldDataLink ----

void TFieldDataLink::SetFieldName(const QString& name) {
  if (field_name_ == name) return;
  field_name_ = name;
  Update_Field();
}

void TFieldDataLink::Update_Field() {
  field_ = Active() && !field_name_.isEmpty() ? DataSet()->FindField(field_name_) : nullptr;
  // Sent even when no field was found, so that the control can drop what it showed.
  RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const { return !ReadOnly && field_ && field_->CanModify(); }

bool TFieldDataLink::Modify() {
  if (!CanModify() || !Edit()) return false;
  // Marked only after Edit(), because a RecordChanged sent while the dataset enters edit state
  // would clear the mark.
  modified_ = true;
  return true;
}

void TFieldDataLink::Reset() { RecordChanged(nullptr); }

void TFieldDataLink::ActiveChanged() {
  Update_Field();
  if (OnActiveChange) OnActiveChange();
}

void TFieldDataLink::LayoutChanged() { Update_Field(); }

void TFieldDataLink::RecordChanged(TField* field) {
  // No field means the whole record changed; a change of another field is not for this control.
  if (field && field != field_) return;
  // The control still knows during its data change whether it held a change of its own.
  if (OnDataChange) OnDataChange();
  modified_ = false;
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::UpdateData() {
  if (!modified_) return;
  // Cleared before the handler, so that an update asked for again while it writes finds nothing
  // pending.
  modified_ = false;
  if (OnUpdateData) OnUpdateData();
}

bool TFieldDataLink::FocusControl(TField* field) {
  return field && field == field_ && OnFocusControl && OnFocusControl();
}

}  // namespace zento
