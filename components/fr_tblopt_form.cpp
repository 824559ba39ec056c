/*
 * Builds the page options dialog by hand, with fixed pixel positions, and runs it modally. Data
 * makes a round trip: the constructor reads the print component into values_, Load spreads values_
 * over the widgets, the click handlers keep fonts, fills, alignment and printer up to date in
 * values_, and Collect merges that copy with the widgets' current state for OK. The seven text
 * boxes share one index order, and current_ remembers which of them the tool bar acts on. Choosing
 * a printer takes effect at once, so leaving through reject has to select the earlier one again.
 */
#include "components/fr_tblopt_form.h"

#include "components/fr_custom_print_data_set_logic.h"
#include "components/msg_box.h"
#include "components/report/report_paper_logic.h"
#include "components/report/report_printer.h"
#include "components/report/report_printers_logic.h"
#include "components/services/dialogs.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace zento {

namespace fr_tblopt_form {

// A small picture of a page in that orientation.
QPixmap Page_Picture(bool landscape) {
  const QSize size = landscape ? QSize(40, 30) : QSize(30, 40);
  // The paper is 40 by 30 pixels lying and 30 by 40 standing, the same sizes the two picture
  // labels get in Build_Paper_Sheet; change both together or the picture is cut off.
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  // One pixel less each way keeps the outline inside the pixmap. QRect counts its last pixel as
  // inside, so for the standing page right() is 28 and bottom() is 38.
  const QRect page(0, 0, size.width() - 1, size.height() - 1);
  const int fold = 7;
  const QPolygon outline({page.topLeft(), QPoint(page.right() - fold, page.top()),
                          QPoint(page.right(), page.top() + fold), page.bottomRight(), page.bottomLeft()});
  painter.setBrush(Qt::white);
  painter.setPen(Qt::black);
  painter.drawPolygon(outline);
  painter.drawPolyline(QPolygon({QPoint(page.right() - fold, page.top()),
                                 QPoint(page.right() - fold, page.top() + fold),
                                 QPoint(page.right(), page.top() + fold)}));
  painter.setPen(QColor(80, 80, 80));
  // The text lines start below the folded corner and stop short of the lower edge. Standing, y
  // runs 11, 15, 19, 23, 27, 31, which is six lines; lying, bottom() is 28 and only 11, 15, 19, 23
  // fit.
  for (int y = page.top() + fold + 4; y < page.bottom() - 3; y += 4) painter.drawLine(4, y, page.right() - 4, y);
  return picture;
}

// A label, check box or radio button with its caption, named and placed.
template <class Widget>
Widget* Captioned(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
  // Works for any widget class whose constructor takes the caption and then the parent, as QLabel,
  // QCheckBox and QRadioButton do. The parent owns the result, so callers keep plain pointers.
  auto* widget = new Widget(caption, parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  return widget;
}

QLineEdit* Edit(QWidget* parent, const char* name, const QRect& geometry) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(geometry);
  return edit;
}

QTextEdit* New_Text_Box(QWidget* parent, const char* name, const QRect& geometry) {
  auto* box = new QTextEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(geometry);
  // Pasted text loses its own formatting, because a box has one font, colour and fill for the
  // whole text, set by Show_Box_Look, and Collect reads back plain text only.
  box->setAcceptRichText(false);
  // Tab moves on to the next field instead of typing a tab character into the printed text.
  box->setTabChangesFocus(true);
  return box;
}

// A page header or footer tab: three text boxes side by side, three check boxes below.
struct Three_Texts {
  QWidget* sheet = nullptr;
  std::array<QTextEdit*, 3> boxes{};
  std::array<QCheckBox*, 3> checks{};
};

// Both pointers are only borrowed. The callers pass string literals, which outlive the call; the
// caption is read as UTF-8 because it is Greek, the object name as Latin-1.
struct Named_Caption {
  const char* name;
  const char* caption;
};

// Builds the layout that header and footer share and hands the pieces back, so that
// Build_Text_Sheets can store them in their separate members. The tab's position is simply the
// order of the calls, and other code counts on that position.
Three_Texts Three_Texts_Sheet(QTabWidget* tabs, const char* sheet_name, const QString& caption,
                              const std::array<const char*, 3>& box_names,
                              const std::array<Named_Caption, 3>& checks) {
  Three_Texts out;
  // Made without a parent: addTab below puts the sheet under the tab widget, which then owns it
  // together with everything on it.
  out.sheet = new QWidget;
  out.sheet->setObjectName(QString::fromLatin1(sheet_name));
  tabs->addTab(out.sheet, caption);
  for (int i = 0; i < 3; ++i) {
    // The boxes start at x = 10, 148 and 286 and are 132 wide, which leaves gaps of 6 pixels and
    // ends at 418, in line with the 408 pixel wide controls of the other tabs. Widen keeps those
    // gaps.
    out.boxes[i] = New_Text_Box(out.sheet, box_names[i], {10 + 138 * i, 10, 132, 124});
    out.checks[i] = Captioned<QCheckBox>(out.sheet, checks[i].name, QString::fromUtf8(checks[i].caption),
                                         {10, 142 + 24 * i, 300, 22});
  }
  return out;
}

QToolButton* Tool_Button(QToolBar* bar, const char* name, const QString& caption, const QString& hint) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setToolTip(hint);
  // A click must not take the focus from the text box. If it did, the box's FocusOut event would
  // hide the tool bar in the middle of the click.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRaise(true);
  button->setFixedSize(26, 24);
  bar->addWidget(button);
  return button;
}

