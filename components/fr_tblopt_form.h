#pragma once
// The page options dialog of a print component: printer, paper, orientation and
// black-and-white printing; margins and centring; the report title; the page header and
// footer texts with their fonts, fills and underlines. A tool bar over the texts, shown
// while one of them has the focus, sets its font, fill and alignment and inserts the
// date, the page number and the title. OK writes everything back into the component;
// any other close changes nothing.

#include <array>

#include "components/form_base.h"
#include "components/fr_tblopt_form_logic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace zento {

class TfrCustomPrintDataSet;

class TfrTbloptForm : public TDialogBase {
  Q_OBJECT
 public:
  TfrTbloptForm(TfrCustomPrintDataSet& print, const TPrintTextsEditable& editable, QWidget* parent = nullptr);

  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QTabWidget* PageControl = nullptr;
  QWidget* PaperSheet = nullptr;
  QLabel* Label7 = nullptr;
  QComboBox* CB1 = nullptr;
  QGroupBox* OrientationGroupBox = nullptr;
  QRadioButton* PortraitRadio = nullptr;
  QRadioButton* LandScapeRadio = nullptr;
  QRadioButton* AutoOrienRadio = nullptr;
  QLabel* imgPortrait = nullptr;
  QLabel* imgLandScape = nullptr;
  QGroupBox* SizeGroup = nullptr;
  QComboBox* PaperType = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* PaperWidthEdit = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* PaperHeightEdit = nullptr;
  QCheckBox* BlackAndWhite = nullptr;
  QWidget* MarginsSheet = nullptr;
  QGroupBox* MarginsGroup = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* LeftMarginEdit = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* TopMarginEdit = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* RightMarginEdit = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* BottomMarginEdit = nullptr;
  QCheckBox* StretchCheck = nullptr;
  QCheckBox* ReportTryToCenter = nullptr;
  QWidget* TitleSheet = nullptr;
  QTextEdit* TitleMemo = nullptr;
  QCheckBox* TitleFrame = nullptr;
  QWidget* HeaderSheet = nullptr;
  QTextEdit* LeftHeader = nullptr;
  QTextEdit* CenterHeader = nullptr;
  QTextEdit* RightHeader = nullptr;
  QCheckBox* HeaderOnFirst = nullptr;
  QCheckBox* HeaderOnlyFirst = nullptr;
  QCheckBox* HeaderFrame = nullptr;
  QWidget* TabSheet1 = nullptr;
  QTextEdit* LeftFooter = nullptr;
  QTextEdit* CenterFooter = nullptr;
  QTextEdit* RightFooter = nullptr;
  QCheckBox* FooterOnFirst = nullptr;
  QCheckBox* FooterOnLast = nullptr;
  QCheckBox* FooterFrame = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QToolButton* FontSettingButton = nullptr;
  QToolButton* FillButton = nullptr;
  QToolButton* LeftAlign = nullptr;
  QToolButton* CenterAlign = nullptr;
  QToolButton* RightAlign = nullptr;
  QToolButton* InsertDateButton = nullptr;
  QToolButton* InsertpageNumButton = nullptr;
  QToolButton* InsertTitleButton = nullptr;

  // The seven text boxes in their order (title first).
  QTextEdit* Text_Box(int index) const { return boxes_[index]; }
  // The text box the tool bar works on: the last one that had the focus.
  int Current_Box() const { return current_; }

  void Button1Click();
  void FillButtonClick();
  void FontSettingButtonClick();
  void Align_Click(TAlignment alignment);
  void Insert_Click(const QString& variable);
  void CB1Change();
  void PaperTypeChange();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void Build_Paper_Sheet();
  void Build_Margins_Sheet();
  void Build_Text_Sheets();
  void Build_Tool_Bar();
  // Makes the dialog wider by `extra` pixels, so that every tab's caption shows.
  void Widen(int extra);
  void Load();
  void Load_Papers(int code);
  void Show_Box_Look(int index);
  void Show_Orientation_Pictures();
  void Text_Box_Entered(int index);
  TPageOptionsValues Collect() const;

  TfrCustomPrintDataSet& print_;
  TPageOptionsValues values_;
  std::array<QTextEdit*, Print_Text_Count> boxes_{};
  QButtonGroup* align_group_ = nullptr;
  int current_ = -1;
  // The paper the dialog opened with, kept when the printer changes; the printer it
  // opened on, selected again when the dialog is cancelled.
  int opened_paper_ = 9;
  QString opened_printer_;
};

// Opens the dialog modally over the component; the seven flags say which texts the
// operator may type (title, page header left, centre, right, page footer left, centre,
// right). True when closed with OK.
bool ShowPageOptions(TfrCustomPrintDataSet& print, bool title, bool left_header, bool center_header,
                     bool right_header, bool left_footer, bool center_footer, bool right_footer);

}  // namespace zento
