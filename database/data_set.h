#pragma once
// The dataset of the windows: records with fields, a current record and its moves, the
// states browse, edit and insert, bookmarks, searches, and the notices that grids and
// data-aware controls follow (through a data source, components/data_source.h).
//
// It is also a table model (display role: a field's display text, edit role: its edit
// text), so that a plain QTableView can show one. TMemDataSet keeps its rows in memory;
// TQueryDataSet reads a select and writes through its own statements.
//
//   TMemDataSet rows;
//   rows.AddField("NAME", TFieldType::ftString, 30);
//   rows.Open();
//   rows.Append(); rows.FieldByName("NAME")->SetAsString("desk"); rows.Post();
//
// Operations that can fail answer false and leave their reason in Last_Error_Text(); no
// exception leaves them.

#include "database/data_set_field.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_value.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zento {

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// What a dataset tells its listeners.
enum class TDataEvent {
  ActiveChanged,    // opened or closed
  DataSetChanged,   // the records changed as a whole (open, post, delete, refresh...)
  RecordChanged,    // a field of the current record changed (field given), or all of it
  DataSetScrolled,  // the current record moved by `distance` records
  LayoutChanged,    // fields were added, removed or changed their visibility
  EditingChanged,   // the state went into or out of edit or insert
  UpdateData,       // controls write their pending text into the fields (before a post)
  FocusControl,     // the control of `field` should take the focus
};

class TDataSetListener {
 public:
  virtual ~TDataSetListener() = default;
  virtual void Data_Event(TDataEvent event, TField* field, int distance) = 0;
  // The dataset is being destroyed: forget it (it sends nothing more).
  virtual void Data_Set_Gone(TDataSet& data_set) = 0;
};

// A record kept to go back to; empty for none. Bookmarks of one dataset compare with
// CompareBookmarks; a query dataset with a key field keeps them across a refresh.
using TBookmark = QByteArray;

struct TLocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;  // a text matches when the field's text begins with it
};

class TDataSet : public QAbstractTableModel {
 public:
  using TDataSetNotifyEvent = std::function<void(TDataSet&)>;
  using TFilterRecordEvent = std::function<bool(TDataSet&)>;
  using TDataSetErrorEvent = std::function<void(TDataSet&, const QString&)>;

  explicit TDataSet(QObject* parent = nullptr);
  ~TDataSet() override;

  // Fields. AddField before the first open makes a persistent field (a memory table's
  // columns, or a query's calculated and lookup fields); a query adds one data field
  // per column of its select.
  TField& AddField(const QString& name, TFieldType type, int size = 0, TFieldKind kind = TFieldKind::fkData);
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField* Fields(int index) const;
  // Without regard to case; none when absent.
  TField* FindField(const QString& name) const;
  TField* FieldByName(const QString& name) const { return FindField(name); }
  bool Has_Field(const QString& name) const { return FindField(name) != nullptr; }
  QStringList Field_Names() const;
  // Goes up by one whenever fields are added, removed or moved: a control that keeps a
  // field knows by it whether the field may have gone.
  int Fields_Generation() const { return fields_generation_; }
  // The value of a field in the current record; null when absent.
  FbValue FieldValue(const QString& name) const;

  bool Open();
  void Close();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  TDataSetState State() const { return state_; }

  // Moves. A move out of edit or insert posts the record first (cancels it when nothing
  // changed); when the post fails the move does not happen.
  void First();
  void Last();
  void Next();
  void Prior();
  // Moves up to `distance` records; answers how far it went.
  int MoveBy(int distance);
  // The current record's number from 1; 0 when there is none.
  int RecNo() const { return Active() && cur_ >= 0 ? cur_ + 1 : 0; }
  bool SetRecNo(int rec_no);
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool IsEmpty() const;
  // The number of records. A query dataset asks the server once (a count statement)
  // and keeps the answer until it is opened again.
  virtual int RecordCount();
  // Whether record numbers are known for every record (the scroll bar can show them).
  virtual bool IsSequenced() const { return true; }

  bool Edit();
  bool Insert();
  bool Append();
  bool Post();
  void Cancel();
  bool Delete();
  bool Modified() const { return modified_; }
  virtual bool CanModify() const { return Active() && !ReadOnly; }
  bool ReadOnly = false;

