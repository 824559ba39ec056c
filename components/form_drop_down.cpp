/*
 * Runs a modal list over a query and writes the picked row back into the caller's options.
 * Show_Drop_Down drives it in a fixed order: construct, Open, Set_Title, exec; the final size is
 * worked out at the first show, once the title area, the columns and the record count are known.
 * The form holds widgets and layout, while the query, the sort order and the typed text live in
 * logic_. Keys go through Window_Key and clicks through callbacks, and both end in the same button
 * methods. Accept and reject both pass through done, which closes the query, so results must be
 * copied out before that.
 */
#include "components/form_drop_down.h"

#include "components/color_logic.h"
#include "components/desktop_routines.h"
#include "components/mei_blotter.h"
#include "components/msg_box.h"
#include "components/panel_as_caption.h"
#include "components/rx_db_grid.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/services/dialogs.h"
#include "database/data_set_field.h"
#include "database/services/message_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace zento {

namespace form_drop_down {

constexpr int Design_Width = 420;
// The starting height, which First_Show passes on as the limit for a list opening below its
// anchor. A long list opening upwards may grow past it.
constexpr int Design_Height = 380;
constexpr int Bevel = 4;
constexpr int Bottom_Panel = 32;
constexpr int Title_Area = 44;
constexpr int Button_Height = 24;
constexpr int Pick_Button_Width = 92;
constexpr int Key_Button_Width = 34;
constexpr int Gap = 4;
// Browse mode: the cancel button 12 pixels further left and 12 wider.
constexpr int Browse_Shift = 12;

TRxSpeedButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  // The buttons never take the keyboard focus, so it stays in the grid, whose key presses the form
  // filters. A focusable button would draw typed letters and Enter away from the search.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Shown on the form itself: hidden only when hidden explicitly, also before the first show.
bool Shown_On(const QWidget* widget, const QWidget* form) { return widget->isVisibleTo(form); }

// The screen's work area, else the primary screen, else a plain desktop.
QRect Default_Work_Area() {
  QRect area = Get_Work_Area();
  if (area.isEmpty())
    if (const QScreen* screen = QGuiApplication::primaryScreen()) area = screen->geometry();
  return area.isEmpty() ? QRect(0, 0, 1024, 768) : area;
}

// The hourglass for the time the query is reopened.
class TWait_Cursor {
 public:
  TWait_Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWait_Cursor() { QApplication::restoreOverrideCursor(); }
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. A copy would
  // restore twice for one set.
  TWait_Cursor(const TWait_Cursor&) = delete;
  TWait_Cursor& operator=(const TWait_Cursor&) = delete;
};

}  // namespace form_drop_down

// The order of steps matters: logic_ comes first because Build_Controls reads its captions and
// visibility, and Wire_Grid needs both the query and the finished controls. The options are held
// by reference through logic_, so they must outlive the form.
TForm_Drop_Down::TForm_Drop_Down(TDrop_Down_Options& options, QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  logic_ = std::make_unique<TForm_Drop_Down_Logic>(options);
  // With a parent the anchor is in the parent's coordinates and only its corner is mapped, the
  // size being kept. Without a parent it is taken as screen coordinates already.
  anchor_ = options.Parent ? QRect(options.Parent->mapToGlobal(options.Anchor.topLeft()), options.Anchor.size())
                           : options.Anchor;
  setObjectName(QStringLiteral("Form_Drop_Down"));
  setWindowTitle(QString::fromUtf8(Drop_Down_Default_Title));
  setMinimumWidth(300);
  resize(form_drop_down::Design_Width, form_drop_down::Design_Height);
  Build_Controls();
  Wire_Grid();
  Run_Loaded_Steps(this);
  Arrange();
}

// Members are destroyed before the base class deletes the child widgets. Left to that, the grid
// would outlive DataSource1 and the query in logic_, so it is deleted here while both still exist.
TForm_Drop_Down::~TForm_Drop_Down() {
  // The grid goes before the data source and the query it shows.
  delete RxDBGrid1;
  RxDBGrid1 = nullptr;
}

