/*
 * Keeps a grid's columns and their titles and works out the values they show. A value set on a
 * column or title is stored together with a bit in the column's assigned_; while that bit is
 * clear, the getter answers from the field, the grid or a fixed default. A default column
 * (customised_ false) hands some settings on to its field instead of storing them. Fields are
 * bound by name on demand in TMyColumn::Field. Changes travel through TMyColumn::Changed to the
 * collection's Update and on to the grid, and those made between BeginUpdate and EndUpdate are
 * merged into one notice.
 */
#include "components/my_column_logic.h"

#include "database/data_set.h"

#include <QFontMetrics>

#include <algorithm>

namespace zento {

// Tests single bits because a Qt alignment may carry vertical flags too; whatever is neither right
// nor centred counts as left.
TAlignment Alignment_Of_Field(const TField& field) {
  const Qt::Alignment alignment = field.Alignment();
  if (alignment & Qt::AlignRight) return taRightJustify;
  if (alignment & Qt::AlignHCenter) return taCenter;
  return taLeftJustify;
}

namespace {

Qt::Alignment qtAlignment(TAlignment alignment) { return Horizontal_Alignment(alignment); }

}  // namespace

// ---- TMyColumnTitle ----

bool TMyColumnTitle::Is(TColumnValue bit) const { return column_.Is_Assigned(bit); }

// The title has no bits of its own: its flags share assigned_ with the column's, so clearing that
// word resets the title too.
void TMyColumnTitle::Mark(TColumnValue bit) { column_.assigned_ |= bit; }

TAlignment TMyColumnTitle::Alignment() const { return Is(cvTitleAlignment) ? alignment_ : taLeftJustify; }

void TMyColumnTitle::SetAlignment(TAlignment alignment) {
  if (Is(cvTitleAlignment) && alignment == alignment_) return;
  alignment_ = alignment;
  Mark(cvTitleAlignment);
  column_.Changed(false);
}

QString TMyColumnTitle::Caption() const {
  // The bit decides, not the text: an empty caption that was assigned is shown as empty.
  if (Is(cvTitleCaption)) return caption_;
  if (const TField* field = column_.Field()) return field->DisplayName();
  return column_.FieldName();
}

void TMyColumnTitle::SetCaption(const QString& caption) {
  TMyColumnsGrid* grid = column_.Grid();
  TField* field = column_.Field();
  // On this path the text goes to the field and cvTitleCaption is not set, so Caption() goes on
  // reading the field's name.
  if (!column_.Customised() && grid && grid->Columns_Link_Active() && field) {
    field->DisplayLabel = caption;  // a default column's title is its field's label
  } else {
    if (Is(cvTitleCaption) && caption == caption_) return;
    caption_ = caption;
    Mark(cvTitleCaption);
  }
  column_.Changed(false);
}

TColor TMyColumnTitle::Color() const {
  if (Is(cvTitleColor)) return color_;
  TMyColumnsGrid* grid = column_.Grid();
  return grid ? grid->Columns_Fixed_Color() : clBtnFace;
}

void TMyColumnTitle::SetColor(TColor color) {
  // The value is compared only once the bit is set. Assigning the colour the title already
  // inherits still marks it, and from then on it no longer follows the grid.
  if (Is(cvTitleColor) && color == color_) return;
  color_ = color;
  Mark(cvTitleColor);
  column_.Changed(false);
}

QFont TMyColumnTitle::Font() const {
  if (Is(cvTitleFont)) return font_;
  TMyColumnsGrid* grid = column_.Grid();
  return grid ? grid->Columns_Title_Font() : column_.Font();
}

void TMyColumnTitle::SetFont(const QFont& font) {
  // Font and font colour share one bit. The inherited colour has to be copied before Mark, because
  // afterwards FontColor() answers from font_color_, which would still hold an old value.
  // SetFontColor does the same for the font.
  if (!Is(cvTitleFont)) font_color_ = FontColor();
  font_ = font;
  Mark(cvTitleFont);
  column_.Changed(false);
}

TColor TMyColumnTitle::FontColor() const {
  if (Is(cvTitleFont)) return font_color_;
  TMyColumnsGrid* grid = column_.Grid();
  return grid ? grid->Columns_Title_Font_Color() : column_.FontColor();
}

void TMyColumnTitle::SetFontColor(TColor color) {
  if (!Is(cvTitleFont)) font_ = Font();
  font_color_ = color;
  Mark(cvTitleFont);
  column_.Changed(false);
}

// Copies assigned values alone and clears nothing here; TMyColumn::Assign has already restored the
// defaults by the time it calls this.
void TMyColumnTitle::Assign(const TMyColumnTitle& other) {
  if (other.Is(cvTitleAlignment)) SetAlignment(other.alignment_);
  if (other.Is(cvTitleCaption)) SetCaption(other.caption_);
  if (other.Is(cvTitleColor)) SetColor(other.color_);
  if (other.Is(cvTitleFont)) {
    SetFont(other.font_);
    SetFontColor(other.font_color_);
  }
}

void TMyColumnTitle::RestoreDefaults() {
  // Read before the bits are cleared: losing an own font is reported as a change to the whole
  // grid, anything else as a change to this column.
  const bool font_assigned = Is(cvTitleFont);
  // Clears the four title bits and keeps the column's. The cast is needed because ~ works on a
  // promoted int.
  column_.assigned_ &= static_cast<uint16_t>(~(cvTitleColor | cvTitleCaption | cvTitleAlignment | cvTitleFont));
  caption_.clear();
  font_ = QFont();
  column_.Changed(font_assigned);
}

// ---- TMyColumn ----

TMyColumn::TMyColumn(TMyDBGridColumns* collection)
    : collection_(collection), title_(std::make_unique<TMyColumnTitle>(*this)) {}

TMyColumn::~TMyColumn() = default;

TMyColumnsGrid* TMyColumn::Grid() const { return collection_ ? collection_->Grid() : nullptr; }

int TMyColumn::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

TDataSet* TMyColumn::Data_Set() const {
  TMyColumnsGrid* grid = Grid();
  return grid ? grid->Columns_Data_Set() : nullptr;
}

// The field is still one of the dataset's: nothing was added, removed or moved since it
// was bound, or the dataset still holds it.
bool TMyColumn::Field_Still_There() const {
  const TDataSet* data_set = Data_Set();
  if (!field_ || !data_set) return false;
  // An equal generation means the field list has not changed since the binding, which saves the
  // search below.
  if (data_set->Fields_Generation() == field_generation_) return true;
  // The stored pointer is compared without being followed, so a field that is already gone is not
  // touched. A hit stores the new generation, making the next call quick again.
  for (int i = 0; i < data_set->FieldCount(); ++i)
    if (data_set->Fields(i) == field_) {
      field_generation_ = data_set->Fields_Generation();
      return true;
    }
  return false;
}

// Binds on demand, so a getter may change the column. A customised column whose field has left
// keeps its name and is looked up again below, which lets it pick up a new field of the same name.
TField* TMyColumn::Field() const {
  if (field_ && !Field_Still_There()) {
    // The field left its dataset: a default column forgets it and its defaults come back.
    auto* self = const_cast<TMyColumn*>(this);
    // The field and the name are cleared before RestoreDefaults, whose Changed may reach the grid;
    // a call back into Field() then finds nothing left to drop.
    self->field_ = nullptr;
    if (!customised_) {
      self->field_name_.clear();
      self->RestoreDefaults();
    }
  }
  if (!field_ && !field_name_.isEmpty()) {
    TDataSet* data_set = Data_Set();
    if (data_set && (data_set->Active() || data_set->FieldCount() > 0)) {
      if (TField* found = data_set->FindField(field_name_)) const_cast<TMyColumn*>(this)->Bind(found);
    }
  }
  return field_;
}

void TMyColumn::Bind(TField* field) {
  if (field_ == field) return;
  field_ = field;
  const TDataSet* data_set = Data_Set();
  // The generation is stored with the pointer, since Field_Still_There relies on the pair
  // belonging together.
  field_generation_ = data_set ? data_set->Fields_Generation() : -1;
  if (field_) {
    // From here the name is the field's full name, whatever was written before. Unbinding a
    // default column instead clears the name and its own settings.
    field_name_ = field_->FullName();
  } else if (!customised_) {
    field_name_.clear();
    RestoreDefaults();
  }
  Changed(false);
}

void TMyColumn::SetField(TField* field) { Bind(field); }

void TMyColumn::SetFieldName(const QString& name) {
  TField* found = nullptr;
  TMyColumnsGrid* grid = Grid();
  TDataSet* data_set = Data_Set();
  // While the grid is loading the name is stored unresolved, and Field() looks it up later.
  if (!name.isEmpty() && grid && !grid->Columns_Loading() && data_set) found = data_set->FindField(name);
  field_name_ = name;  // a name that binds no field stays as it was written
  if (found != field_) {
    // Dropped directly and not through Bind(nullptr), which on a default column would erase the
    // name just stored and restore its defaults.
    field_ = nullptr;
    if (found) Bind(found);
  }
  Changed(false);
}

TColor TMyColumn::Color() const {
  if (Is_Assigned(cvColor)) return color_;
  TMyColumnsGrid* grid = Grid();
  return grid ? grid->Columns_Grid_Color() : clWhite;
}

void TMyColumn::SetColor(TColor color) {
  if (Is_Assigned(cvColor) && color == color_) return;
  color_ = color;
  assigned_ |= cvColor;
  Changed(false);
}

QFont TMyColumn::Font() const {
  if (Is_Assigned(cvFont)) return font_;
  TMyColumnsGrid* grid = Grid();
  return grid ? grid->Columns_Grid_Font() : QFont();
}

void TMyColumn::SetFont(const QFont& font) {
  // As in the title, the inherited colour is taken over before the shared cvFont bit is set.
  if (!Is_Assigned(cvFont)) font_color_ = FontColor();
  font_ = font;
  assigned_ |= cvFont;
  Changed(false);
}

TColor TMyColumn::FontColor() const {
  if (Is_Assigned(cvFont)) return font_color_;
  TMyColumnsGrid* grid = Grid();
  return grid ? grid->Columns_Grid_Font_Color() : clWindowText;
}

void TMyColumn::SetFontColor(TColor color) {
  if (!Is_Assigned(cvFont)) font_ = Font();
  font_color_ = color;
  assigned_ |= cvFont;
  Changed(false);
}

TAlignment TMyColumn::Alignment() const {
  if (Is_Assigned(cvAlignment)) return alignment_;
  const TField* field = Field();
  return field ? Alignment_Of_Field(*field) : taLeftJustify;
}

void TMyColumn::SetAlignment(TAlignment alignment) {
  TMyColumnsGrid* grid = Grid();
  TField* field = Field();
  // A default column on an active link changes the field itself and sets no bit here. SetReadOnly
  // follows the same rule.
  if (!customised_ && grid && grid->Columns_Link_Active() && field) {
    field->SetAlignment(qtAlignment(alignment));
  } else {
    if (Is_Assigned(cvAlignment) && alignment == alignment_) return;
    alignment_ = alignment;
    assigned_ |= cvAlignment;
  }
  Changed(false);
}

bool TMyColumn::ReadOnly() const {
  // An assigned value settles the matter alone: false makes the column writable here even in a
  // read-only grid. Without one, a read-only grid or a read-only field is enough.
  if (Is_Assigned(cvReadOnly)) return read_only_;
  TMyColumnsGrid* grid = Grid();
  const TField* field = Field();
  return (grid && grid->Columns_Grid_Read_Only()) || (field && field->ReadOnly);
}

void TMyColumn::SetReadOnly(bool read_only) {
  TMyColumnsGrid* grid = Grid();
  TField* field = Field();
  if (!customised_ && grid && grid->Columns_Link_Active() && field) {
    field->ReadOnly = read_only;
  } else {
    if (Is_Assigned(cvReadOnly) && read_only == read_only_) return;
    read_only_ = read_only;
    assigned_ |= cvReadOnly;
  }
  Changed(false);
}

int TMyColumn::Width() const {
  // -1 stands for a column that is not showing; SetWidth refuses to store that value.
  if (!Showing()) return -1;
  return Is_Assigned(cvWidth) ? width_ : DefaultWidth();
}

void TMyColumn::SetWidth(int width) {
  TMyColumnsGrid* grid = Grid();
  TField* field = Field();
  bool store = true;
  if (!customised_ && grid && grid->Columns_Have_Window() && field && grid->Columns_Field_Updates()) {
    // A default column's width is its field's display width in characters.
    const int average = std::max(1, QFontMetrics(Font()).averageCharWidth());
    // Takes 3 pixels off and rounds to the nearest character. With an average of 8, a width of 84
    // gives (84 + 4 - 3) / 8 = 10 characters, and 87 gives 11. The outer max keeps a very small
    // width from going negative.
    field->SetDisplayWidth(std::max(0, (width + average / 2 - 3) / average));
    // When the layout comes from the dataset the field now carries the width, so the column keeps
    // a copy only if it already had one of its own.
    store = !grid->Columns_Layout_From_Data_Set() || Is_Assigned(cvWidth);
  }
  // DefaultWidth() already reflects the display width set above. An unassigned column given
  // exactly its default stays unassigned and goes on following font, field and caption.
  if (store && width != -1 && (Is_Assigned(cvWidth) || width != DefaultWidth())) {
    width_ = width;
    assigned_ |= cvWidth;
  }
  Changed(false);
}

int TMyColumn::DefaultWidth() const {
  TMyColumnsGrid* grid = Grid();
  if (!grid) return 64;
  const TField* field = Field();
  if (!field) return grid->Columns_Default_Col_Width();
  const QFontMetrics metrics(Font());
  // With a '0' 7 pixels wide and a display width of 10 this is 74; if titles are shown and the
  // caption measures 90 pixels, the result rises to 94.
  int width = metrics.horizontalAdvance(QLatin1Char('0')) * field->DisplayWidth() + 4;
  if (grid->Columns_Show_Titles())
    width = std::max(width, QFontMetrics(title_->Font()).horizontalAdvance(title_->Caption()) + 4);
  return width;
}

int TMyColumn::ImeMode() const { return ime_mode_; }

void TMyColumn::SetImeMode(int mode) {
  // Zero on an unassigned column is ignored so that it does not count as a setting; once assigned,
  // zero is stored like any other mode. SetImeName treats an empty name the same way.
  if (Is_Assigned(cvImeMode) || mode != 0) {
    ime_mode_ = mode;
    assigned_ |= cvImeMode;
    Changed(false);
  }
}

QString TMyColumn::ImeName() const { return ime_name_; }

void TMyColumn::SetImeName(const QString& name) {
  if (Is_Assigned(cvImeName) || !name.isEmpty()) {
    ime_name_ = name;
    assigned_ |= cvImeName;
    Changed(false);
  }
}

QStringList& TMyColumn::PickList() {
  // Even a read creates the list. Code that must tell "no list" from an empty one has to look at
  // pick_list_ itself, as Assign does.
  if (!pick_list_) pick_list_ = std::make_unique<QStringList>();
  return *pick_list_;
}

// The items are copied, so the caller keeps its list; null removes this column's list.
void TMyColumn::SetPickList(const QStringList* items) {
  if (!items) pick_list_.reset();
  else PickList() = *items;
}

void TMyColumn::SetButtonStyle(TColumnButtonStyle style) {
  button_style_ = style;
  Changed(false);
}

void TMyColumn::SetVisible(bool visible) {
  visible_ = visible;
  // Reported as a change to the whole grid, as showing or hiding a column moves its neighbours.
  Changed(true);
}

void TMyColumn::SetExpanded(bool expanded) {
  // Kept and stored only: no field of ours has child fields to show in its place.
  expanded_ = expanded;
  Changed(true);
}

void TMyColumn::SetLeftMargin(int margin) {
  left_margin_ = margin;
  if (Visible()) Changed(false);  // a hidden column has nothing to repaint
}

void TMyColumn::SetTitleMarginLR(int margin) {
  title_margin_lr_ = margin;
  Changed(false);
}

void TMyColumn::SetIndex(int index) {
  if (!collection_) return;
  TMyColumnsGrid* grid = Grid();
  const int from = Index();
  // A target beyond either end becomes the first or last place. The column is itself in the
  // collection, so the upper bound is not below zero.
  index = std::clamp(index, 0, collection_->Count() - 1);
  if (index == from) return;
  if (!customised_ && grid && grid->Columns_Link_Active() && !grid->Columns_In_Layout()) {
    // A default column follows its field: the field takes the place of the field of the
    // column at the target.
    TField* own = Field();
    const TField* target = collection_->Items(index)->Field();
    // The field is moved along with the column so that the dataset's order agrees. This is skipped
    // while the grid is laying out its columns.
    if (own && target) own->SetIndex(target->Index());
  }
  collection_->Move(from, index);
}

void TMyColumn::Assign(const TMyColumn& other) {
  if (collection_) collection_->BeginUpdate();
  // Reset first, so that a value unassigned in the source ends up unassigned here instead of
  // keeping this column's old one. The update bracket turns the many setter calls into one notice.
  RestoreDefaults();
  SetFieldName(other.field_name_);
  if (other.Is_Assigned(cvColor)) SetColor(other.color_);
  if (other.Is_Assigned(cvWidth)) SetWidth(other.width_);
  if (other.Is_Assigned(cvFont)) {
    SetFont(other.font_);
    SetFontColor(other.font_color_);
  }
  if (other.Is_Assigned(cvImeMode)) SetImeMode(other.ime_mode_);
  if (other.Is_Assigned(cvImeName)) SetImeName(other.ime_name_);
  if (other.Is_Assigned(cvAlignment)) SetAlignment(other.alignment_);
  if (other.Is_Assigned(cvReadOnly)) SetReadOnly(other.read_only_);
  title_->Assign(*other.title_);
  DropDownRows = other.DropDownRows;
  SetButtonStyle(other.button_style_);
  SetPickList(other.pick_list_.get());
  popup_menu_ = other.popup_menu_;
  SetVisible(other.visible_);
  expanded_ = other.expanded_;
  Selectable = other.Selectable;
  Printable = other.Printable;
  PrintTitle = other.PrintTitle;
  Resizable = other.Resizable;
  Moveable = other.Moveable;
  MaxAutoWidth = other.MaxAutoWidth;
  Tag = other.Tag;
  if (collection_) collection_->EndUpdate();
}

void TMyColumn::RestoreDefaults() {
  const bool font_assigned = Is_Assigned(cvFont);
  // Must come before assigned_ is zeroed: the title looks at its own font bit to decide how wide a
  // change to report. The field binding, name and visibility are not reset.
  title_->RestoreDefaults();
  assigned_ = 0;
  font_ = QFont();
  pick_list_.reset();
  button_style_ = cbsAuto;
  Changed(font_assigned);
}

QString TMyColumn::GetDisplayName() const { return field_name_.isEmpty() ? QStringLiteral("TMyColumn") : field_name_; }

// A null column tells Update that the whole grid is concerned.
void TMyColumn::Changed(bool all) {
  if (collection_) collection_->Update(all ? nullptr : this);
}

// ---- TMyDBGridColumns ----

TMyColumn* TMyDBGridColumns::Items(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TMyColumn* TMyDBGridColumns::Add() {
  items_.push_back(std::make_unique<TMyColumn>(this));
  Update(nullptr);
  return items_.back().get();
}

TMyColumn* TMyDBGridColumns::Add_Default() {
  auto column = std::make_unique<TMyColumn>(this);
  // Cleared before the column is added and Update runs, so a grid that asks State() during the
  // notice already sees a default column.
  column->customised_ = false;
  items_.push_back(std::move(column));
  Update(nullptr);
  return items_.back().get();
}

void TMyDBGridColumns::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // Destroys the column, so pointers to it become invalid, and the later columns shift down by
  // one.
  items_.erase(items_.begin() + index);
  Update(nullptr);
}

void TMyDBGridColumns::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Update(nullptr);
}

