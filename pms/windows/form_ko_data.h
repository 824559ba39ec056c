#pragma once
// TForm_KO_Data: the "KO Data (Fias)" window, the list of the KO rows that turn the
// symbols of a PMS key request's KO field into extra rooms or an access kind. Its
// toolbar adds a row, edits the selected one (form_ko1.h) and deletes it after the
// question "Erase selected record ?"; each first checks the database. The grid Grid1
// ("Pos", "Symbol", "Room1", "Room2", "Access") is hidden while it has no data row.
// Escape closes the window.

#include <QList>
#include <QRect>

#include "pms/windows/pms_dialog.h"

class QAction;
class QToolBar;

namespace zento {

class TMyStringGrid;
struct TKO_Rec;

class TForm_KO_Data : public TPms_Dialog {
 public:
  explicit TForm_KO_Data(QWidget* parent = nullptr);
  ~TForm_KO_Data() override;

  void AddClick();
  void EditClick();
  void DeleteClick();
  // The grid's rows from the KO list.
  void FormShow();

  // The record of the grid's current data row, or none.
  TKO_Rec* Selected_Row() const;
  int Data_Rows() const { return int(rows_.size()); }

  QToolBar* ToolBar1 = nullptr;
  QAction* Add_Action = nullptr;
  QAction* Edit_Action = nullptr;
  QAction* Delete_Action = nullptr;
  TMyStringGrid* Grid1 = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  void Show_Row(int data_row, const TKO_Rec& rec);
  void Size_Grid();
  // Where the row editor opens: below the current row, or the toolbar without one.
  QRect Editor_Rect() const;

  // The record of each data row (the KO list owns them).
  QList<TKO_Rec*> rows_;
};

// Makes the window, places it beside rect of owner, shows it modally and frees it.
void Show_KO_Data(QWidget* owner, const QRect& rect);

}  // namespace zento