void TForm_Drop_Down::Build_Controls() {
  using namespace form_drop_down;
  meiBlotter2 = new TmeiBlotter(this);
  meiBlotter2->setObjectName(QStringLiteral("meiBlotter2"));
  meiBlotter2->SetColor(clGray);
  meiBlotter2->setAutoFillBackground(true);
  RxLabel1 = new TRxLabel(meiBlotter2);
  RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
  RxLabel1->SetAutoSize(false);
  RxLabel1->SetWordWrap(true);
  RxLabel1->SetAlignment(Qt::AlignCenter);
  RxLabel1->SetLayout(tlCenter);
  RxLabel1->SetTransparent(true);
  RxLabel1->SetCaption(QString::fromUtf8(Drop_Down_Default_Title));
  QFont title_font = RxLabel1->font();
  title_font.setBold(true);
  title_font.setPointSize(title_font.pointSize() + 2);
  RxLabel1->setFont(title_font);
  QPalette yellow = RxLabel1->palette();
  yellow.setColor(QPalette::WindowText, To_QColor(clYellow));
  RxLabel1->setPalette(yellow);
  RxLabel1->SetShadowColor(clBlack);

  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  meiBlotter1->SetColor(clGray);
  meiBlotter1->setAutoFillBackground(true);
  meiBlotter1->SetBevelWidth(Bevel);

  RxDBGrid1 = new TRxDBGrid(meiBlotter1);
  RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
  RxDBGrid1->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
  RxDBGrid1->SetReadOnly(true);
  RxDBGrid1->SetTitleButtons(true);
  // The window gives its grid no title colour of its own: the titles in the window text
  // colour, readable on the grey title row (a sorted title has colours of its own).
  RxDBGrid1->SetTitleFontColor(clWindowText);
  RxDBGrid1->AllowLayOutChange = false;
  RxDBGrid1->HandleEscape = false;
  RxDBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The grid normally has the focus, so the form must see its key presses first. Without the
  // filter, letters and Enter would go to the grid before Window_Key could use them.
  RxDBGrid1->installEventFilter(this);

  PanelAsCaption1 = new TPanelAsCaption(meiBlotter1);
  PanelAsCaption1->setObjectName(QStringLiteral("PanelAsCaption1"));
  PanelAsCaption1->SetColor(clGray);
  Label1 = new QLabel(PanelAsCaption1);
  Label1->setObjectName(QStringLiteral("Label1"));
  QPalette white = Label1->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  Label1->setPalette(white);
  QFont typed_font = Label1->font();
  typed_font.setBold(true);
  Label1->setFont(typed_font);

  SaveBtn = Button(PanelAsCaption1, "SaveBtn", QString::fromUtf8(Drop_Down_Ok_Caption));
  CloseBtn = Button(PanelAsCaption1, "CloseBtn", logic_->Cancel_Caption());
  EditBtn = Button(PanelAsCaption1, "EditBtn", QStringLiteral("F2"));
  EditBtn->setToolTip(QString::fromUtf8(Drop_Down_Edit_Hint));
  AppendBtn = Button(PanelAsCaption1, "AppendBtn", QStringLiteral("F3"));
  AppendBtn->setToolTip(QString::fromUtf8(Drop_Down_Add_Hint));
  // Visibility is settled once, here, from the options. Place_Buttons leaves no room for a hidden
  // button, and the click methods ignore a hidden button's command even when it comes from a key
  // or a double click.
  SaveBtn->setVisible(logic_->Ok_Visible());
  EditBtn->setVisible(logic_->Edit_Visible());
  AppendBtn->setVisible(logic_->Add_Visible());

  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CloseBtn->OnClick = [this](QObject*) { CloseBtnClick(); };
  EditBtn->OnClick = [this](QObject*) { EditBtnClick(); };
  AppendBtn->OnClick = [this](QObject*) { AppendBtnClick(); };
}