void TMyDBGridColumns::Move(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
  std::unique_ptr<TMyColumn> moved = std::move(items_[static_cast<size_t>(from)]);
  items_.erase(items_.begin() + from);
  // `to` is the place in the finished list: moving A from 0 to 2 in A B C D leaves B C D after the
  // erase and B C A D after the insert.
  items_.insert(items_.begin() + to, std::move(moved));
  Update(nullptr);
}

int TMyDBGridColumns::IndexOf(const TMyColumn* column) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == column) return static_cast<int>(i);
  return -1;
}

TDBGridColumnsState TMyDBGridColumns::State() const {
  // The first column speaks for all of them, and an empty list counts as default.
  return !items_.empty() && items_.front()->Customised() ? TDBGridColumnsState::csCustomized
                                                          : TDBGridColumnsState::csDefault;
}

void TMyDBGridColumns::SetState(TDBGridColumnsState state) {
  if (state == State()) return;
  // Going back to default just empties the list; going to customised builds one column per dataset
  // field.
  if (state == TDBGridColumnsState::csDefault) Clear();
  else RebuildColumns();
}

void TMyDBGridColumns::RebuildColumns() {
  TDataSet* data_set = grid_ ? grid_->Columns_Data_Set() : nullptr;
  if (!data_set) {
    Clear();
    return;
  }
  grid_->Columns_Begin_Layout();
  BeginUpdate();
  Clear();
  for (int i = 0; i < data_set->FieldCount(); ++i) Add()->SetFieldName(data_set->Fields(i)->FullName());
  // Ends before the layout bracket does, so the single notice reaches the grid while its layout is
  // still open.
  EndUpdate();
  grid_->Columns_End_Layout();
}

void TMyDBGridColumns::Assign(const TMyDBGridColumns& other) {
  BeginUpdate();
  items_.clear();
  for (const auto& column : other.items_) {
    TMyColumn* copy = column->Customised() ? Add() : Add_Default();
    copy->Assign(*column);
  }
  // Set by hand because items_.clear() reports nothing; without it, assigning an empty list would
  // leave the grid showing the old columns.
  changed_while_updating_ = true;
  EndUpdate();
}

void TMyDBGridColumns::EndUpdate() {
  // Brackets nest and only the outermost end reports; an end without a begin is ignored.
  if (update_count_ == 0 || --update_count_ > 0) return;
  if (changed_while_updating_) {
    changed_while_updating_ = false;
    Update(nullptr);
  }
}

void TMyDBGridColumns::Update(TMyColumn* column) {
  // Which column changed is not remembered, so even a single held change comes out as a change to
  // the whole grid.
  if (update_count_ > 0) {
    changed_while_updating_ = true;
    return;
  }
  // Notices during loading are dropped, not held for later.
  if (!grid_ || grid_->Columns_Loading()) return;
  if (column) grid_->Column_Changed(column->Index());
  else grid_->Columns_Changed();
}

}  // namespace zento
