#pragma once
// TEvents_Grid: the events list `GS_Grid` of a main window (the station's left panel, the
// workstation's right-hand Panel1): a one-column string grid that shows the lines of a
// TEvents_List (events_list_logic.h), newest on top, each as three bands (who, when,
// what), with the popup item that clears the list.

#include "components/my_string_grid.h"

class QMenu;

namespace zento {

class TEvents_List;
class TImageList;

class TEvents_Grid : public TMyStringGrid {
 public:
  TEvents_Grid(TEvents_List& list, QWidget* parent = nullptr);

  // The popup menu `PopupMenu1` with `GS_Clear_Item`.
  QMenu* PopupMenu1() const { return popup_; }

  // The event pictures (IMG_24), by the lines' image indexes; none: the lines show no
  // picture. The list stays its owner's.
  void Set_Event_Images(const TImageList* images);
  // The popup's texts in the active language.
  void Apply_Language_Texts();
  // The title over the list, in the active language.
  static QString Title_Text();

  // The line height: three bands of text and the event picture.
  static constexpr int Line_Height = 60;

 protected:
  // The one column is as wide as the list.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The rows follow the list.
  void Rows_Changed();
  void GS_GridDrawCell(int col, int row, QPainter* canvas, QRect rect, TGridDrawState state);

  TEvents_List& list_;
  QMenu* popup_ = nullptr;
  const TImageList* event_images_ = nullptr;
};

}  // namespace zento
