#pragma once
// The data grid's link to its dataset: the field map (which field each grid column shows)
// and the notices the grid reacts to, handed to the grid through TMyGridDataLinkTarget so
// that the link stands without the grid's widget.

#include "components/data_source_logic.h"

#include <QString>

#include <vector>

namespace zento {

// What the data grid answers for its link.
class TMyGridDataLinkTarget {
 public:
  virtual ~TMyGridDataLinkTarget() = default;
  // The dataset was opened or closed (also: the source changed or was switched off).
  virtual void LinkActive(bool active) = 0;
  // The records changed as a whole: row count, scroll bar, current row, editor, repaint.
  virtual void DataChanged() = 0;
  // The link's buffer moved by `distance` rows.
  virtual void Scroll(int distance) = 0;
  // Fields came, went or changed; the link's In_Layout_From_DataSet() is true meanwhile.
  virtual void LayoutChanged() = 0;
  // A field of the current record changed (none: the whole record).
  virtual void RecordChanged(TField* field) = 0;
  // The dataset went into or out of edit or insert: the indicator of the selected row.
  virtual void EditingChanged() = 0;
  // Move to the field's column and show the editor; true when the grid took the focus.
  virtual bool FocusControl(TField* field) = 0;
  // Write the editor's pending text into the field; false when the field refused it (the
  // link then stays modified, so that the text is not lost).
  virtual bool UpdateData() = 0;
};

class TMyGridDataLink : public TDataLink {
 public:
  // Entries a field map may hold: what the map's 32-bit count allows.
  static constexpr int Max_Field_Map_Entries = 268435454;
  static QString Too_Many_Columns_Text() { return QStringLiteral("Grid requested to display more than 256 columns"); }

  explicit TMyGridDataLink(TMyGridDataLinkTarget& grid) : grid_(grid) {}

  // The field map. A sparse map keeps an entry (-1) for a name with no field, so that
  // the entries stay in step with the grid's columns; a full map takes only fields.
  bool Sparse_Map() const { return sparse_; }
  void Set_Sparse_Map(bool sparse) { sparse_ = sparse; }
  void ClearMapping() { map_.clear(); }
  // Adds the field of that name; false (and Last_Error_Text) when the map is full, or
  // when the name names no field of a full map.
  bool AddMapping(const QString& field_name);
  int FieldCount() const { return static_cast<int>(map_.size()); }
  // The field of an entry; none for an empty entry or while inactive.
  TField* Fields(int index) const;
  int Mapped_Index(int index) const { return index >= 0 && index < FieldCount() ? map_[static_cast<size_t>(index)] : -1; }

  // The grid's editor holds a change not written yet.
  bool Modified() const { return modified_; }
  void Modified_Set() { modified_ = true; }
  // A modified link forgets the editor's change (the record is shown again); otherwise
  // the dataset's edit is cancelled.
  void Reset();
  bool In_Layout_From_DataSet() const { return layout_from_data_set_; }
  const QString& Last_Error_Text() const { return last_error_; }

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(int distance) override;
  void LayoutChanged() override;
  void RecordChanged(TField* field) override;
  void EditingChanged() override;
  void UpdateData() override;
  bool FocusControl(TField* field) override;

 private:
  TMyGridDataLinkTarget& grid_;
  std::vector<int> map_;
  bool sparse_ = false;
  bool modified_ = false;
  bool layout_from_data_set_ = false;
  QString last_error_;
};

}  // namespace zento
