#pragma once
// Between a dataset and the controls that show it: the data source hears every notice of
// its dataset and hands it to its data links, one per control (a grid, a data-aware
// edit). A link keeps a window of records (its buffer: the rows a grid shows) around the
// dataset's current record, and turns the notices into the calls a control overrides.
//
//   TDataSource source;
//   source.SetDataSet(&staff);
//   TFieldDataLink name_link;
//   name_link.SetDataSource(&source);
//   name_link.SetFieldName("NAME");
//   name_link.OnDataChange = [&] { edit.setText(name_link.Field()->DisplayText()); };

#include "database/data_set.h"

#include <functional>
#include <vector>

namespace zento {

class TDataLink;

class TDataSource : public TDataSetListener {
 public:
  using TDataChangeEvent = std::function<void(TDataSource& sender, TField* field)>;
  using TSourceEvent = std::function<void(TDataSource& sender)>;

  TDataSource() = default;
  ~TDataSource() override;
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  TDataSet* DataSet() const { return data_set_; }
  void SetDataSet(TDataSet* data_set);
  // Off: every link sees an inactive dataset.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // A control's first change puts a browsing dataset into edit state.
  bool AutoEdit = true;
  // The dataset's state; inactive without a dataset or while disabled.
  TDataSetState State() const;
  // Puts a browsing dataset into edit state when AutoEdit is on; true when it is editing.
  bool Edit();

  // A field changed (the field), or the record, the records or the position (none).
  TDataChangeEvent OnDataChange;
  TSourceEvent OnStateChange;

  void Data_Event(TDataEvent event, TField* field, int distance) override;
  void Data_Set_Gone(TDataSet& data_set) override;

 private:
  friend class TDataLink;
  void Add_Link(TDataLink* link);
  void Remove_Link(TDataLink* link);
  void Tell_Links(TDataEvent event, TField* field, int distance);

  TDataSet* data_set_ = nullptr;
  bool enabled_ = true;
  TDataSetState last_state_ = TDataSetState::dsInactive;
  std::vector<TDataLink*> links_;
};

class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
  // The source is enabled and its dataset open.
  bool Active() const { return active_; }
  bool Editing() const { return editing_; }
  bool ReadOnly = false;

  // The records the control shows at once (1 for an edit), the first of them as an
  // index of the dataset's records, the current record's place among them, and how
  // many of them hold a record.
  int BufferCount() const { return buffer_count_; }
  void SetBufferCount(int count);
  int First_Record() const { return first_; }
  int ActiveRecord() const;
  int RecordCount() const;

  // Asks the source to put the dataset into edit state (not for a read-only link).
  bool Edit();
  // The control writes its pending text (UpdateData) now.
  void UpdateRecord();

 protected:
  virtual void ActiveChanged() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  // The buffer moved by `distance` rows (the current record may have moved inside it).
  virtual void DataSetScrolled(int) { DataSetChanged(); }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField*) {}
  virtual void EditingChanged() {}
  virtual void UpdateData() {}
  // True when the control took the focus for the field.
  virtual bool FocusControl(TField*) { return false; }
  bool In_Update_Data() const { return updating_; }

 private:
  friend class TDataSource;
  void Source_Event(TDataEvent event, TField* field, int distance);
  void Source_Gone() { source_ = nullptr; Set_Active(false); }
  void Set_Active(bool active);
  // Puts the current record inside the buffer; answers how far the buffer moved.
  int Follow_Current();

  TDataSource* source_ = nullptr;
  bool active_ = false;
  bool editing_ = false;
  bool updating_ = false;
  int buffer_count_ = 1;
  int first_ = 0;
};

// The link of a data-aware control to one field of the record.
class TFieldDataLink : public TDataLink {
 public:
  using TLinkEvent = std::function<void()>;

  const QString& FieldName() const { return field_name_; }
  void SetFieldName(const QString& name);
  // The field of that name; none while inactive or when the dataset has no such field.
  TField* Field() const { return field_; }
  bool CanModify() const;
  // The control's text differs from the field's value.
  bool Modified() const { return modified_; }
  // The control changed its text: puts the dataset into edit state (AutoEdit) and marks
  // the link modified; false when the field cannot be edited now.
  bool Modify();
  // Forgets the control's change: the control shows the field's value again.
  void Reset();

  TLinkEvent OnDataChange;     // show the field's value
  TLinkEvent OnEditingChange;  // the editing state changed
  TLinkEvent OnUpdateData;     // write the control's text into the field
  TLinkEvent OnActiveChange;
  // Take the focus; true when the control has it.
  std::function<bool()> OnFocusControl;

 protected:
  void ActiveChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* field) override;
  void EditingChanged() override;
  void UpdateData() override;
  bool FocusControl(TField* field) override;

 private:
  void Update_Field();

  QString field_name_;
  TField* field_ = nullptr;
  bool modified_ = false;
};

}  // namespace zento