Qt::Alignment Qt_Alignment(TAlignment alignment) { return Horizontal_Alignment(alignment); }

// Aligns a whole box in two steps. The default text option covers text without an alignment of its
// own, and the block format covers the paragraphs that exist now. Load therefore calls this after
// the text has been put in.
void Set_Box_Alignment(QTextEdit* box, TAlignment alignment) {
  QTextOption option = box->document()->defaultTextOption();
  option.setAlignment(Qt_Alignment(alignment));
  box->document()->setDefaultTextOption(option);
  QTextCursor cursor(box->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setAlignment(Qt_Alignment(alignment));
  // Merging changes the alignment alone; setting the block format would replace the paragraphs'
  // other properties too.
  cursor.mergeBlockFormat(format);
}

}  // namespace fr_tblopt_form

// The steps depend on each other. values_ is filled first, the tabs are built in the order their
// numbers are used by, Widen needs every widget to exist, and Load comes last because it fills
// them. The print component is held by reference and must outlive the dialog.
TfrTbloptForm::TfrTbloptForm(TfrCustomPrintDataSet& print, const TPrintTextsEditable& editable, QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      print_(print) {
  setObjectName(QStringLiteral("frTbloptForm"));
  setWindowTitle(QStringLiteral("Page options"));
  setFixedSize(446, 344);
  values_ = Page_Options_Of(print, editable);
  // Both are remembered before the operator can change anything: the paper is the one asked for
  // again after a printer change, the printer is the one reject goes back to.
  opened_paper_ = print.PageSize;
  opened_printer_ = values_.Printer;

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setGeometry(6, 38, 434, 262);
  Build_Paper_Sheet();
  Build_Margins_Sheet();
  Build_Text_Sheets();
  Build_Tool_Bar();

  Button1 = new QPushButton(QStringLiteral("Εντάξει"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(268, 310, 82, 26);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Ακυρο"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(356, 310, 82, 26);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  // Greek captions can need more room than the tab bar has. If the bar asks for 500 pixels and
  // PageControl is 434 wide, the dialog grows by 500 + 8 - 434 = 74; if it fits, the result is 0
  // and nothing moves.
  Widen(std::max(0, PageControl->tabBar()->sizeHint().width() + 8 - PageControl->width()));
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int tab) {
    // The title, header and footer tabs put the focus into their first text box.
    const int first_box[] = {-1, -1, ptTitle, ptHeaderLeft, ptFooterLeft};
    // The table is indexed by tab position: paper, margins, title, header, footer. -1 means the
    // tab has no text box to enter. A tab added or moved in the build methods needs the same
    // change here and in Button1Click.
    if (tab >= 0 && tab < 5 && first_box[tab] >= 0) boxes_[first_box[tab]]->setFocus();
  });
  Load();
}

// Must run once, after all build methods, since it adds to the current sizes and positions rather
// than computing them anew.
void TfrTbloptForm::Widen(int extra) {
  if (extra <= 0) return;
  // Both helpers move by the fraction share / of of the extra width. The multiplication comes
  // first, so the whole-number division loses less than one pixel.
  auto wider = [extra](QWidget* widget, int share = 1, int of = 1) {
    widget->resize(widget->width() + extra * share / of, widget->height());
  };
  auto right = [extra](QWidget* widget, int share = 1, int of = 1) {
    widget->move(widget->x() + extra * share / of, widget->y());
  };
  setFixedSize(width() + extra, height());
  for (QWidget* widget : {static_cast<QWidget*>(PageControl), static_cast<QWidget*>(ToolBar1),
                          static_cast<QWidget*>(CB1), static_cast<QWidget*>(MarginsGroup),
                          static_cast<QWidget*>(TitleMemo), static_cast<QWidget*>(TitleFrame)})
    wider(widget);
  right(Button1);
  right(Button2);
  wider(OrientationGroupBox, 1, 2);
  // The two groups split the gain. With 100 extra pixels the orientation group grows by 50, and
  // the size group moves right by 50 and grows by 50, so the gap between them stays.
  right(SizeGroup, 1, 2);
  wider(SizeGroup, 1, 2);
  // The three header and the three footer boxes share the width.
  for (const auto& row : {std::array<QTextEdit*, 3>{LeftHeader, CenterHeader, RightHeader},
                          std::array<QTextEdit*, 3>{LeftFooter, CenterFooter, RightFooter}}) {
    for (int i = 0; i < 3; ++i) {
      // Each box moves by the growth of those to its left. With 100 extra pixels the shifts are 0,
      // 33 and 66 and every box grows by 33, to 165.
      right(row[i], i, 3);
      wider(row[i], 1, 3);
    }
  }
}

void TfrTbloptForm::Build_Paper_Sheet() {
  using namespace fr_tblopt_form;
  PaperSheet = new QWidget;
  PaperSheet->setObjectName(QStringLiteral("PaperSheet"));
  PageControl->addTab(PaperSheet, QStringLiteral("Χαρτί"));
  Label7 = Captioned<QLabel>(PaperSheet, "Label7", QStringLiteral("Εκτυπωτής"), {10, 8, 200, 18});
  CB1 = new QComboBox(PaperSheet);
  CB1->setObjectName(QStringLiteral("CB1"));
  CB1->setGeometry(10, 26, 408, 24);

  OrientationGroupBox = new QGroupBox(QStringLiteral(" Προσανατολισμός "), PaperSheet);
  OrientationGroupBox->setObjectName(QStringLiteral("OrientationGroupBox"));
  OrientationGroupBox->setGeometry(10, 58, 200, 116);
  PortraitRadio =
      Captioned<QRadioButton>(OrientationGroupBox, "PortraitRadio", QStringLiteral("Κατακόρυφα"), {10, 24, 110, 22});
  LandScapeRadio =
      Captioned<QRadioButton>(OrientationGroupBox, "LandScapeRadio", QStringLiteral("Οριζόντια"), {10, 52, 110, 22});
  AutoOrienRadio =
      Captioned<QRadioButton>(OrientationGroupBox, "AutoOrienRadio", QStringLiteral("Αυτόματα"), {10, 80, 110, 22});
  imgPortrait = new QLabel(OrientationGroupBox);
  imgPortrait->setObjectName(QStringLiteral("imgPortrait"));
  imgPortrait->setPixmap(Page_Picture(false));
  imgPortrait->setGeometry(122, 30, 30, 40);
  imgLandScape = new QLabel(OrientationGroupBox);
  imgLandScape->setObjectName(QStringLiteral("imgLandScape"));
  imgLandScape->setPixmap(Page_Picture(true));
  imgLandScape->setGeometry(152, 60, 40, 30);
  // Switching the choice toggles two buttons, the one going off and the one going on, so the
  // pictures are refreshed twice; the last refresh sees the final state.
  for (QRadioButton* radio : {PortraitRadio, LandScapeRadio, AutoOrienRadio})
    connect(radio, &QRadioButton::toggled, this, [this] { Show_Orientation_Pictures(); });

  SizeGroup = new QGroupBox(QStringLiteral(" Μέγεθος "), PaperSheet);
  SizeGroup->setObjectName(QStringLiteral("SizeGroup"));
  SizeGroup->setGeometry(218, 58, 200, 116);
  PaperType = new QComboBox(SizeGroup);
  PaperType->setObjectName(QStringLiteral("PaperType"));
  PaperType->setGeometry(10, 22, 180, 24);
  // The open list is wider than the closed box, 200 against 180 pixels, to give long paper names
  // more room.
  PaperType->view()->setMinimumWidth(200);
  // The caption is more than decoration: Button1Click finds the refused field by comparing this
  // text with the one Apply_Page_Options reports. The same holds for Label2 to Label6, so a
  // caption can't be reworded here alone.
  Label1 = Captioned<QLabel>(SizeGroup, "Label1", QStringLiteral("Πλάτος (mm x 10)"), {10, 56, 112, 18});
  PaperWidthEdit = Edit(SizeGroup, "PaperWidthEdit", {124, 53, 66, 22});
  Label2 = Captioned<QLabel>(SizeGroup, "Label2", QStringLiteral("Υψος (mm x 10)"), {10, 84, 112, 18});
  PaperHeightEdit = Edit(SizeGroup, "PaperHeightEdit", {124, 81, 66, 22});

  BlackAndWhite =
      Captioned<QCheckBox>(PaperSheet, "BlackAndWhite", QStringLiteral("Ασπρόμαυρη εκτύπωση"), {10, 184, 300, 22});
  BlackAndWhite->setToolTip(QStringLiteral("Επιλογή ανάμεσα σε έγχρωμη και ασπρόμαυρη εκτύπωση"));
  // activated fires on the operator's choice only, not on setCurrentIndex. Load can therefore fill
  // the list without selecting a printer, and Load_Papers has to call PaperTypeChange itself.
  connect(CB1, &QComboBox::activated, this, [this] { CB1Change(); });
  connect(PaperType, &QComboBox::activated, this, [this] { PaperTypeChange(); });
}

void TfrTbloptForm::Build_Margins_Sheet() {
  using namespace fr_tblopt_form;
  MarginsSheet = new QWidget;
  MarginsSheet->setObjectName(QStringLiteral("MarginsSheet"));
  PageControl->addTab(MarginsSheet, QStringLiteral("Περιθώρια"));
  MarginsGroup = new QGroupBox(QStringLiteral(" Περιθώρια "), MarginsSheet);
  MarginsGroup->setObjectName(QStringLiteral("MarginsGroup"));
  MarginsGroup->setGeometry(10, 8, 408, 122);
  Label3 = Captioned<QLabel>(MarginsGroup, "Label3", QStringLiteral("Αριστερά, mm"), {12, 28, 96, 18});
  LeftMarginEdit = Edit(MarginsGroup, "LeftMarginEdit", {110, 25, 70, 22});
  Label4 = Captioned<QLabel>(MarginsGroup, "Label4", QStringLiteral("Πάνω, mm"), {214, 28, 96, 18});
  TopMarginEdit = Edit(MarginsGroup, "TopMarginEdit", {312, 25, 70, 22});
  Label5 = Captioned<QLabel>(MarginsGroup, "Label5", QStringLiteral("Δεξιά, mm"), {12, 60, 96, 18});
  RightMarginEdit = Edit(MarginsGroup, "RightMarginEdit", {110, 57, 70, 22});
  Label6 = Captioned<QLabel>(MarginsGroup, "Label6", QStringLiteral("Κάτω, mm"), {214, 60, 96, 18});
  BottomMarginEdit = Edit(MarginsGroup, "BottomMarginEdit", {312, 57, 70, 22});
  StretchCheck = Captioned<QCheckBox>(MarginsGroup, "StretchCheck",
                                      QStringLiteral("Περιορισμός στην εκτυπώσιμη περιοχή"), {12, 90, 380, 22});
  ReportTryToCenter = Captioned<QCheckBox>(MarginsSheet, "ReportTryToCenter",
                                QStringLiteral("Στοίχιση στο κέντρο της σελίδας (Οριζόντια)"), {10, 140, 400, 22});
}

void TfrTbloptForm::Build_Text_Sheets() {
  using namespace fr_tblopt_form;
  TitleSheet = new QWidget;
  TitleSheet->setObjectName(QStringLiteral("TitleSheet"));
  const int title_tab = PageControl->addTab(TitleSheet, QStringLiteral("Τίτλος Αναφοράς"));
  PageControl->setTabToolTip(title_tab, QStringLiteral("Ο τίτλος εμφανίζεται μόνο στην κορυφή της πρώτης σελίδας"));
  TitleMemo = New_Text_Box(TitleSheet, "TitleMemo", {10, 10, 408, 170});
  TitleFrame = Captioned<QCheckBox>(TitleSheet, "TitleFrame",
                                    QStringLiteral("Υπογράμμιση (οριζόντια γραμμή κάτω από τον τίτλο)"),
                                    {10, 190, 408, 22});

  const Three_Texts header = Three_Texts_Sheet(PageControl, "HeaderSheet", QStringLiteral("Κεφαλίδα σελίδων"),
                                                {"LeftHeader", "CenterHeader", "RightHeader"},
                                                {{{"HeaderOnFirst", "και στην 1η σελίδα"},
                                                  {"HeaderOnlyFirst", "μόνο στην 1η σελίδα"},
                                                  {"HeaderFrame", "Υπογράμμιση"}}});
  HeaderSheet = header.sheet;
  LeftHeader = header.boxes[0];
  CenterHeader = header.boxes[1];
  RightHeader = header.boxes[2];
  HeaderOnFirst = header.checks[0];
  HeaderOnlyFirst = header.checks[1];
  HeaderFrame = header.checks[2];

  const Three_Texts footer = Three_Texts_Sheet(PageControl, "TabSheet1", QStringLiteral("Υποσέλιδο"),
                                                {"LeftFooter", "CenterFooter", "RightFooter"},
                                                {{{"FooterOnFirst", "και στην 1η σελίδα"},
                                                  {"FooterOnLast", "και στην τελευταία σελίδα"},
                                                  {"FooterFrame", "Υπογράμμιση"}}});
  TabSheet1 = footer.sheet;
  LeftFooter = footer.boxes[0];
  CenterFooter = footer.boxes[1];
  RightFooter = footer.boxes[2];
  FooterOnFirst = footer.checks[0];
  FooterOnLast = footer.checks[1];
  FooterFrame = footer.checks[2];

  // This order ties everything together: position i here is entry i of values_.Texts, and the pt
  // constants index both. The event filter also tells footer boxes from the others by position.
  boxes_ = {TitleMemo, LeftHeader, CenterHeader, RightHeader, LeftFooter, CenterFooter, RightFooter};
  for (QTextEdit* box : boxes_) box->installEventFilter(this);
}

void TfrTbloptForm::Build_Tool_Bar() {
  using namespace fr_tblopt_form;
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setGeometry(6, 6, 434, 28);
  ToolBar1->setFocusPolicy(Qt::NoFocus);
  FontSettingButton = Tool_Button(ToolBar1, "FontSettingButton", QStringLiteral("A"), QStringLiteral("Γραμματοσειρά"));
  QFont bold = FontSettingButton->font();
  bold.setBold(true);
  FontSettingButton->setFont(bold);
  FillButton = Tool_Button(ToolBar1, "FillButton", QStringLiteral("F"), QStringLiteral("Χρώμα γεμίσματος (φόντο)"));
  ToolBar1->addSeparator();
  LeftAlign = Tool_Button(ToolBar1, "LeftAlign", QStringLiteral("L"), QStringLiteral("Αριστερή στοίχιση"));
  CenterAlign = Tool_Button(ToolBar1, "CenterAlign", QStringLiteral("C"), QStringLiteral("Στοίχιση στο κέντρο"));
  RightAlign = Tool_Button(ToolBar1, "RightAlign", QStringLiteral("R"), QStringLiteral("Δεξιά στοίχιση"));
  // The group lets one alignment button at most stay pressed; pressing another releases the former
  // one.
  align_group_ = new QButtonGroup(this);
  align_group_->setExclusive(true);
  for (QToolButton* button : {LeftAlign, CenterAlign, RightAlign}) {
    button->setCheckable(true);
    align_group_->addButton(button);
  }
  ToolBar1->addSeparator();
  InsertDateButton =
      Tool_Button(ToolBar1, "InsertDateButton", QStringLiteral("Dt"), QStringLiteral("Εισαγωγή ημερομηνίας"));
  InsertpageNumButton =
      Tool_Button(ToolBar1, "InsertpageNumButton", QStringLiteral("Pg"), QStringLiteral("Εισαγωγή σελιδοδείκτη"));
  InsertTitleButton =
      Tool_Button(ToolBar1, "InsertTitleButton", QStringLiteral("Τ"), QStringLiteral("Εισαγωγή τίτλου"));
  connect(FontSettingButton, &QToolButton::clicked, this, [this] { FontSettingButtonClick(); });
  connect(FillButton, &QToolButton::clicked, this, [this] { FillButtonClick(); });
  connect(LeftAlign, &QToolButton::clicked, this, [this] { Align_Click(taLeftJustify); });
  connect(CenterAlign, &QToolButton::clicked, this, [this] { Align_Click(taCenter); });
  connect(RightAlign, &QToolButton::clicked, this, [this] { Align_Click(taRightJustify); });
  // The three markers go in as ordinary text and can be edited like any other; this dialog does
  // not replace them with real values.
  connect(InsertDateButton, &QToolButton::clicked, this, [this] { Insert_Click(QStringLiteral("[DATE]")); });
  connect(InsertpageNumButton, &QToolButton::clicked, this, [this] { Insert_Click(QStringLiteral("[PAGE#]")); });
  connect(InsertTitleButton, &QToolButton::clicked, this, [this] { Insert_Click(QStringLiteral("[TITLE]")); });
  // Hidden explicitly, so that showing the dialog does not bring it up as well. Text_Box_Entered
  // shows it when a box gets the focus.
  ToolBar1->hide();
}

void TfrTbloptForm::Load() {
  StretchCheck->setChecked(values_.StretchCheck);
  BlackAndWhite->setChecked(values_.BlackAndWhite);
  ReportTryToCenter->setChecked(values_.ReportTryToCenter);
  HeaderOnFirst->setChecked(values_.HeaderOnFirst);
  HeaderOnlyFirst->setChecked(values_.HeaderOnlyFirst);
  FooterOnFirst->setChecked(values_.FooterOnFirst);
  FooterOnLast->setChecked(values_.FooterOnLast);
  HeaderFrame->setChecked(values_.HeaderFrame);
  FooterFrame->setChecked(values_.FooterFrame);
  TitleFrame->setChecked(values_.TitleFrame);
  for (int i = 0; i < Print_Text_Count; ++i) {
    QTextEdit* box = boxes_[i];
    box->setPlainText(values_.Texts[i].Text);
    // A read-only box can still take the focus, so its font and fill can be changed even where its
    // text can't be typed.
    box->setReadOnly(!values_.Texts[i].Editable);
    Show_Box_Look(i);
  }
  // Header and footer boxes are aligned by their place on the page, left, centre and right,
  // whatever Align their entries hold. Only the title takes its alignment from the loaded values.
  fr_tblopt_form::Set_Box_Alignment(LeftHeader, taLeftJustify);
  fr_tblopt_form::Set_Box_Alignment(CenterHeader, taCenter);
  fr_tblopt_form::Set_Box_Alignment(RightHeader, taRightJustify);
  fr_tblopt_form::Set_Box_Alignment(LeftFooter, taLeftJustify);
  fr_tblopt_form::Set_Box_Alignment(CenterFooter, taCenter);
  fr_tblopt_form::Set_Box_Alignment(RightFooter, taRightJustify);
  fr_tblopt_form::Set_Box_Alignment(TitleMemo, values_.Texts[ptTitle].Align);

  switch (values_.Orientation) {
    case TPageOrientationChoice::Automatic: AutoOrienRadio->setChecked(true); break;
    case TPageOrientationChoice::Landscape: LandScapeRadio->setChecked(true); break;
    case TPageOrientationChoice::Portrait: PortraitRadio->setChecked(true); break;
  }
  Show_Orientation_Pictures();

  CB1->clear();
  CB1->addItems(Report_Printers().Printer_Names());
  // A printer name missing from the list gives -1, which leaves the box without a selection, while
  // values_.Printer keeps the name.
  CB1->setCurrentIndex(CB1->findText(values_.Printer));
  Load_Papers(values_.Paper);
  PaperWidthEdit->setText(values_.PaperWidth);
  PaperHeightEdit->setText(values_.PaperHeight);
  LeftMarginEdit->setText(values_.LeftMargin);
  TopMarginEdit->setText(values_.TopMargin);
  RightMarginEdit->setText(values_.RightMargin);
  BottomMarginEdit->setText(values_.BottomMargin);
}

// Refills the paper list from values_.Papers, which must already belong to the chosen printer.
// Page_Options_Paper_Choice settles which entry the wanted code leads to, and each entry carries
// its code as item data, so Collect needs no lookup by name.
void TfrTbloptForm::Load_Papers(int code) {
  PaperType->clear();
  for (int paper : values_.Papers) PaperType->addItem(Paper_Name(paper), paper);
  const int choice = Page_Options_Paper_Choice(values_.Papers, code);
  PaperType->setCurrentIndex(PaperType->findData(choice));
  // Selecting by code sends no activated signal, so the width and height fields are brought in
  // step here.
  PaperTypeChange();
}

// Brings one box in line with its entry in values_. Call it after each change of that entry's font
// or fill, or the screen and the saved values drift apart.
void TfrTbloptForm::Show_Box_Look(int index) {
  QTextEdit* box = boxes_[index];
  const TPageOptionsText& text = values_.Texts[index];
  box->setFont(text.Font.Font);
  box->document()->setDefaultFont(text.Font.Font);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, To_QColor(text.Font.Color));
  // clNone stands for no fill and has no colour to show, so the box keeps the background it has.
  if (text.Color != clNone) palette.setColor(QPalette::Base, To_QColor(text.Color));
  box->setPalette(palette);
}

