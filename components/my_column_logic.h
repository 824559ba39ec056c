#pragma once
// The columns of the data grid: each shows one field of the dataset and carries how it
// looks (colour, font, alignment, width, title), how it is edited (button, pick list,
// drop-down rows) and the system's own attributes (selecting, printing, sizing, moving,
// boolean glyphs, margins).
//
// A display attribute is either assigned (set on the column, stored with the form) or a
// default taken live from the grid or the field. The collection is customised (its
// columns were defined by a form or by code) or default (the grid makes one column per
// visible field at every layout).
//
// The columns reach their grid only through TMyColumnsGrid, so that they stand without
// the grid's widget. Firebird has no object, array or nested dataset fields: a column
// never has a parent or children, Expandable is always false and Expanded is only kept.

#include "components/alignment.h"
#include "components/color_logic.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QObject;

namespace zento {

class TDataSet;
class TField;
class TMyColumn;
class TMyDBGridColumns;

// What the columns ask of the grid that owns them.
class TMyColumnsGrid {
 public:
  virtual ~TMyColumnsGrid() = default;
  // The dataset of the grid's data source; none without one.
  virtual TDataSet* Columns_Data_Set() const = 0;
  // The grid's data link is active.
  virtual bool Columns_Link_Active() const = 0;
  // The grid is being read from its form (changes are not reported then).
  virtual bool Columns_Loading() const { return false; }
  virtual TColor Columns_Grid_Color() const = 0;
  virtual TColor Columns_Fixed_Color() const = 0;
  virtual QFont Columns_Grid_Font() const = 0;
  virtual QFont Columns_Title_Font() const = 0;
  // The text colours that go with the two fonts (a Qt font has none of its own).
  virtual TColor Columns_Grid_Font_Color() const { return clWindowText; }
  virtual TColor Columns_Title_Font_Color() const { return clWindowText; }
  virtual bool Columns_Grid_Read_Only() const = 0;
  virtual int Columns_Default_Col_Width() const = 0;
  // Titles are shown (dgTitles).
  virtual bool Columns_Show_Titles() const = 0;
  // The grid has its window (widths are measured and given to fields then).
  virtual bool Columns_Have_Window() const { return true; }
  // A layout change is coming from the dataset; field updates are on.
  virtual bool Columns_Layout_From_Data_Set() const { return false; }
  virtual bool Columns_Field_Updates() const { return true; }
  // A batch of column changes (BeginLayout / EndLayout) and whether one is open.
  virtual void Columns_Begin_Layout() {}
  virtual void Columns_End_Layout() {}
  virtual bool Columns_In_Layout() const { return false; }
  // One column changed: repaint its grid column and take its width. All changed: the
  // grid's LayoutChanged.
  virtual void Column_Changed(int data_column) = 0;
  virtual void Columns_Changed() = 0;
};

enum TColumnButtonStyle : uint8_t { cbsAuto = 0, cbsEllipsis = 1, cbsNone = 2 };
enum col_bool_check_type : uint8_t {
  bool_only_true,
  bool_only_false,
  bool_true_false,
  bool_grid_default,
  bool_grid_none,
  bool_grid_text,
};
enum class TDBGridColumnsState { csDefault, csCustomized };

// Bits of a column's assigned values.
enum TColumnValue : uint16_t {
  cvColor = 1 << 0,
  cvWidth = 1 << 1,
  cvFont = 1 << 2,
  cvAlignment = 1 << 3,
  cvReadOnly = 1 << 4,
  cvTitleColor = 1 << 5,
  cvTitleCaption = 1 << 6,
  cvTitleAlignment = 1 << 7,
  cvTitleFont = 1 << 8,
  cvImeMode = 1 << 9,
  cvImeName = 1 << 10,
};

class TMyColumnTitle {
 public:
  explicit TMyColumnTitle(TMyColumn& column) : column_(column) {}

  TAlignment Alignment() const;
  void SetAlignment(TAlignment alignment);
  // Its own caption, else the field's display name, else the column's FieldName.
  QString Caption() const;
  void SetCaption(const QString& caption);
  // Its own colour, else the grid's fixed colour (the button face without a grid).
  TColor Color() const;
  void SetColor(TColor color);
  // Its own font, else the grid's title font (the column's font without a grid).
  QFont Font() const;
  void SetFont(const QFont& font);
  // The font's colour: part of the font, so it is assigned with it.
  TColor FontColor() const;
  void SetFontColor(TColor color);

  // Copies only what the other title has assigned.
  void Assign(const TMyColumnTitle& other);
  void RestoreDefaults();

 private:
  bool Is(TColumnValue bit) const;
  void Mark(TColumnValue bit);

  TMyColumn& column_;
  QString caption_;
  QFont font_;
  TColor font_color_ = clWindowText;
  TColor color_ = clBtnFace;
  TAlignment alignment_ = taLeftJustify;
};

class TMyColumn {
 public:
  explicit TMyColumn(TMyDBGridColumns* collection = nullptr);
  ~TMyColumn();
  TMyColumn(const TMyColumn&) = delete;
  TMyColumn& operator=(const TMyColumn&) = delete;

  TMyDBGridColumns* Collection() const { return collection_; }
  TMyColumnsGrid* Grid() const;
  int Index() const;
  // Moves the column in its collection (a default column moves its field instead).
  void SetIndex(int index);