void TForm_Drop_Down::Wire_Grid() {
  DataSource1.AutoEdit = false;
  DataSource1.SetDataSet(&logic_->Q());
  DataSource1.OnDataChange = [this](TDataSource&, TField* field) {
    // A field means a single value changed, which concerns neither the row nor the search. Without
    // one the row or the whole set may have changed: the typed text is dropped unless the search
    // itself made the move, and the label and F2 button follow.
    if (field) return;
    logic_->Row_Changed();
    Show_Typed_Text();
    Update_Edit_Button();
  };
  RxDBGrid1->SetDataSource(&DataSource1);

  RxDBGrid1->OnCheckButton = [this](QObject*, int, TField* field, bool& enabled) {
    enabled = field && logic_->Is_Sortable(*field);
  };
  RxDBGrid1->OnGetBtnParams = [this](QObject*, TField* field, QFont&, TColor& font_color, TColor& background,
                                     TSortMarker& marker, bool) {
    if (!field) return;
    marker = logic_->Marker_Of(*field);
    // The marker is set before this test, so a list without a sort map still shows its order by
    // the marker, but gets no special title colours.
    if (logic_->Sort_Map().Empty() || marker == smNone) return;
    // The font colour has to be worked out first. It lightens the background itself, so taking it
    // after the next line would start from a background that is already lightened.
    font_color = Drop_Down_Sorted_Title_Font_Color(background);
    background = Drop_Down_Sorted_Title_Color(background);
  };
  RxDBGrid1->OnTitleBtnClick = [this](QObject*, int, TField* field, Qt::KeyboardModifiers) {
    if (!field) return;
    form_drop_down::TWait_Cursor wait;
    // False for a column that cannot be sorted and for a failed reopening; the grid is laid out
    // afresh only over a newly opened result.
    if (!logic_->Title_Click(*field)) return;
    Grid_After_Open();
    Show_Typed_Text();
  };
  // The grid paints each row with the dataset's fields on that row.
  RxDBGrid1->OnGetCellParams = [this](QObject*, TField*, QFont&, TColor& font_color, TColor& background,
                                      bool highlight, bool) {
    // The highlighted row keeps the grid's own colours, so neither the row colour nor the red text
    // can hide the selection.
    if (highlight) return;
    if (const std::optional<TColor> color = logic_->Row_Color()) background = *color;
    // Rows the caller's check turns down are only shown in red here; this callback does not stop
    // them from being selected.
    if (logic_->Options().Row_Check && !logic_->Options().Row_Check(logic_->Q())) font_color = clRed;
  };
  RxDBGrid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int row) {
    // Rows above the title offset are titles, so a double click there neither picks nor edits. On
    // a data row, Pick_Mode 0 edits and the other modes pick, the same choice Enter makes in
    // Window_Key.
    if (row < RxDBGrid1->Title_Offset()) return;
    if (logic_->Options().Pick_Mode == 0) EditBtnClick();
    else SaveBtnClick();
  };
}

bool TForm_Drop_Down::Open(bool& show_window, QString& why) {
  if (!logic_->Open(show_window, why)) return false;
  Grid_After_Open();
  return true;
}

// Must follow each successful opening, because After_Open in the logic sets visibility, labels and
// widths on the fields anew. The layout is rebuilt first, so the title alignment is applied to the
// columns that result from it.
void TForm_Drop_Down::Grid_After_Open() {
  // The fields were hidden, labelled and sized after the grid made its columns.
  RxDBGrid1->LayoutChanged();
  TMyDBGridColumns& columns = RxDBGrid1->Columns();
  for (int i = 0; i < columns.Count(); ++i) columns.Items(i)->Title().SetAlignment(taCenter);
  SaveBtn->setEnabled(logic_->Q().Active() && !logic_->Q().IsEmpty());
  Update_Edit_Button();
}

void TForm_Drop_Down::Update_Edit_Button() { EditBtn->setEnabled(logic_->Edit_Enabled()); }

