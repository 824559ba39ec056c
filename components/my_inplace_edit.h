#pragma once
// TMyInplaceEdit: the one-line editor a grid places over its current cell. It belongs to
// its grid, takes its colours, text, edit mask and length limit from it, and hands the
// keys that move between cells back to the grid; Enter toggles between the whole text
// selected and the caret at the end, and a quick second press on it is the grid's double
// click.

#include <QLineEdit>

namespace zento {

class TMyCustomGrid;

class TMyInplaceEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TMyInplaceEdit(QWidget* parent);

  TMyCustomGrid* Grid() const { return grid_; }
  // Binds the editor to its grid and takes its colours: white with black text under
  // Inplace_White, else the grid's selection colours.
  void SetGrid(TMyCustomGrid* grid);
  void Unbind() { grid_ = nullptr; }
  // Clears the text and takes the mask, text and length limit of the grid's current cell.
  virtual void UpdateContents();
  // Shows the editor over a cell rectangle (an empty one hides it).
  void Move(const QRect& rect);
  void UpdateLoc(const QRect& rect);
  void Hide();
  // Caret at the end, nothing selected.
  void Deselect();
  bool Whole_Text_Selected() const;

 protected:
  virtual void BoundsChanged();
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool At_Left_Side() const;
  bool At_Right_Side() const;

  TMyCustomGrid* grid_ = nullptr;
};

}  // namespace zento