  // Records for which OnFilterRecord answers false are left out while Filtered is on.
  bool Filtered() const { return filtered_; }
  void SetFiltered(bool filtered);
  TFilterRecordEvent OnFilterRecord;

  TBookmark GetBookmark() const;
  // The bookmark of the record at an index of the records in memory (empty for none): a
  // grid asks it for each row it paints.
  TBookmark Bookmark_At(int index) const;
  bool GotoBookmark(const TBookmark& bookmark);
  bool BookmarkValid(const TBookmark& bookmark);
  int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;
  // Where the record of a bookmark stands among the records (fetching more as needed);
  // -1 when no record has it.
  int Record_Index_Of(const TBookmark& bookmark) { return Active() ? Find_Bookmark(bookmark) : -1; }

  // The first record whose key fields ("A;B") hold the values becomes current.
  bool Locate(const QString& key_fields, const QList<FbValue>& values, TLocateOptions options = {});
  bool Locate(const QString& field, int64_t value) { return Locate(field, {FbValue::int64(value)}); }
  // The result field of that record, without moving; null when there is none.
  FbValue Lookup(const QString& key_fields, const QList<FbValue>& values, const QString& result_field);

  // Reads the records again, keeping the current one when it is still there.
  bool Refresh();

  // Notices are held from the first DisableControls until the matching EnableControls,
  // which sends one DataSetChanged (after an EditingChanged when the state changed).
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disable_count_ > 0; }

  void Add_Listener(TDataSetListener* listener);
  void Remove_Listener(TDataSetListener* listener);
  // Asks the controls to write their pending text into the fields.
  void UpdateRecord();
  // A control that could not write its pending text (text that is no value of the field)
  // says so while it is asked: the post or move that asked fails with that reason and the
  // record stays as it is, with what the operator typed still in the control.
  void Refuse_Update_Data(const QString& why) { update_refusal_ = why; }
  // Asks the control of a field to take the focus.
  void FocusField(TField* field);

  TDataSetNotifyEvent BeforeOpen;
  TDataSetNotifyEvent AfterOpen;
  TDataSetNotifyEvent AfterClose;
  TDataSetNotifyEvent BeforePost;
  TDataSetNotifyEvent AfterPost;
  TDataSetNotifyEvent AfterCancel;
  TDataSetNotifyEvent BeforeDelete;
  TDataSetNotifyEvent AfterDelete;
  TDataSetNotifyEvent AfterScroll;
  // An edit that could not start (a protected edit whose row another user holds): the
  // dataset stays browsing, Last_Error_Text says why.
  TDataSetErrorEvent OnEditError;
  // A new record's first values (the dataset is in insert state).
  TDataSetNotifyEvent OnNewRecord;
  // Fills the calculated fields of the record being read.
  TDataSetNotifyEvent OnCalcFields;

  const QString& Last_Error_Text() const { return last_error_text_; }

  // The records in memory: all of a memory dataset, those fetched so far of a query.
  int Loaded_Record_Count() const { return static_cast<int>(records_.size()); }
  // The current record's index among them (RecNo - 1); -1 for none.
  int Record_Index() const { return Active() ? cur_ : -1; }
  // Makes records up to `index` present (a query fetches them); false when there are
  // fewer.
  bool Fetch_To(int index);

  // One record as the dataset keeps it.
  struct TRecord {
    int64_t id = 0;  // unique in the dataset's life: the default bookmark
    std::vector<FbValue> values;  // at each field's value slot (lookup fields stay null)
  };

  // While one lives, the fields read the record at `index` (a grid paints its rows so);
  // the current record and the state do not change. An index with no record reads
  // nulls.
  class TRowReader {
   public:
    TRowReader(const TDataSet& data_set, int index);
    ~TRowReader();
    TRowReader(const TRowReader&) = delete;
    TRowReader& operator=(const TRowReader&) = delete;

   private:
    const TDataSet& data_set_;
    const TRecord* previous_;
    bool previous_on_;
  };

  // The table model.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The edit role: moves there, sets the field's text and posts.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // The message of an operation that needs an open dataset.
  static QString Closed_Data_Set_Text();

 protected:
  enum class TPostKind { Insert, Update };

  // Makes the data fields (the first time) and gets ready to hand out records; false
  // with the reason.
  virtual bool Open_Data(QString& why) = 0;
  virtual void Close_Data() = 0;
  // Up to `wanted` more records (their values at the fields' value slots); false when
  // no more come (an error sets `why`).
  virtual bool Fetch_Rows(int wanted, std::vector<std::vector<FbValue>>& rows, QString& why);
  virtual bool All_Fetched() const { return true; }
  // Stores a post: `record` holds the new values (the store may complete them, a new
  // key for one); for an update, `old_record` holds the values before the edit.
  virtual bool Apply_Post(TPostKind kind, int index, const TRecord* old_record, TRecord& record, QString& why) = 0;
  virtual bool Apply_Delete(int index, const TRecord& record, QString& why) = 0;
  // Reads the records again: Close_Data and Open_Data unless a dataset knows better.
  virtual bool Refresh_Data(QString& why);
  virtual TBookmark Bookmark_Of(const TRecord& record) const;
  // Before a stored record goes into edit (a query locks its row); false with the reason
  // keeps it browsing. The edit's end (post, cancel, close) releases what it took.
  virtual bool Start_Record_Edit(const TRecord& record, QString& why);
  virtual void End_Record_Edit() {}

  // Puts records into the dataset as a store keeps them (filter and calculated fields
  // applied); memory datasets use it at open and for rows added while open.
  void Add_Records(std::vector<std::vector<FbValue>> rows, int at = -1);
  // Puts kept records back (a memory dataset's refresh): those the filter takes.
  void Put_Records(const std::vector<std::shared_ptr<TRecord>>& records);
  void Set_Error(const QString& text) { last_error_text_ = text; }
  // Forgets the records and the position (before a refill).
  void Clear_Records();
  bool Record_Accepted(const TRecord& record);
  const std::vector<std::shared_ptr<TRecord>>& Records() const { return records_; }
  std::shared_ptr<TRecord> New_Record(std::vector<FbValue> values);
  // Keeps only the fields `keep` answers true for (before a query makes its own).
  void Remove_Data_Fields(const std::function<bool(const TField&)>& keep);
  TField* Add_Field_Object(std::unique_ptr<TField> field);
  // A field to another index of the list (its values stay where they are).
  void Move_Field(TField* field, int index);
  // Room for the values of every field in a record.
  int Value_Slot_Count() const { return slot_count_; }
  // Tells the listeners that fields changed (added, removed, shown or hidden).
  void Layout_Changed();

 private:
  friend class TField;

  FbValue Value_Of(const TField& field) const;
  bool Write_Value(TField& field, const FbValue& value);
  const TRecord* Reading_Record() const;
  void Calculate(TRecord& record);
  bool Check_Browse_Mode();
  // Asks the controls for their pending text; false (and the reason) when one refused.
  bool Collect_Update_Data();
  void Move_To(int index, bool bof, bool eof);
  void Notify(TDataEvent event, TField* field = nullptr, int distance = 0);
  void Set_State(TDataSetState state);
  bool Start_Insert(bool append);
  int Find_Record(const QStringList& names, const QList<FbValue>& values, TLocateOptions options);
  int Find_Bookmark(const TBookmark& bookmark);

  std::vector<std::unique_ptr<TField>> fields_;
  int fields_generation_ = 0;
  // The look-up of fields by name, made again once the fields have changed: a loader
  // reads a hundred fields of each of ten thousand rows by name.
  mutable std::unique_ptr<FbColumnNames> field_names_;
  mutable int field_names_generation_ = -1;
  int slot_count_ = 0;
  std::vector<std::shared_ptr<TRecord>> records_;
  TRecord edit_;  // the current record's values while editing or inserting
  int64_t next_id_ = 1;
  int cur_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  TDataSetState state_ = TDataSetState::dsInactive;
  bool modified_ = false;
  bool filtered_ = false;
  bool calculating_ = false;
  int disable_count_ = 0;
  TDataSetState state_at_disable_ = TDataSetState::dsInactive;
  // The record the fields read while reading_on_ (a TRowReader's row, a record being
  // filtered or calculated); none reads nulls.
  mutable const TRecord* reading_ = nullptr;
  mutable bool reading_on_ = false;
  TRecord* calc_record_ = nullptr;
  bool in_new_record_ = false;  // OnNewRecord may fill read-only fields
  std::vector<TDataSetListener*> listeners_;
  QString update_refusal_;
  QString last_error_text_;
};

}  // namespace zento