void TfrTbloptForm::Show_Orientation_Pictures() {
  const bool automatic = AutoOrienRadio->isChecked();
  imgPortrait->setVisible(automatic || PortraitRadio->isChecked());
  imgLandScape->setVisible(automatic || LandScapeRadio->isChecked());
}

// Sets up the tool bar for the box that just got the focus. Alignment can be chosen for the title
// only, and the page number can be inserted everywhere but there.
void TfrTbloptForm::Text_Box_Entered(int index) {
  current_ = index;
  const bool title = index == ptTitle;
  for (QToolButton* button : {LeftAlign, CenterAlign, RightAlign}) button->setEnabled(title);
  InsertpageNumButton->setEnabled(!title);
  if (title) {
    // Indexed by the numeric value of the alignment, so the order here must follow the TAlignment
    // enumeration and not the order of the buttons on the bar.
    QToolButton* pressed[] = {LeftAlign, RightAlign, CenterAlign};
    pressed[values_.Texts[ptTitle].Align]->setChecked(true);
  }
  ToolBar1->show();
}

// Watches the seven text boxes and swallows nothing but the Enter keys in a footer box. Focus
// events are passed on after they are used, as the box needs them for its own cursor.
bool TfrTbloptForm::eventFilter(QObject* watched, QEvent* event) {
  const auto it = std::find(boxes_.begin(), boxes_.end(), watched);
  if (it != boxes_.end()) {
    const int index = static_cast<int>(it - boxes_.begin());
    if (event->type() == QEvent::FocusIn) Text_Box_Entered(index);
    else if (event->type() == QEvent::FocusOut) ToolBar1->hide();
    else if (event->type() == QEvent::KeyPress && index >= ptFooterLeft) {
      // A footer text is one line.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

void TfrTbloptForm::Align_Click(TAlignment alignment) {
  // current_ is -1 until a text box has had the focus once; the other tool bar handlers start with
  // the same test.
  if (current_ < 0) return;
  values_.Texts[current_].Align = alignment;
  fr_tblopt_form::Set_Box_Alignment(boxes_[current_], alignment);
}

// The three header boxes share one fill, and so do the three footer boxes. With the centre header
// current, first and last become ptHeaderLeft and ptHeaderRight and all three are recoloured; the
// title stands alone.
void TfrTbloptForm::FillButtonClick() {
  if (current_ < 0) return;
  const TColor start = values_.Texts[current_].Color;
  // The colour dialog needs a real colour to start from, so no fill is offered as white.
  // Cancelling leaves clNone in place.
  QColor colour = To_QColor(start == clNone ? clWhite : start);
  if (!Dialogs().Choose_Colour(colour)) return;
  const TColor chosen = From_QColor(colour);
  int first = current_;
  int last = current_;
  if (current_ >= ptHeaderLeft && current_ <= ptHeaderRight) first = ptHeaderLeft, last = ptHeaderRight;
  if (current_ >= ptFooterLeft) first = ptFooterLeft, last = ptFooterRight;
  for (int i = first; i <= last; ++i) {
    values_.Texts[i].Color = chosen;
    Show_Box_Look(i);
  }
}

// Unlike the fill, the font changes for the current box alone, and its text colour stays. The
// choice dialog may take the focus and so hide the tool bar, but current_ still names the right
// box afterwards.
void TfrTbloptForm::FontSettingButtonClick() {
  if (current_ < 0) return;
  QFont font = values_.Texts[current_].Font.Font;
  if (!Dialogs().Choose_Font(font)) return;
  values_.Texts[current_].Font.Font = font;
  Show_Box_Look(current_);
}

void TfrTbloptForm::Insert_Click(const QString& variable) {
  // The read-only test is needed because a text cursor edits the document directly; the box's
  // read-only state stops only the operator's typing.
  if (current_ < 0 || boxes_[current_]->isReadOnly()) return;
  boxes_[current_]->textCursor().insertText(variable);
}

// Selects the printer immediately, before OK, and then fetches its papers. values_.Papers has to
// be replaced before Load_Papers reads it.
void TfrTbloptForm::CB1Change() {
  values_.Printer = CB1->currentText();
  Select_Report_Printer(values_.Printer);
  values_.Papers = Page_Options_Papers(values_.Printer);
  // Starts again from the paper the dialog opened with, not the one last picked, so trying several
  // printers does not lose the original choice.
  Load_Papers(opened_paper_);
}

void TfrTbloptForm::PaperTypeChange() {
  // Width and height can be typed for the custom paper only; for the others the fields are greyed
  // but keep their text.
  const bool custom = PaperType->currentData().toInt() == Custom_Paper_Code;
  for (QWidget* widget : std::initializer_list<QWidget*>{Label1, Label2, PaperWidthEdit, PaperHeightEdit})
    widget->setEnabled(custom);
}

TPageOptionsValues TfrTbloptForm::Collect() const {
  // Starting from the copy carries along what no widget is asked for below: fonts, fills, the
  // title's alignment, the printer and its papers.
  TPageOptionsValues values = values_;
  values.StretchCheck = StretchCheck->isChecked();
  values.BlackAndWhite = BlackAndWhite->isChecked();
  values.ReportTryToCenter = ReportTryToCenter->isChecked();
  values.TitleFrame = TitleFrame->isChecked();
  values.HeaderOnFirst = HeaderOnFirst->isChecked();
  values.HeaderOnlyFirst = HeaderOnlyFirst->isChecked();
  values.HeaderFrame = HeaderFrame->isChecked();
  values.FooterOnFirst = FooterOnFirst->isChecked();
  values.FooterOnLast = FooterOnLast->isChecked();
  values.FooterFrame = FooterFrame->isChecked();
  for (int i = 0; i < Print_Text_Count; ++i) values.Texts[i].Text = boxes_[i]->toPlainText();
  // Portrait is also the answer when neither of the other two buttons is checked.
  values.Orientation = AutoOrienRadio->isChecked()    ? TPageOrientationChoice::Automatic
                       : LandScapeRadio->isChecked() ? TPageOrientationChoice::Landscape
                                                     : TPageOrientationChoice::Portrait;
  values.Paper = PaperType->currentData().toInt();
  values.PaperWidth = PaperWidthEdit->text();
  values.PaperHeight = PaperHeightEdit->text();
  values.LeftMargin = LeftMarginEdit->text();
  values.TopMargin = TopMarginEdit->text();
  values.RightMargin = RightMarginEdit->text();
  values.BottomMargin = BottomMarginEdit->text();
  return values;
}

// Hands the collected values to Apply_Page_Options and closes only if it accepts them. On a
// refusal the dialog stays open with everything typed still in it.
void TfrTbloptForm::Button1Click() {
  QString refused;
  if (!Apply_Page_Options(Collect(), print_, &refused)) {
    Msg_Box_Flags(Not_A_Number_Text(refused), QStringLiteral("ΠΡΟΣΟΧΗ"), Msg_Icon_Warning);
    // The operator goes on in the refused field, on its tab.
    const std::pair<QLabel*, QLineEdit*> fields[] = {{Label1, PaperWidthEdit},  {Label2, PaperHeightEdit},
                                                     {Label3, LeftMarginEdit},  {Label4, TopMarginEdit},
                                                     {Label5, RightMarginEdit}, {Label6, BottomMarginEdit}};
    for (const auto& [label, edit] : fields) {
      if (label->text() != refused) continue;
      // Width and height are on tab 0, the margins on tab 1. The tab is changed first, since a
      // field on a hidden page can't take the focus; these two tabs have no first text box that
      // would take it away.
      PageControl->setCurrentIndex(edit == PaperWidthEdit || edit == PaperHeightEdit ? 0 : 1);
      edit->setFocus();
      edit->selectAll();
    }
    return;
  }
  accept();
}

// The Cancel button calls this, and Qt sends the Escape key and the window's close button here as
// well, so each of these ways out restores the printer that CB1Change may have replaced.
void TfrTbloptForm::reject() {
  Select_Report_Printer(opened_printer_);
  TDialogBase::reject();
}

bool ShowPageOptions(TfrCustomPrintDataSet& print, bool title, bool left_header, bool center_header,
                     bool right_header, bool left_footer, bool center_footer, bool right_footer) {
  // Comes before the form is built, because the constructor already reads the list of printers.
  Use_System_Printers();
  // The flags are passed on by position, in the same order as the text boxes, title first.
  TfrTbloptForm form(print,
                     {title, left_header, center_header, right_header, left_footer, center_footer, right_footer});
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento
