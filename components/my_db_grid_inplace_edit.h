#pragma once
// TMyDBGridInplaceEdit: the data grid's cell editor, the grid editor with a button at its
// right edge and three drop-downs: a pick list of the column's fixed values
// (TPopupListbox), a list of the records of a lookup field's dataset (TMyPopupDataList)
// and the popup calendar for date fields. Enter writes the value and moves on to the
// next column that may be edited (posting the record after the last one), choosing from
// a list does the same, and a thousand separator typed in a number field is the decimal
// separator. The ellipsis button runs the grid's EditButtonClick once per click, when
// the button is let go while drawn pressed.

#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>

#include "components/my_db_grid_logic.h"
#include "components/my_inplace_edit.h"
#include "database/fb/fb_value.h"

namespace zento {

class TMyCustomDBGrid;
class TPopupCalendar;

// A list in a window of its own below its editor: it never takes the focus (the keys
// stay with the editor, which hands it those it should see) and closes on a click.
class TPopupListbox : public QListWidget {
  Q_OBJECT
 public:
  explicit TPopupListbox(QWidget* editor);

  // The typed letters select the first item that begins with them; a pause of more
  // than two seconds starts a new search; Backspace and Escape forget the search.
  void Search_Key(QChar ch);
  const QString& Search_Text() const { return search_; }
  int Item_Height() const { return item_height_; }
  void Set_Item_Height(int height);
  // The selected item's text; empty (and false) when nothing is selected.
  bool Selected_Text(QString& text) const;

  // A left-button release: inside (true) or outside the list.
  std::function<void(bool inside)> OnListMouseUp;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString search_;
  QElapsedTimer last_key_;
  int item_height_ = 11;
};

// The records of a lookup dataset, each shown by its result field, found by its key.
class TMyPopupDataList : public TPopupListbox {
  Q_OBJECT
 public:
  explicit TMyPopupDataList(QWidget* editor) : TPopupListbox(editor) {}

  // Fills the list from the dataset: one item per record, text the list field, key the
  // key field's value; rows: how many items are shown at once.
  void Show_Records(TDataSet* data_set, const QString& key_field, const QString& list_field, uint32_t rows);
  // Forgets the records (the list closed).
  void Release();
  FbValue KeyValue() const;
  void SetKeyValue(const FbValue& key);

 private:
  std::vector<FbValue> keys_;
};

class TMyDBGridInplaceEdit : public TMyInplaceEdit {
  Q_OBJECT
 public:
  explicit TMyDBGridInplaceEdit(QWidget* parent);
  ~TMyDBGridInplaceEdit() override;

  TMyCustomDBGrid* DBGrid() const;
  TEditStyle EditStyle() const { return edit_style_; }
  void SetEditStyle(TEditStyle style);
  // The style, the column's font and the cell's text, mask and length.
  void UpdateContents() override;

  bool ListVisible() const { return list_visible_; }
  // Opens the current style's list below (or above) the editor.
  void DropDown();
  // Closes the open list; accept takes its value into the field, go_on then moves on to
  // the next column.
  void CloseUp(bool accept, bool go_on);
  // The Enter walk: to the next column that may be edited, else to the first column
  // after the frozen ones, posting the record.
  void SelectNextColumn();
  QRect ButtonRect() const;
  int ButtonWidth() const { return button_width_; }
  bool Button_Pressed() const { return pressed_; }
  void TrackButton(QPoint point);

  TPopupListbox* PickList() const { return pick_list_; }
  TMyPopupDataList* DataList() const { return data_list_; }
  TPopupCalendar* Calendar() const { return calendar_; }
  QWidget* ActiveList() const { return active_list_; }

 protected:
  void BoundsChanged() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The handling of the drop-down styles first; true when the key was used.
  bool DoDropDownKeys(QKeyEvent* event);
  // A left press on the button (or where the style takes one).
  void Button_Press();
  void Stop_Tracking();
  void Place_List(QWidget* list);
  void Paint_Button(QPainter& painter);

  int button_width_;
  TMyPopupDataList* data_list_ = nullptr;
  TPopupListbox* pick_list_ = nullptr;
  TPopupCalendar* calendar_ = nullptr;
  QWidget* active_list_ = nullptr;
  TEditStyle edit_style_ = esSimple;
  bool list_visible_ = false;
  bool tracking_ = false;
  bool pressed_ = false;
};

}  // namespace zento
