#pragma once
// The database pick list: Show_Drop_Down opens a borderless modal list over the result of
// a caller's select, placed like a drop-down under (or over) the caller's control. The
// operator finds a row by typing, sorts by clicking a column title and picks a row with
// Enter or a double click; F2 edits the selected row and F3 adds one through the caller's
// routines. What the window decides is TForm_Drop_Down_Logic's (form_drop_down_logic.h).
//
//   TDrop_Down_Options options;
//   options.Parent = this;
//   options.Anchor = edit->geometry();
//   options.Database = &attachment;
//   options.Select_SQL = Staff_List_Select();  // a named routine of the data module
//   options.Key_Field = "AA";
//   if (Show_Drop_Down(options)) use(options.Key_Value, options.Row_Values);

#include "components/data_source_logic.h"
#include "components/form_base.h"
#include "components/form_drop_down_logic.h"

#include <QRect>

#include <memory>
#include <optional>

class QLabel;

namespace zento {

class TmeiBlotter;
class TPanelAsCaption;
class TRxDBGrid;
class TRxLabel;
class TRxSpeedButton;

// True when a row was picked: the options then hold its key value and row values.
bool Show_Drop_Down(TDrop_Down_Options& options);

class TForm_Drop_Down : public TDialogBase {
 public:
  explicit TForm_Drop_Down(TDrop_Down_Options& options, QWidget* parent = nullptr);
  ~TForm_Drop_Down() override;

  TForm_Drop_Down_Logic& Logic() { return *logic_; }

  // Opens the query; `show_window` as the logic's Open. False with `why` when it failed.
  bool Open(bool& show_window, QString& why);
  // The title area's text; none hides the area.
  void Set_Title(const std::optional<QString>& title);
  // The area the first show keeps the window in (else the screen's work area).
  void Set_Work_Area(const QRect& area) { work_area_ = area; }
  // The caller's control in screen coordinates.
  QRect Screen_Anchor() const { return anchor_; }

  // The commands.
  void SaveBtnClick();
  void CloseBtnClick();
  void EditBtnClick();
  void AppendBtnClick();
  // A typed character, Backspace.
  void Type_Char(QChar ch);
  void Backspace();

  TmeiBlotter* meiBlotter2 = nullptr;
  TRxLabel* RxLabel1 = nullptr;
  TmeiBlotter* meiBlotter1 = nullptr;
  TRxDBGrid* RxDBGrid1 = nullptr;
  TPanelAsCaption* PanelAsCaption1 = nullptr;
  QLabel* Label1 = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;
  TRxSpeedButton* EditBtn = nullptr;
  TRxSpeedButton* AppendBtn = nullptr;
  TDataSource DataSource1;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void Build_Controls();
  void Wire_Grid();
  void Arrange();
  void Place_Buttons();
  // After every opening: the column titles and the grid's layout.
  void Grid_After_Open();
  void First_Show();
  // The keys of the window; true when used.
  bool Window_Key(QKeyEvent* event);
  void Show_Typed_Text();
  void Update_Edit_Button();

  std::unique_ptr<TForm_Drop_Down_Logic> logic_;
  QRect anchor_;
  std::optional<QRect> work_area_;
  bool title_visible_ = true;
  bool first_show_ = true;
};

}  // namespace zento
