#pragma once
// TMyCustomListBox: the list box of the forms, mostly a compact choice between a few
// values laid out in columns (a two-column "OXI" / "NAI" list, owner-drawn, with a
// permanent frame and the arrows moving between fields). It carries the input convention
// (input_convention.h) with the list boxes' variant: Up and Down move between fields
// only with UpDown (off by default), moves start from the form's active control, Enter
// takes ByPressedEnter only while the list is enabled, Escape runs its handler and goes
// on, a disabled list shows DisabledColor. TMyListBox publishes it as it stands;
// TMyDBListBox (my_db_list_box.h) binds it to a field.
//
// OnChange fires when the operator changed the selection with a key or the left button,
// and at every mouse move while the left button pressed in the list is held (a drag over
// the items), whether or not the item under the mouse changed.

#include <QListWidget>
#include <QStringList>

#include <functional>

#include "components/alignment.h"
#include "components/input_convention.h"
#include "components/rx_label_logic.h"
#include "components/control_styles.h"

class QPainter;

namespace zento {

enum TListBoxStyle : uint8_t { lbStandard = 0, lbOwnerDrawFixed = 1, lbOwnerDrawVariable = 2 };

class TMyCustomListBox;
// A form's own item painting (owner-draw styles): the canvas already holds the item's font
// and colours; index -1 paints the empty list's focus row.
using TListDrawItemEvent =
    std::function<void(TMyCustomListBox* sender, int index, QPainter& canvas, const QRect& rect, bool selected)>;

class TMyCustomListBox : public QListWidget, public TInputConvention {
  Q_OBJECT

 public:
  explicit TMyCustomListBox(QWidget* parent = nullptr);
  ~TMyCustomListBox() override;

  // The list boxes' name of the Escape handler.
  TNotifyEvent& ByPressedEscEvent = ByPressedEscapeEvent;

  QStringList Items() const;
  // Replaces the items (the selection goes).
  virtual void SetItems(const QStringList& items);
  // The selected item; -1 for none.
  int ItemIndex() const;
  // An index outside the items selects none.
  void SetItemIndex(int index);

  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle style);
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int height);
  // 0: one column that scrolls; n: n columns side by side, the items flowing down each.
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle value);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle value);
  // Loading with a height of 0 makes the list one item high.
  bool IntegralHeight = false;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  TColor SelectedColor() const { return selected_color_; }
  void SetSelectedColor(TColor value);
  TColor SelectedFontColor() const { return selected_font_color_; }
  void SetSelectedFontColor(TColor value);
  bool SelectedUnderline() const { return selected_underline_; }
  void SetSelectedUnderline(bool value);
  // The item selected once loading has finished.
  int OpenItemIndex() const { return open_item_index_; }
  void SetOpenItemIndex(int value) { open_item_index_ = value; }
  // A vertical line at x = VertLineLeft over the whole list.
  bool DrawVertLine() const { return draw_vert_line_; }
  void SetDrawVertLine(bool value);
  int VertLineLeft() const { return vert_line_left_; }
  void SetVertLineLeft(int value);
  // The frame shown all the time, whatever marks the control.
  bool Shape1_Always_Visible() const;
  void SetShape1_Always_Visible(bool value);

  TNotifyEvent OnChange;
  TListDrawItemEvent OnDrawItem;

  TNotifyEvent OnClick;

  // Paints one item as the owner-draw styles do.
  void Draw_Item(QPainter& canvas, int index, const QRect& rect, bool selected);

 protected:
  // The operator changed the selection (a key, a press, a drag): OnClick.
  virtual void Click();
  // A key the list would handle itself, after the convention's steps; true when the
  // control consumed it (the data-aware list refuses keys while its record cannot be
  // edited).
  virtual bool Own_Key(QKeyEvent*) { return false; }
  // Whether a left press may change the selection now.
  virtual bool May_Press_Select() { return true; }

  void Loaded() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Apply_Layout();
  void Apply_Scroll_Bars();

  TListBoxStyle style_ = lbStandard;
  int item_height_ = 16;
  int columns_ = 0;
  TScrollStyle scroll_bars_ = ssBoth;
  TBorderStyle border_style_ = bsSingle;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlCenter;
  TColor selected_color_ = clHighlight;
  TColor selected_font_color_ = clHighlightText;
  bool selected_underline_ = true;
  int open_item_index_ = -1;
  bool draw_vert_line_ = false;
  int vert_line_left_ = 0;
  bool left_pressed_ = false;  // the left button went down in the list and is held
};

// The list box of the forms as it stands.
class TMyListBox : public TMyCustomListBox {
  Q_OBJECT
 public:
  explicit TMyListBox(QWidget* parent = nullptr) : TMyCustomListBox(parent) {}
};

}  // namespace zento