void TForm_Drop_Down::Set_Title(const std::optional<QString>& title) {
  // Kept as a flag because Arrange and First_Show both need it: a missing title gives its 44
  // pixels back to the grid and takes them out of the window height. An empty but present title
  // still keeps the area.
  title_visible_ = title.has_value();
  if (title) RxLabel1->SetCaption(*title);
  meiBlotter2->setVisible(title_visible_);
  Arrange();
}

void TForm_Drop_Down::resizeEvent(QResizeEvent* event) {
  TDialogBase::resizeEvent(event);
  Arrange();
}

void TForm_Drop_Down::Arrange() {
  using namespace form_drop_down;
  // A resize that arrives before Build_Controls finds no controls and is ignored; the constructor
  // calls Arrange itself once they exist.
  if (!meiBlotter1) return;
  const int title = title_visible_ ? Title_Area : 0;
  meiBlotter2->setGeometry(0, 0, width(), Title_Area);
  RxLabel1->setGeometry(6, 2, width() - 12, Title_Area - 4);
  meiBlotter1->setGeometry(0, title, width(), height() - title);
  const int inner_width = meiBlotter1->width() - 2 * Bevel;
  // At 420 by 380 with a title the lower part is 336 high, which leaves 336 - 8 - 32 = 296 for the
  // grid. The floor of 0 keeps a very low window from giving a negative height.
  const int grid_height = std::max(meiBlotter1->height() - 2 * Bevel - Bottom_Panel, 0);
  RxDBGrid1->setGeometry(Bevel, Bevel, inner_width, grid_height);
  PanelAsCaption1->setGeometry(Bevel, Bevel + grid_height, inner_width, Bottom_Panel);
  Place_Buttons();
}

// Places the buttons from right to left, `right` being the edge still free, and gives the typed
// text what remains. With a panel 412 wide in a picking mode, Cancel starts at 316, OK at 220, F2
// at 182 and F3 at 144, so the label gets 134 pixels. A hidden button leaves no hole, since
// `right` does not move for it.
void TForm_Drop_Down::Place_Buttons() {
  using namespace form_drop_down;
  const int top = (Bottom_Panel - Button_Height) / 2;
  int right = PanelAsCaption1->width() - Gap;
  const bool browse = logic_->Options().Pick_Mode == 0;
  const int close_width = Pick_Button_Width + (browse ? Browse_Shift : 0);
  CloseBtn->setGeometry(right - close_width, top, close_width, Button_Height);
  right = CloseBtn->x() - Gap;
  if (form_drop_down::Shown_On(SaveBtn, this)) {
    SaveBtn->setGeometry(right - Pick_Button_Width, top, Pick_Button_Width, Button_Height);
    right = SaveBtn->x() - Gap;
  }
  for (TRxSpeedButton* button : {EditBtn, AppendBtn}) {
    if (!form_drop_down::Shown_On(button, this)) continue;
    button->setGeometry(right - Key_Button_Width, top, Key_Button_Width, Button_Height);
    right = button->x() - Gap;
  }
  Label1->setGeometry(Gap + 2, top, std::max(right - Gap - 2, 0), Button_Height);
}

void TForm_Drop_Down::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // The geometry and the caller's row are set at the first show only. A later show keeps the size
  // and the row the operator left, and just returns the focus to the grid.
  if (first_show_) {
    first_show_ = false;
    First_Show();
  }
  RxDBGrid1->setFocus();
}

