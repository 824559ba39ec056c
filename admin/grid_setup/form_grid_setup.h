#pragma once
// TForm_Grid_Setup: the one setup window of every data grid. The operator chooses the
// columns a grid shows and their titles, the fonts, colours, styles and alignments of the
// grid and of single columns, saves or resets the grid's layout file, prints the grid and
// exports its rows (spreadsheet, text, HTML, XML, PDF). Fonts, colours, styles and
// alignments reach the grid at once; the shown columns and titles when the list is
// applied. A grid whose layout may not change opens restricted: only close, the exports
// and printing remain.

#include <QImage>
#include <QPointer>

#include <vector>

#include "admin/grid_setup/grid_setup_logic.h"
#include "components/form_base.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace zento {

class TLbSpeedButton;
class TMyColumn;
class TRxCheckListBox;
class TRxDBGrid;

class TForm_Grid_Setup : public TDialogBase {
  Q_OBJECT
 public:
  explicit TForm_Grid_Setup(QWidget* parent = nullptr);

  // The grid being set up; none until Show_Grid_Setup sets it. Not owned.
  QPointer<TRxDBGrid> Grid;

  TLbSpeedButton *LbSpeedButton1, *LbSpeedButton2, *LbSpeedButton3, *LbSpeedButton4, *LbSpeedButton5,
      *LbSpeedButton6, *LbSpeedButton7, *LbSpeedButton8, *LbSpeedButton9;
  TLbSpeedButton *TitleFontBtn, *TitleColorBtn, *CellsFontBtn, *CellsColorBtn;
  TLbSpeedButton *Col_TitleFontBtn, *Col_TitleColorBtn, *Col_CellsFontBtn, *Col_CellsColorBtn;
  TLbSpeedButton *Title_bold_btn, *Title_Italic_Btn, *Title_Under_Btn;
  TLbSpeedButton *Cell_Bold_Btn, *Cell_Italic_Btn, *Cell_Under_Btn;
  TLbSpeedButton *Title_Align_Left_Btn, *Title_Align_Center_Btn, *Title_Align_Right_Btn;
  TLbSpeedButton *Cell_Align_Left_Btn, *Cell_Align_Center_Btn, *Cell_Align_Right_Btn;
  TLbSpeedButton *Export_xml_btn, *ExportPDF_Btn;
  TRxCheckListBox* Col_List;
  QLineEdit* Edit1;
  QComboBox* Combo1;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Help_Label;
  QProgressBar* Bar1;
  // The glyph strip of the colour buttons.
  QImage Image1;

  void Set_Texts();
  // What showing does: the restricted mode, the list, the glyphs, the first entry.
  void FormShow();
  void Col_ListClick();
  void Col_ListKeyDown(int key, Qt::KeyboardModifiers modifiers, bool& handled);
  void Col_ListMouseUp(Qt::MouseButton button);
  void LbSpeedButton1Click();
  // Applies the list; `sender` LbSpeedButton6 stays open, LbSpeedButton2 saves and closes.
  void LbSpeedButton2Click(TLbSpeedButton* sender);
  void LbSpeedButton3Click();
  void LbSpeedButton4Click();
  void LbSpeedButton5Click();
  void LbSpeedButton7Click();
  void LbSpeedButton8Click();
  void LbSpeedButton9Click();
  void Export_xml_btnClick();
  void ExportPDF_BtnClick();
  void Title_Align_Left_BtnClick();
  void Cell_Align_Left_BtnClick();
  void Set_Color_Glyph(TLbSpeedButton* button, int cell, TColor color);
  // The title editor over the selected entry; commit or cancel it.
  void Open_Title_Editor();
  void Close_Title_Editor(bool commit);
  // The column of a list entry; none without one.
  TMyColumn* Entry_Column(int index) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void Build_Column_Buttons(QWidget* group, bool title, int x, int y);
  void Draw_Entry(int index, QPainter& canvas, const QRect& rect, bool selected);
  void Choose_Font(TLbSpeedButton* button);
  void Choose_Color(TLbSpeedButton* button);
  void Toggle_Style(TLbSpeedButton* button);
  // The data set exists and is in neither edit nor insert state; shows the message else.
  bool Data_Set_Ready(const QString& edit_state_text);
  void Export_File(const char* filter, const QString& extension, bool html);
  void Repaint_Grid_And_List();

  struct TExport_Run;

  std::vector<TColumn_Entry> entries_;
  QWidget* editor_ = nullptr;
  int editor_index_ = -1;
};

// The hook target: the window over the grid, shown modally, then freed.
void Show_Grid_Setup(TRxDBGrid* grid);
// Fills and empties the grid setup hook (program start and end).
void Install_Grid_Setup_Hook();
void Remove_Grid_Setup_Hook();

}  // namespace zento