  // The bound field: looked up by FieldName on first use; a field that left its dataset
  // is dropped.
  TField* Field() const;
  void SetField(TField* field);
  const QString& FieldName() const { return field_name_; }
  void SetFieldName(const QString& name);

  TColor Color() const;
  void SetColor(TColor color);
  QFont Font() const;
  void SetFont(const QFont& font);
  // The font's colour: part of the font, so it is assigned with it.
  TColor FontColor() const;
  void SetFontColor(TColor color);
  TAlignment Alignment() const;
  void SetAlignment(TAlignment alignment);
  bool ReadOnly() const;
  void SetReadOnly(bool read_only);
  // -1 when the column is not showing; its own width, else DefaultWidth.
  int Width() const;
  void SetWidth(int width);
  int DefaultWidth() const;
  int ImeMode() const;
  void SetImeMode(int mode);
  QString ImeName() const;
  void SetImeName(const QString& name);
  uint16_t AssignedValues() const { return assigned_; }
  bool Is_Assigned(TColumnValue bit) const { return (assigned_ & bit) != 0; }

  TMyColumnTitle& Title() { return *title_; }
  const TMyColumnTitle& Title() const { return *title_; }

  // Made on its first read; SetPickList(nullptr) frees it.
  QStringList& PickList();
  bool Has_Pick_List() const { return pick_list_ != nullptr; }
  void SetPickList(const QStringList* items);
  QObject* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(QObject* menu) { popup_menu_ = menu; }
  TColumnButtonStyle ButtonStyle() const { return button_style_; }
  void SetButtonStyle(TColumnButtonStyle style);
  uint32_t DropDownRows = 7;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  bool Expandable() const { return false; }
  int Depth() const { return 0; }
  TMyColumn* ParentColumn() const { return nullptr; }
  bool Showing() const { return visible_; }
  // Made by a form or by code (true), or by the grid from the dataset (false).
  bool Customised() const { return customised_; }

  bool Selectable = true;
  bool Printable = true;
  bool PrintTitle = true;
  int MaxAutoWidth = 0;
  bool Resizable = true;
  bool Moveable = true;
  int Tag = 0;
  col_bool_check_type Boolean_check = bool_grid_default;
  int LeftMargin() const { return left_margin_; }
  void SetLeftMargin(int margin);
  int TitleMarginLR() const { return title_margin_lr_; }
  void SetTitleMarginLR(int margin);
  int RotateAngle = 0;
  bool PrintWordWrap = true;

  // Copies another column inside one update of the collection; RotateAngle,
  // PrintWordWrap, Boolean_check, LeftMargin and TitleMarginLR stay this column's.
  void Assign(const TMyColumn& other);
  void RestoreDefaults();
  QString GetDisplayName() const;

  // Tells the collection: the layout changed (all) or only this column.
  void Changed(bool all);

 private:
  friend class TMyDBGridColumns;
  friend class TMyColumnTitle;  // its assigned bits are the column's
  TDataSet* Data_Set() const;
  bool Field_Still_There() const;
  void Bind(TField* field);

  TMyDBGridColumns* collection_;
  mutable TField* field_ = nullptr;
  mutable int field_generation_ = -1;
  QString field_name_;
  TColor color_ = clWindow;
  int width_ = 64;
  std::unique_ptr<TMyColumnTitle> title_;
  QFont font_;
  TColor font_color_ = clWindowText;
  int ime_mode_ = 0;
  QString ime_name_;
  std::unique_ptr<QStringList> pick_list_;
  QObject* popup_menu_ = nullptr;
  TColumnButtonStyle button_style_ = cbsAuto;
  TAlignment alignment_ = taLeftJustify;
  bool read_only_ = false;
  uint16_t assigned_ = 0;
  bool visible_ = true;
  bool expanded_ = true;
  bool customised_ = true;
  int left_margin_ = 0;
  int title_margin_lr_ = 0;
};

class TMyDBGridColumns {
 public:
  explicit TMyDBGridColumns(TMyColumnsGrid* grid = nullptr) : grid_(grid) {}
  TMyDBGridColumns(const TMyDBGridColumns&) = delete;
  TMyDBGridColumns& operator=(const TMyDBGridColumns&) = delete;

  TMyColumnsGrid* Grid() const { return grid_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMyColumn* Items(int index) const;
  // A customised column at the end.
  TMyColumn* Add();
  // A column the grid makes from the dataset.
  TMyColumn* Add_Default();
  void Delete(int index);
  void Clear();
  void Move(int from, int to);
  int IndexOf(const TMyColumn* column) const;

  TDBGridColumnsState State() const;
  void SetState(TDBGridColumnsState state);
  // One customised column per field of the dataset, in field order.
  void RebuildColumns();
  // Copies every column of another collection.
  void Assign(const TMyDBGridColumns& other);

  void BeginUpdate() { ++update_count_; }
  void EndUpdate();
  // The change notice of a column (none: all of them).
  void Update(TMyColumn* column);

 private:
  TMyColumnsGrid* grid_;
  std::vector<std::unique_ptr<TMyColumn>> items_;
  int update_count_ = 0;
  bool changed_while_updating_ = false;
};

// The horizontal alignment of a field as a column's.
TAlignment Alignment_Of_Field(const TField& field);

}  // namespace zento