// Measures the grid as it now stands, lets Drop_Down_Geometry decide the rectangle and then
// selects the caller's current key. It relies on Open and Set_Title having run, as the column
// widths, record count and title area all enter the result.
void TForm_Drop_Down::First_Show() {
  using namespace form_drop_down;
  TDrop_Down_Metrics metrics;
  // With labels the title row stays; without them the grid shows no titles.
  if (logic_->Options().Display_Labels) {
    metrics.Title_Row_Height = RxDBGrid1->RowHeights(0) + 1;
    metrics.Row_Height = (RxDBGrid1->RowCount() > 1 ? RxDBGrid1->RowHeights(1) : RxDBGrid1->DefaultRowHeight()) + 1;
  } else {
    RxDBGrid1->SetTitleButtons(false);
    // Once the titles are switched off, row 0 is the first data row, so the height read below is
    // that of a data row and no longer of the title.
    RxDBGrid1->SetOptions(RxDBGrid1->Options() & ~dgTitles);
    metrics.Row_Height = RxDBGrid1->RowHeights(0) + 1;
  }
  QList<int> widths;
  TMyDBGridColumns& columns = RxDBGrid1->Columns();
  for (int i = 0; i < columns.Count(); ++i)
    if (columns.Items(i)->Showing()) widths << columns.Items(i)->Width();
  metrics.Needed_Width =
      Drop_Down_Needed_Width(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), Bevel, widths);
  metrics.Anchor = anchor_;
  metrics.Work_Area = work_area_ ? *work_area_ : Default_Work_Area();
  metrics.Placement = logic_->Options().Placement;
  metrics.Design_Height = height();
  metrics.Bevel = Bevel;
  metrics.Bottom_Panel = Bottom_Panel;
  metrics.Title_Area = title_visible_ ? Title_Area : 0;
  metrics.Rows = logic_->Q().Active() ? logic_->Q().RecordCount() : 0;
  metrics.Min_Width = minimumWidth();
  // Moving the window to its new size brings a resize event, through which Arrange fits the
  // controls to it.
  setGeometry(Drop_Down_Geometry(metrics));
  logic_->Locate_Key_Value();
  Show_Typed_Text();
}

void TForm_Drop_Down::Show_Typed_Text() { Label1->setText(logic_->Typed_Text()); }

void TForm_Drop_Down::SaveBtnClick() {
  if (!form_drop_down::Shown_On(SaveBtn, this) || !SaveBtn->isEnabled()) return;
  // The button's state is refreshed only in Grid_After_Open, so the query itself is asked again
  // before a row is read from it.
  if (!logic_->Q().Active() || logic_->Q().IsEmpty()) return;
  // The row must be copied into the options first: accept leads to done, which closes the query.
  logic_->Pick();
  accept();
}

void TForm_Drop_Down::CloseBtnClick() {
  if (!form_drop_down::Shown_On(CloseBtn, this) || !CloseBtn->isEnabled()) return;
  reject();
}

void TForm_Drop_Down::EditBtnClick() {
  const TDrop_Down_Options& options = logic_->Options();
  if (!form_drop_down::Shown_On(EditBtn, this) || !EditBtn->isEnabled() || !logic_->Edit_Enabled()) return;
  const TField* key = logic_->Q().FindField(options.Key_Field);
  // Taken as a copy before the routine runs. It stays an invalid value when the result has no
  // Key_Field column.
  const QVariant key_value = key ? key->Value().toVariant() : QVariant();
  const TField* selected = RxDBGrid1->SelectedField();
  const QRect cell = RxDBGrid1->CellRect(RxDBGrid1->Col(), RxDBGrid1->Row());
  if (!options.Edit_Routine(RxDBGrid1, cell, key_value, options.Extra_Text,
                            selected ? selected->FieldName() : QString()))
    return;
  form_drop_down::TWait_Cursor wait;
  // The edit may have changed the row's place in the order, so the query runs again and the row is
  // found by its AA column, not by Key_Field. A routine returning false leaves the list untouched.
  logic_->Reopen_Keeping_Row();
  Grid_After_Open();
}

void TForm_Drop_Down::AppendBtnClick() {
  const TDrop_Down_Options& options = logic_->Options();
  if (!form_drop_down::Shown_On(AppendBtn, this) || !AppendBtn->isEnabled() || !options.Add_Routine) return;
  QVariant new_key;
  if (!options.Add_Routine(RxDBGrid1, RxDBGrid1->rect(), options.User_Data, new_key, options.Extra_Text,
                           options.Default_Text))
    return;
  form_drop_down::TWait_Cursor wait;
  // The routine may put the added row's key in new_key, and the list then moves to that row. If it
  // stays empty or is not found, the previously selected row is tried instead.
  logic_->Reopen_Keeping_Row(new_key);
  Grid_After_Open();
}

// A refused character brings a message and a list with no field to search brings a beep. Text that
// matches no row passes silently and stays in the label, where Backspace can shorten it.
void TForm_Drop_Down::Type_Char(QChar ch) {
  switch (logic_->Type_Char(ch)) {
    case TType_Ahead::Refused: Msg_Box_Picture(logic_->Refused_Text(), QString(), QPixmap()); break;
    case TType_Ahead::No_Field: Dialogs().Beep(); break;
    case TType_Ahead::Located:
    case TType_Ahead::Not_Found: break;
  }
  Show_Typed_Text();
}

void TForm_Drop_Down::Backspace() {
  logic_->Backspace();
  Show_Typed_Text();
}

bool TForm_Drop_Down::Window_Key(QKeyEvent* event) {
  // The keypad modifier is left out of the mask on purpose of the test below, so Enter on the
  // numeric keypad counts as a plain Enter.
  const Qt::KeyboardModifiers held =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Escape: CloseBtnClick(); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (logic_->Options().Pick_Mode == 0) EditBtnClick();
        else SaveBtnClick();
        return true;
      case Qt::Key_F2:
        if (form_drop_down::Shown_On(EditBtn, this)) EditBtnClick();
        // F2 and F3 count as used even when their button is hidden, so they never travel on to the
        // grid or the dialog.
        return true;
      case Qt::Key_F3:
        if (form_drop_down::Shown_On(AppendBtn, this)) AppendBtnClick();
        return true;
      case Qt::Key_Backspace: Backspace(); return true;
      default: break;
    }
  }
  // Shift alone is let through, as capitals and many signs need it. Combinations with Ctrl, Alt or
  // Meta are left to the grid and the dialog.
  if (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = event->text();
  // Only a single printable character feeds the search: codes below 32 and 127 are control codes,
  // and keys such as the arrows carry no text, so they go on to move the grid's row.
  if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) return false;
  Type_Char(text.at(0));
  return true;
}

void TForm_Drop_Down::keyPressEvent(QKeyEvent* event) {
  // Window_Key goes first because a QDialog has its own handling of Escape and Enter, which would
  // bypass the button methods.
  if (Window_Key(event)) return;
  TDialogBase::keyPressEvent(event);
}

bool TForm_Drop_Down::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RxDBGrid1 && event->type() == QEvent::KeyPress && Window_Key(static_cast<QKeyEvent*>(event)))
    return true;
  return TDialogBase::eventFilter(watched, event);
}

void TForm_Drop_Down::done(int result) {
  // Closed before the base class ends the dialog. By then Pick has already copied its values, and
  // the logic's Q may not be read for rows afterwards.
  logic_->Q().Close();
  TDialogBase::done(result);
}

bool Show_Drop_Down(TDrop_Down_Options& options) {
  TForm_Drop_Down form(options, options.Parent);
  Wine_Fix_Form(&form);
  bool show_window = false;
  QString why;
  if (!form.Open(show_window, why)) {
    Msg_Box(why, QString::fromUtf16(Msg_Box_Caption_Error), Msg_Icon_Error);
    return false;
  }
  // The query worked but found nothing, and the list is not editable, so there is nothing to pick
  // or add. An editable empty list is shown, since F3 may supply the first row.
  if (!show_window) {
    Msg_Box(Drop_Down_Empty_Text(options.Title), QString::fromUtf8(Drop_Down_Empty_Caption), Msg_Icon_Info);
    return false;
  }
  // Must come before exec: the first show adds the title area to the window height only if the
  // title is known to be visible.
  form.Set_Title(options.Title);
  if (form.exec() != QDialog::Accepted) return false;
  // Picking a row is not enough for true: a null or empty key also gives false, although Pick has
  // then already filled Row_Values. A cancelled list returned above, so a key the caller passed in
  // is not mistaken for a choice.
  return options.Key_Value.isValid() && !options.Key_Value.isNull() && !options.Key_Value.toString().isEmpty();
}

}  // namespace zento
