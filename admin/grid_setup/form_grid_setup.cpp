/*
 * Builds the modal window that sets up one data grid and wires its buttons to the grid's columns,
 * fonts, colours, layout file, printing and exports. Show_Grid_Setup creates the window and sets
 * Grid before showing it; the show event then runs FormShow, which turns the grid's columns into
 * entries_ and the rows of Col_List. The column handlers start from the current row and go through
 * Entry_Column to reach the grid's column. Font, colour, style and alignment handlers write to the
 * grid straight away, while ticks and titles stay in the list until LbSpeedButton2Click copies
 * them over. The exports and the print handlers that read rows first pass Data_Set_Ready.
 */
#include "admin/grid_setup/form_grid_setup.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QSaveFile>

#include "admin/grid_print/grid_sheet_export_logic.h"
#include "components/control_hint.h"
#include "components/desktop_routines.h"
#include "components/font_style_logic.h"
#include "components/language_change.h"
#include "components/lb_speed_button.h"
#include "components/msg_box.h"
#include "components/rx_check_list_box.h"
#include "components/rx_db_grid.h"
#include "components/rx_db_grid_hooks.h"
#include "components/services/dialogs.h"
#include "database/data_set.h"
#include "database/data_set_field.h"

namespace zento {

namespace form_grid_setup {

// Keeps only the part before the first bar, so "Text (*.txt)|*.txt" becomes "Text (*.txt)". A
// filter without a bar comes back whole.
QString Qt_Filter(const char* filter) { return QString::fromUtf8(filter).section(QLatin1Char('|'), 0, 0); }

// The button's colour is painted once; its Tag remembers it.
constexpr const char* Tag_Property = "Tag";

}  // namespace form_grid_setup

namespace fgs = form_grid_setup;

// Build has to run before Set_Texts, which writes to the widgets Build creates. Grid is still null
// here, so nothing in the constructor may depend on it; all that comes from the grid waits for
// FormShow.
TForm_Grid_Setup::TForm_Grid_Setup(QWidget* parent) : TDialogBase(parent) {
  setObjectName(QStringLiteral("Form_Grid_Setup"));
  Image1 = Grid_Setup_Glyph_Strip();
  Build();
  Set_Texts();
}

// Creates every child widget at a fixed place and connects its handler. The widgets belong to the
// window through their Qt parent, so none is deleted by hand.
void TForm_Grid_Setup::Build() {
  setFixedSize(560, 420);
  const auto button = [this](const char* name, const QString& caption, QRect where) {
    auto* b = new TLbSpeedButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->SetCaption(caption);
    b->setGeometry(where);
    return b;
  };
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(8, 8, 230, 20);
  Label1->setFrameShape(QFrame::Panel);
  Label1->setAlignment(Qt::AlignCenter);
  Col_List = new TRxCheckListBox(this);
  Col_List->setObjectName(QStringLiteral("Col_List"));
  Col_List->setGeometry(8, 30, 230, 300);
  // The list leaves the painting of its rows to Draw_Entry, so that each row can show its column's
  // own title font and colours.
  Col_List->OnDrawItem = [this](int index, QPainter& canvas, const QRect& rect, bool selected) {
    Draw_Entry(index, canvas, rect, selected);
  };
  // Both objects are watched because key presses arrive at the list itself, while mouse releases
  // arrive at its viewport. eventFilter tells them apart by the watched object.
  Col_List->installEventFilter(this);
  Col_List->viewport()->installEventFilter(this);
  // This signal also comes when code changes the row, for instance while FormShow refills the
  // list. Col_ListClick therefore has to cope with a row that has no column.
  QObject::connect(Col_List, &QListWidget::currentRowChanged, this, [this] { Col_ListClick(); });
  Help_Label = new QLabel(this);
  Help_Label->setObjectName(QStringLiteral("Help_Label"));
  Help_Label->setGeometry(8, 332, 230, 20);
  Help_Label->setFrameShape(QFrame::Panel);
  // Both title editors are children of the list's viewport, so the rectangle from visualItemRect
  // can be used for their geometry without converting coordinates.
  Edit1 = new QLineEdit(Col_List->viewport());
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->hide();
  Edit1->installEventFilter(this);
  Combo1 = new QComboBox(Col_List->viewport());
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  Combo1->hide();
  Combo1->installEventFilter(this);

  const auto group_label = [this](const char* name, QRect where) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(where);
    label->setFrameShape(QFrame::Panel);
    label->setAlignment(Qt::AlignCenter);
    return label;
  };
  Label2 = group_label("Label2", QRect(250, 8, 145, 20));
  Label3 = group_label("Label3", QRect(405, 8, 145, 20));
  TitleFontBtn = button("TitleFontBtn", QString(), QRect(285, 32, 28, 26));
  TitleColorBtn = button("TitleColorBtn", QString(), QRect(325, 32, 28, 26));
  CellsFontBtn = button("CellsFontBtn", QString(), QRect(440, 32, 28, 26));
  CellsColorBtn = button("CellsColorBtn", QString(), QRect(480, 32, 28, 26));
  Label4 = group_label("Label4", QRect(250, 70, 300, 20));
  Col_TitleFontBtn = button("Col_TitleFontBtn", QString(), QRect(250, 94, 28, 26));
  Col_TitleColorBtn = button("Col_TitleColorBtn", QString(), QRect(282, 94, 28, 26));
  Title_bold_btn = button("Title_bold_btn", QStringLiteral("B"), QRect(330, 94, 26, 26));
  Title_Italic_Btn = button("Title_Italic_Btn", QStringLiteral("I"), QRect(358, 94, 26, 26));
  Title_Under_Btn = button("Title_Under_Btn", QStringLiteral("U"), QRect(386, 94, 26, 26));
  Title_Align_Left_Btn = button("Title_Align_Left_Btn", QStringLiteral("≡◂"), QRect(440, 94, 32, 26));
  Title_Align_Center_Btn = button("Title_Align_Center_Btn", QStringLiteral("≡"), QRect(474, 94, 32, 26));
  Title_Align_Right_Btn = button("Title_Align_Right_Btn", QStringLiteral("▸≡"), QRect(508, 94, 32, 26));
  Label5 = group_label("Label5", QRect(250, 130, 300, 20));
  Col_CellsFontBtn = button("Col_CellsFontBtn", QString(), QRect(250, 154, 28, 26));
  Col_CellsColorBtn = button("Col_CellsColorBtn", QString(), QRect(282, 154, 28, 26));
  Cell_Bold_Btn = button("Cell_Bold_Btn", QStringLiteral("B"), QRect(330, 154, 26, 26));
  Cell_Italic_Btn = button("Cell_Italic_Btn", QStringLiteral("I"), QRect(358, 154, 26, 26));
  Cell_Under_Btn = button("Cell_Under_Btn", QStringLiteral("U"), QRect(386, 154, 26, 26));
  Cell_Align_Left_Btn = button("Cell_Align_Left_Btn", QStringLiteral("≡◂"), QRect(440, 154, 32, 26));
  Cell_Align_Center_Btn = button("Cell_Align_Center_Btn", QStringLiteral("≡"), QRect(474, 154, 32, 26));
  Cell_Align_Right_Btn = button("Cell_Align_Right_Btn", QStringLiteral("▸≡"), QRect(508, 154, 32, 26));
  for (TLbSpeedButton* style : {Title_bold_btn, Title_Italic_Btn, Title_Under_Btn, Cell_Bold_Btn, Cell_Italic_Btn,
                                Cell_Under_Btn}) {
    // Each style button toggles alone.
    static int group = 10;
    // The counter is static and goes on across windows: the first window gets groups 11 to 16, the
    // next 17 to 22. Each button is thus alone in its group, and none can collide with the
    // alignment groups 1 and 2. Allowing all up lets that single button be released again.
    style->SetGroupIndex(++group);
    style->SetAllowAllUp(true);
    style->OnClick = [this, style](QObject*) { Toggle_Style(style); };
  }
  QFont bold = Title_bold_btn->font();
  bold.setBold(true);
  Title_bold_btn->setFont(bold);
  Cell_Bold_Btn->setFont(bold);
  for (TLbSpeedButton* b : {Title_Align_Left_Btn, Title_Align_Center_Btn, Title_Align_Right_Btn}) {
    // The three title alignments share group 1 and so act as one choice. They also share one
    // handler, which looks for the button that is down instead of being told which was clicked.
    b->SetGroupIndex(1);
    b->OnClick = [this](QObject*) { Title_Align_Left_BtnClick(); };
  }
  for (TLbSpeedButton* b : {Cell_Align_Left_Btn, Cell_Align_Center_Btn, Cell_Align_Right_Btn}) {
    b->SetGroupIndex(2);
    b->OnClick = [this](QObject*) { Cell_Align_Left_BtnClick(); };
  }
  // The button is captured by value because the handler compares its pointer to decide whether the
  // grid or the current column is meant, and whether title or cells.
  for (TLbSpeedButton* font_button : {TitleFontBtn, CellsFontBtn, Col_TitleFontBtn, Col_CellsFontBtn})
    font_button->OnClick = [this, font_button](QObject*) { Choose_Font(font_button); };
  for (TLbSpeedButton* color_button : {TitleColorBtn, CellsColorBtn, Col_TitleColorBtn, Col_CellsColorBtn})
    color_button->OnClick = [this, color_button](QObject*) { Choose_Color(color_button); };

  // The exports and printing.
  LbSpeedButton4 = button("LbSpeedButton4", QStringLiteral("Excel"), QRect(250, 200, 56, 26));
  LbSpeedButton8 = button("LbSpeedButton8", QStringLiteral("txt"), QRect(310, 200, 44, 26));
  LbSpeedButton9 = button("LbSpeedButton9", QStringLiteral("htm"), QRect(358, 200, 44, 26));
  Export_xml_btn = button("Export_xml_btn", QStringLiteral("xml"), QRect(406, 200, 44, 26));
  ExportPDF_Btn = button("ExportPDF_Btn", QStringLiteral("PDF"), QRect(454, 200, 44, 26));
  LbSpeedButton5 = button("LbSpeedButton5", QString(), QRect(250, 232, 44, 26));
  LbSpeedButton7 = button("LbSpeedButton7", QString(), QRect(298, 232, 44, 26));
  LbSpeedButton5->SetGlyph(QPixmap::fromImage(Printer_Glyph(false)));
  LbSpeedButton7->SetGlyph(QPixmap::fromImage(Printer_Glyph(true)));
  Bar1 = new QProgressBar(this);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setGeometry(250, 266, 300, 16);
  Bar1->hide();
  LbSpeedButton4->OnClick = [this](QObject*) { LbSpeedButton4Click(); };
  LbSpeedButton8->OnClick = [this](QObject*) { LbSpeedButton8Click(); };
  LbSpeedButton9->OnClick = [this](QObject*) { LbSpeedButton9Click(); };
  Export_xml_btn->OnClick = [this](QObject*) { Export_xml_btnClick(); };
  ExportPDF_Btn->OnClick = [this](QObject*) { ExportPDF_BtnClick(); };
  LbSpeedButton5->OnClick = [this](QObject*) { LbSpeedButton5Click(); };
  LbSpeedButton7->OnClick = [this](QObject*) { LbSpeedButton7Click(); };

  // The window's own buttons.
  LbSpeedButton6 = button("LbSpeedButton6", QString(), QRect(250, 300, 150, 28));
  LbSpeedButton3 = button("LbSpeedButton3", QString(), QRect(400, 300, 150, 28));
  LbSpeedButton2 = button("LbSpeedButton2", QString(), QRect(250, 360, 150, 40));
  LbSpeedButton1 = button("LbSpeedButton1", QString(), QRect(400, 360, 150, 40));
  LbSpeedButton1->OnClick = [this](QObject*) { LbSpeedButton1Click(); };
  // The two buttons share one handler, and the sender passed along decides whether the window is
  // saved and closed or stays open.
  LbSpeedButton2->OnClick = [this](QObject*) { LbSpeedButton2Click(LbSpeedButton2); };
  LbSpeedButton6->OnClick = [this](QObject*) { LbSpeedButton2Click(LbSpeedButton6); };
  LbSpeedButton3->OnClick = [this](QObject*) { LbSpeedButton3Click(); };
}

// Fills captions and hints from the English text table. FormShow overwrites the close caption and
// the help text for a locked grid, so calling this after FormShow would bring the ordinary texts
// back.
void TForm_Grid_Setup::Set_Texts() {
  const TGrid_Setup_Texts t = Grid_Setup_Texts(Grid_Setup_Texts_English());
  setWindowTitle(t.Caption);
  Label1->setText(t.Label1);
  Label2->setText(t.Label2);
  Label3->setText(t.Label3);
  Label4->setText(t.Label4);
  Label5->setText(t.Label5);
  Help_Label->setText(t.Help_Label);
  for (TLbSpeedButton* b : {TitleFontBtn, CellsFontBtn, Col_TitleFontBtn, Col_CellsFontBtn}) Set_Control_Hint(b, t.Font_Hint);
  for (TLbSpeedButton* b : {TitleColorBtn, CellsColorBtn, Col_TitleColorBtn, Col_CellsColorBtn})
    Set_Control_Hint(b, t.Color_Hint);
  Set_Control_Hint(LbSpeedButton5, t.Print_Hint);
  Set_Control_Hint(LbSpeedButton7, t.Print_Settings_Hint);
  LbSpeedButton3->SetCaption(t.Reset_Caption);
  // Carriage returns in the hint become line feeds, which Qt shows as line breaks.
  Set_Control_Hint(LbSpeedButton3, QString(t.Reset_Hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  LbSpeedButton6->SetCaption(t.Apply_Caption);
  Set_Control_Hint(LbSpeedButton6, t.Apply_Hint);
  LbSpeedButton2->SetCaption(t.Save_Caption);
  LbSpeedButton1->SetCaption(t.Close_Caption);
}

// Runs on every show event, so the list is built afresh from the grid's columns each time the
// window is shown.
void TForm_Grid_Setup::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  FormShow();
}

// Goes from list row to entries_ to the grid's column index, because a row number need not equal a
// column number. Gives null when the grid is gone, when the row is -1 (nothing selected) or past
// the last entry. Callers must check the result before using it.
TMyColumn* TForm_Grid_Setup::Entry_Column(int index) const {
  if (!Grid || index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  return Grid->Columns().Items(entries_[static_cast<std::size_t>(index)].Column);
}

// Order matters here: the locked state is set first, then entries_ and the list are filled, then
// the grid's own colour glyphs are painted, and last the first row is chosen, which fills the
// column buttons.
void TForm_Grid_Setup::FormShow() {
  // The row height follows the combo box, the taller part laid over a row when a title is edited.
  Col_List->SetItemHeight(Combo1->sizeHint().height() - 1);
  if (!Grid) return;
  // Nothing in this branch is undone later. That works because Show_Grid_Setup builds a new window
  // for each call, so a locked grid cannot leave disabled buttons behind for the next one.
  if (!Grid->AllowLayOutChange) {
    LbSpeedButton1->SetCaption(QString::fromUtf8(Grid_Setup_Locked_Close_Text));
    LbSpeedButton2->setEnabled(false);
    LbSpeedButton6->setEnabled(false);
    LbSpeedButton3->hide();
    Col_List->setEnabled(false);
    Help_Label->setText(QString::fromUtf8(Grid_Setup_Locked_Help_Text));
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label2, Label3, Label4, Label5, TitleFontBtn, TitleColorBtn, CellsFontBtn, CellsColorBtn, Col_TitleFontBtn,
             Col_TitleColorBtn, Col_CellsFontBtn, Col_CellsColorBtn, Title_bold_btn, Title_Italic_Btn, Title_Under_Btn,
             Cell_Bold_Btn, Cell_Italic_Btn, Cell_Under_Btn, Title_Align_Left_Btn, Title_Align_Center_Btn,
             Title_Align_Right_Btn, Cell_Align_Left_Btn, Cell_Align_Center_Btn, Cell_Align_Right_Btn})
      w->setEnabled(false);
  }
  // One fact per column, in column order, so that an entry's Column can be used as an index into
  // the grid's columns. A column without a field reports tag 0.
  std::vector<TColumn_Facts> facts;
  const TMyDBGridColumns& columns = Grid->Columns();
  for (int i = 0; i < columns.Count(); ++i) {
    const TMyColumn& column = *columns.Items(i);
    const TField* field = column.Field();
    facts.push_back({field != nullptr, field ? field->Tag : 0, column.Title().Caption(), column.Visible()});
  }
  // entries_ is replaced before the list is refilled, since painting and row changes look up their
  // column through it. Rows are then added in the same order, which keeps row i and entries_[i]
  // together.
  entries_ = Column_Entries(facts, Grid->AllowLayOutChange);
  Col_List->clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Col_List->addItem(entries_[i].Text);
    Col_List->SetChecked(static_cast<int>(i), entries_[i].Checked);
    Col_List->SetItemEnabled(static_cast<int>(i), entries_[i].Enabled);
  }
  // Cell 0 of the glyph strip is used for font buttons and cell 1 for colour buttons, here and in
  // the other handlers.
  Set_Color_Glyph(TitleFontBtn, 0, Grid->TitleFontColor());
  Set_Color_Glyph(TitleColorBtn, 1, Grid->FixedColor());
  Set_Color_Glyph(CellsFontBtn, 0, From_QColor(Grid->palette().color(QPalette::Text)));
  Set_Color_Glyph(CellsColorBtn, 1, Grid->Color());
  if (Col_List->count() > 0) Col_List->setCurrentRow(0);
  // setCurrentRow signals only when the row really changes, so this direct call makes sure the
  // column buttons are filled.
  Col_ListClick();
}

// Returns early when the button already shows this colour. The painted colour is kept in a dynamic
// property; a button never painted has no such property and is always drawn. The cell is not
// compared, which holds as long as each button is always given the same one.
void TForm_Grid_Setup::Set_Color_Glyph(TLbSpeedButton* button, int cell, TColor color) {
  const QVariant painted = button->property(fgs::Tag_Property);
  if (painted.isValid() && painted.toUInt() == color && !button->Glyph().isNull()) return;
  const QImage glyph = Color_Glyph(Image1, cell, color);
  // The strip is two 16-pixel cells with the same picture, so both glyph states of the button look
  // alike.
  QImage strip(32, 16, QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  painter.drawImage(0, 0, glyph);
  painter.drawImage(16, 0, glyph);
  painter.end();
  button->SetGlyph(QPixmap::fromImage(strip));
  button->SetNumGlyphs(2);
  button->setProperty(fgs::Tag_Property, static_cast<uint>(color));
}

// Loads the column buttons from the column of the current row. Without a column the buttons keep
// what they showed for the previous row.
void TForm_Grid_Setup::Col_ListClick() {
  TMyColumn* column = Entry_Column(Col_List->currentRow());
  if (!column) return;
  Set_Color_Glyph(Col_TitleFontBtn, 0, column->Title().FontColor());
  Set_Color_Glyph(Col_TitleColorBtn, 1, column->Title().Color());
  Set_Color_Glyph(Col_CellsFontBtn, 0, column->FontColor());
  Set_Color_Glyph(Col_CellsColorBtn, 1, column->Color());
  const QFont title = column->Title().Font();
  const QFont cells = column->Font();
  Title_bold_btn->SetDown(title.bold());
  Title_Italic_Btn->SetDown(title.italic());
  Title_Under_Btn->SetDown(title.underline());
  Cell_Bold_Btn->SetDown(cells.bold());
  Cell_Italic_Btn->SetDown(cells.italic());
  Cell_Under_Btn->SetDown(cells.underline());
  // Right and centre are tested by name and anything else presses the left button, so one button
  // ends up pressed for whatever alignment the column has.
  const auto press = [](TAlignment alignment, TLbSpeedButton* left, TLbSpeedButton* centre, TLbSpeedButton* right) {
    (alignment == taRightJustify ? right : alignment == taCenter ? centre : left)->SetDown(true);
  };
  press(column->Title().Alignment(), Title_Align_Left_Btn, Title_Align_Center_Btn, Title_Align_Right_Btn);
  press(column->Alignment(), Cell_Align_Left_Btn, Cell_Align_Center_Btn, Cell_Align_Right_Btn);
}

// Paints a row as a preview of the column's title. A row without a column gets the button-face
// colour and no text.
void TForm_Grid_Setup::Draw_Entry(int index, QPainter& canvas, const QRect& rect, bool selected) {
  TMyColumn* column = Entry_Column(index);
  const QColor title_colour = To_QColor(column ? column->Title().Color() : clBtnFace);
  if (selected) {
    canvas.fillRect(rect, Col_List->palette().color(QPalette::Highlight));
    // Insetting by 3 pixels leaves the highlight colour as a frame, so the column's own title
    // colour stays visible on the selected row.
    canvas.fillRect(rect.adjusted(3, 3, -3, -3), title_colour);
  } else {
    canvas.fillRect(rect, title_colour);
  }
  if (!column) return;
  const QFont font = column->Title().Font();
  canvas.setFont(font);
  canvas.setPen(To_QColor(column->Title().FontColor()));
  const int text_height = QFontMetrics(font).height();
  // Centres the text vertically. In a row 23 high, text 15 high starts 4 pixels down; text 31 high
  // would start 4 pixels above the row, and the maximum holds it at the top edge.
  const int top = std::max(rect.top(), rect.top() + (rect.height() - text_height) / 2);
  const QString text = Col_List->item(index) ? Col_List->item(index)->text() : QString();
  canvas.drawText(QRect(rect.left() + 2, top, rect.width() - 2, text_height), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Asks for a repaint of both views, since the rows are drawn with the title fonts and colours that
// were just changed in the grid.
void TForm_Grid_Setup::Repaint_Grid_And_List() {
  if (Grid) Grid->viewport()->update();
  Col_List->viewport()->update();
}

// Serves four buttons: reads the font the button stands for, lets the operator edit the copy, and
// writes it back to the same place. The last else in both chains is Col_CellsFontBtn.
void TForm_Grid_Setup::Choose_Font(TLbSpeedButton* button) {
  if (!Grid) return;
  TMyColumn* column = Entry_Column(Col_List->currentRow());
  const bool for_column = button == Col_TitleFontBtn || button == Col_CellsFontBtn;
  // The column branches below use column without a further check, so they rely on this return. The
  // two grid-wide buttons go on even when no row is selected.
  if (for_column && !column) return;
  QFont font;
  TColor colour;
  if (button == TitleFontBtn) {
    font = Grid->TitleFont();
    colour = Grid->TitleFontColor();
  } else if (button == CellsFontBtn) {
    font = Grid->font();
    colour = From_QColor(Grid->palette().color(QPalette::Text));
  } else if (button == Col_TitleFontBtn) {
    font = column->Title().Font();
    colour = column->Title().FontColor();
  } else {
    font = column->Font();
    colour = column->FontColor();
  }
  // Cancelling leaves the grid untouched, because only the local copy was handed to the dialog.
  if (!Dialogs().Choose_Font(font)) return;
  // The font dialog chooses no colour here: the colour is the font's own.
  if (button == TitleFontBtn) {
    Grid->SetTitleFont(font);
  } else if (button == CellsFontBtn) {
    Grid->setFont(font);
  } else if (button == Col_TitleFontBtn) {
    column->Title().SetFont(font);
  } else {
    column->SetFont(font);
  }
  Set_Color_Glyph(button, 0, colour);
  Repaint_Grid_And_List();
}

// Follows the same pattern as Choose_Font for the four colour buttons, with Col_CellsColorBtn as
// the last case of each chain.
void TForm_Grid_Setup::Choose_Color(TLbSpeedButton* button) {
  if (!Grid) return;
  TMyColumn* column = Entry_Column(Col_List->currentRow());
  const bool for_column = button == Col_TitleColorBtn || button == Col_CellsColorBtn;
  if (for_column && !column) return;
  TColor colour = button == TitleColorBtn   ? Grid->FixedColor()
                  : button == CellsColorBtn ? Grid->Color()
                  : button == Col_TitleColorBtn ? column->Title().Color()
                                                : column->Color();
  // The dialog works on a QColor, so the grid's TColor is converted on the way in and back again
  // once a colour is chosen.
  QColor chosen = To_QColor(colour);
  if (!Dialogs().Choose_Colour(chosen)) return;
  colour = From_QColor(chosen);
  if (button == TitleColorBtn) {
    Grid->SetFixedColor(colour);
  } else if (button == CellsColorBtn) {
    Grid->SetColor(colour);
  } else if (button == Col_TitleColorBtn) {
    column->Title().SetColor(colour);
  } else {
    column->SetColor(colour);
  }
  Set_Color_Glyph(button, 1, colour);
  Repaint_Grid_And_List();
}

// Changes one style of the current column's title or cell font and keeps the others. The button's
// Down state is taken as the state wanted, so this must run after the button has toggled.
void TForm_Grid_Setup::Toggle_Style(TLbSpeedButton* button) {
  TMyColumn* column = Entry_Column(Col_List->currentRow());
  if (!Grid || !column) return;
  const bool title = button == Title_bold_btn || button == Title_Italic_Btn || button == Title_Under_Btn;
  const TFontStyles bit = (button == Title_bold_btn || button == Cell_Bold_Btn)       ? fsBold
                          : (button == Title_Italic_Btn || button == Cell_Italic_Btn) ? fsItalic
                                                                                      : fsUnderline;
  QFont font = title ? column->Title().Font() : column->Font();
  TFontStyles styles = Font_Styles_Of(font);
  // With a bold font, pressing italic gives bold and italic; releasing bold afterwards clears only
  // that bit and leaves italic.
  styles = button->Down() ? (styles | bit) : (styles & ~bit);
  Apply_Font_Styles(font, styles);
  if (title) {
    column->Title().SetFont(font);
  } else {
    column->SetFont(font);
  }
  Repaint_Grid_And_List();
}

// Called for any of the three title alignment buttons. If none is down, the column keeps its
// alignment.
void TForm_Grid_Setup::Title_Align_Left_BtnClick() {
  TMyColumn* column = Entry_Column(Col_List->currentRow());
  if (!Grid || !column) return;
  if (Title_Align_Left_Btn->Down()) column->Title().SetAlignment(taLeftJustify);
  else if (Title_Align_Center_Btn->Down()) column->Title().SetAlignment(taCenter);
  else if (Title_Align_Right_Btn->Down()) column->Title().SetAlignment(taRightJustify);
  Repaint_Grid_And_List();
}

// The counterpart of Title_Align_Left_BtnClick for the cells of the current column.
void TForm_Grid_Setup::Cell_Align_Left_BtnClick() {
  TMyColumn* column = Entry_Column(Col_List->currentRow());
  if (!Grid || !column) return;
  if (Cell_Align_Left_Btn->Down()) column->SetAlignment(taLeftJustify);
  else if (Cell_Align_Center_Btn->Down()) column->SetAlignment(taCenter);
  else if (Cell_Align_Right_Btn->Down()) column->SetAlignment(taRightJustify);
  Repaint_Grid_And_List();
}

// Lays an editor over the current row, a combo box or a plain line edit as Title_Editor_For
// chooses. The typed title goes no further than the list row when the editor closes; the grid gets
// it when the list is applied.
void TForm_Grid_Setup::Open_Title_Editor() {
  const int index = Col_List->currentRow();
  QListWidgetItem* item = Col_List->item(index);
  if (!item) return;
  TMyColumn* column = Entry_Column(index);
  const TField* field = column ? column->Field() : nullptr;
  const TTitle_Editor choice =
      Title_Editor_For(field != nullptr, column ? column->Title().Caption() : QString(),
                       field ? field->DisplayName() : QString());
  const QRect entry = Col_List->visualItemRect(item);
  const int check = Col_List->Check_Width();
  QFont font;
  // Only the family is taken from the column's title font; size and styles stay at their defaults
  // so that the text fits the row.
  font.setFamily(column ? column->Title().Font().family() : QStringLiteral("Verdana"));
  if (choice.Use_Combo) {
    Combo1->clear();
    Combo1->addItems(choice.Items);
    Combo1->setEditText(item->text());
    // Starting to the right of the check box keeps the tick visible: with a box 20 wide and the
    // row at 0, the editor begins at 22. A row 23 high gives a combo box 25 high.
    Combo1->setGeometry(check + entry.left() + 2, entry.top(), entry.width() - check, entry.height() - 2 + 4);
    editor_ = Combo1;
  } else {
    Edit1->setText(item->text());
    Edit1->setGeometry(check + entry.left() + 2, entry.top() + 2, entry.width() - check, entry.height());
    editor_ = Edit1;
  }
  editor_->setFont(font);
  // The row is remembered because the current row may have changed by the time the editor closes,
  // for instance when a click on another row takes the focus away.
  editor_index_ = index;
  editor_->show();
  if (isVisible()) editor_->setFocus();
  Help_Label->setText(QString::fromUtf8(Grid_Setup_Editing_Help_Text));
}

// editor_ is null whenever no editor is open, so a second call does nothing. With commit false the
// row keeps its old text.
void TForm_Grid_Setup::Close_Title_Editor(bool commit) {
  if (!editor_) return;
  QWidget* editor = editor_;
  editor_ = nullptr;  // the commit runs once, also when hiding takes the focus away
  if (commit) {
    const QString text = editor == Edit1 ? Edit1->text() : Combo1->currentText();
    // The row is looked up again by its index, and the text is dropped if that row no longer
    // exists.
    if (QListWidgetItem* item = Col_List->item(editor_index_)) item->setText(text);
  }
  editor->hide();
  // Returns the selection to the row that was edited, so the column buttons match it again.
  Col_List->setCurrentRow(editor_index_);
  Help_Label->setText(QString::fromUtf8(Grid_Setup_Help_Text));
  Col_List->setFocus();
}

// Only F2 without Shift, Ctrl or Alt opens the editor. handled is set on that path alone, so the
// caller must start it as false.
void TForm_Grid_Setup::Col_ListKeyDown(int key, Qt::KeyboardModifiers modifiers, bool& handled) {
  if (key != Qt::Key_F2 || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) return;
  if (Col_List->currentRow() < 0) return;
  handled = true;
  Open_Title_Editor();
}

// A right click shows the field name of the current row's column. Rows without a column or with an
// empty field name show nothing.
void TForm_Grid_Setup::Col_ListMouseUp(Qt::MouseButton button) {
  if (button != Qt::RightButton) return;
  TMyColumn* column = Entry_Column(Col_List->currentRow());
  if (column && !column->FieldName().isEmpty()) Msg_Box_Picture(column->FieldName(), QString(), QPixmap());
}

// Returning true swallows a key, so that Return and Escape typed in an editor end the editing and
// do not reach the dialog, where they could close it. Focus and mouse events are only observed and
// always go on to the base class.
bool TForm_Grid_Setup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (watched == Col_List) {
      bool handled = false;
      Col_ListKeyDown(key->key(), key->modifiers(), handled);
      if (handled) return true;
    } else if (watched == Edit1 || watched == Combo1) {
      // Return and Enter commit with any modifier, F2 only when pressed alone.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || (key->key() == Qt::Key_F2 && plain)) {
        Close_Title_Editor(true);
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        Close_Title_Editor(false);
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusOut && (watched == Edit1 || watched == Combo1)) {
    // Opening the combo box's drop-down takes the focus as well, and committing then would close
    // the editor under the operator's hand. The comparison with editor_ ignores the focus loss
    // caused by Close_Title_Editor itself, which has cleared editor_ by then.
    if (editor_ == watched && !Combo1->view()->isVisible()) Close_Title_Editor(true);
  } else if (event->type() == QEvent::MouseButtonRelease && watched == Col_List->viewport()) {
    Col_ListMouseUp(static_cast<QMouseEvent*>(event)->button());
  }
  return TDialogBase::eventFilter(watched, event);
}

// Escape closes the window only when no title editor has the focus and no drop-down is open.
void TForm_Grid_Setup::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
  if (event->key() == Qt::Key_Escape && plain && !Combo1->view()->isVisible() && !Edit1->hasFocus() &&
      !Combo1->hasFocus()) {
    if (LbSpeedButton1->isEnabled() && LbSpeedButton1->isVisible()) LbSpeedButton1Click();
    // Accepted even when the close button cannot be used, so the base dialog does not act on the
    // key by itself.
    event->accept();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

// Drops ticks and titles that were not applied. Fonts, colours, styles and alignments are already
// in the grid and stay there.
void TForm_Grid_Setup::LbSpeedButton1Click() { reject(); }

void TForm_Grid_Setup::LbSpeedButton2Click(TLbSpeedButton* sender) {
  if (Grid) {
    // A title still being typed is committed first, because the loop below reads the rows' texts.
    if (editor_ && editor_->isVisible()) Close_Title_Editor(true);
    // The destructor ends the layout batch on every way out of this block, an exception included.
    // The block closes before Save_Grid_Layout, so the layout is saved after the batch has ended.
    struct TBatch {
      TRxDBGrid& grid;
      ~TBatch() { grid.EndLayout(); }
    } batch{*Grid};
    Grid->BeginLayout();
    for (int i = 0; i < Col_List->count(); ++i) {
      TMyColumn* column = Entry_Column(i);
      // Columns without a field are passed over and keep their visibility and caption.
      if (!column || !column->Field()) continue;
      column->SetVisible(Col_List->Checked(i));
      column->Title().SetCaption(Col_List->item(i)->text());
    }
  }
  // LbSpeedButton6 stops here: the grid is changed, but nothing is saved and the window stays
  // open.
  if (sender == LbSpeedButton6) return;
  if (Grid) Save_Grid_Layout(Grid);
  accept();
}

// Any answer other than 6 leaves everything as it is. After a reset the window closes without
// applying the list, so ticks and titles still waiting there are not written to the grid.
void TForm_Grid_Setup::LbSpeedButton3Click() {
  if (Msg_Dlg(QString::fromUtf8(Grid_Setup_Reset_Question), QString(), false, QPixmap(), Grid_Setup_Reset_Flags) != 6)
    return;
  if (Grid) Delete_Grid_Layout(Grid);
  accept();
}

// Callers use Grid without a check of their own after a true result. A missing grid, data source
// or data set gives false without a message; only the edit and insert states show the text passed
// in.
bool TForm_Grid_Setup::Data_Set_Ready(const QString& edit_state_text) {
  if (!Grid || !Grid->DataSource() || !Grid->DataSet()) return false;
  const TDataSetState state = Grid->DataSet()->State();
  if (state == TDataSetState::dsEdit || state == TDataSetState::dsInsert) {
    Msg_Box_Picture(edit_state_text, QString(), QPixmap());
    return false;
  }
  return true;
}

// Shared by the HTML and XML exports: checks the data, asks for a name, lets the grid write the
// file and opens it.
void TForm_Grid_Setup::Export_File(const char* filter, const QString& extension, bool html) {
  if (!Data_Set_Ready(Export_Edit_State_Text())) return;
  Bar1->hide();
  TFile_Request request;
  request.filter = fgs::Qt_Filter(filter);
  QString file_name = Dialogs().Save_File_Name(request);
  if (file_name.isEmpty()) return;
  // "report" becomes "report.html", while "report.htm" already has a suffix and is kept.
  if (QFileInfo(file_name).suffix().isEmpty()) file_name += QLatin1Char('.') + extension;
  if (html) {
    Grid->ExportToHtml(file_name);
  } else {
    Grid->ExportToXml(file_name);
  }
  // Grid is tested again because it is a QPointer and turns null if the grid was destroyed during
  // the export. The file is opened only when the grid reports the run as done.
  if (Grid && Grid->Last_Print_Result() == TGridPrintResult::Done) Shell_Open(file_name);
}

void TForm_Grid_Setup::LbSpeedButton9Click() { Export_File(Html_Export_Filter, QStringLiteral("html"), true); }

void TForm_Grid_Setup::Export_xml_btnClick() { Export_File(Xml_Export_Filter, QStringLiteral("xml"), false); }

// Asks for no file name here and uses the printing message, not the export one, when the data set
// is being edited.
void TForm_Grid_Setup::ExportPDF_BtnClick() {
  if (!Data_Set_Ready(Print_Edit_State_Text(Grid_Setup_Texts_English()))) return;
  Grid->ExportToPdf(true, nullptr, nullptr);
}

void TForm_Grid_Setup::LbSpeedButton5Click() {
  if (!Data_Set_Ready(Print_Edit_State_Text(Grid_Setup_Texts_English()))) return;
  Grid->PrintGrid(true, true, nullptr, nullptr);
}

// Reads no rows, so a grid is enough and the data set's state does not matter.
void TForm_Grid_Setup::LbSpeedButton7Click() {
  if (Grid) Grid->PrintSettings();
}

// Hides the reset and shows the progress while an export runs; both come back after it.
struct TForm_Grid_Setup::TExport_Run {
  // Borrowed, not owned: a run is a local variable of the window's own click handlers, so the
  // window outlives it.
  TForm_Grid_Setup& form;
  // Sets the wait cursor and an empty bar. The reset button is hidden by LbSpeedButton4Click
  // before it starts the run, not here.
  explicit TExport_Run(TForm_Grid_Setup& on) : form(on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    form.Bar1->setValue(0);
    form.Bar1->show();
  }
  ~TExport_Run() {
    form.Bar1->hide();
    // On a grid with a locked layout the reset button has to stay hidden, as FormShow left it.
    if (form.Grid && form.Grid->AllowLayOutChange) form.LbSpeedButton3->show();
    // Qt keeps override cursors on a stack, so this pairs with the single push in the constructor.
    QApplication::restoreOverrideCursor();
  }
  void Progress(int record, int count) {
    // The maximum is at least 1, because a QProgressBar with a range of 0 to 0 turns into a busy
    // indicator. With 200 records a report of 250 is shown as 200; with none the bar stays at 0 of
    // 1.
    form.Bar1->setMaximum(std::max(count, 1));
    form.Bar1->setValue(std::min(record, form.Bar1->maximum()));
    // Painted at once, since the export runs inside the click handler and the event loop gets no
    // turn to do it.
    form.Bar1->repaint();
  }
};

// Writes the grid to a spreadsheet between the grid's before-print and after-print events, then
// opens the file. A cancelled file dialog ends it before anything is changed.
void TForm_Grid_Setup::LbSpeedButton4Click() {
  if (!Data_Set_Ready(Export_Edit_State_Text())) return;
  TFile_Request request;
  request.filter = fgs::Qt_Filter(Xlsx_File_Filter);
  QString file_name = Dialogs().Save_File_Name(request);
  if (file_name.isEmpty()) return;
  if (QFileInfo(file_name).suffix().isEmpty()) file_name += QStringLiteral(".xlsx");
  // Comes after the last early return, so the button cannot stay hidden after a cancelled dialog;
  // the end of the run brings it back.
  LbSpeedButton3->hide();
  bool written = false;
  {
    // The inner block ends the run, and with it the wait cursor, before a message is shown or the
    // file is opened.
    TExport_Run run(*this);
    // Fires the after-print event on every way out, also when writing fails. Being declared after
    // run, it is destroyed first, so the event comes while the wait cursor and the bar are still
    // there.
    struct TAfter_Print {
      TRxDBGrid* grid;
      ~TAfter_Print() {
        if (grid) grid->Fire_After_Print();
      }
    } after{Grid};
    Grid->Fire_Before_Print();
    // Binds the grid to its print settings, as a print does.
    Grid->PreparePrint();
    // Filled by position, so the order must follow the members of TSheet_Page_Texts.
    const TSheet_Page_Texts texts{Grid->User_T_Str,  Grid->User_LH_Str, Grid->User_CH_Str, Grid->User_RH_Str,
                                  Grid->User_LF_Str, Grid->User_CF_Str, Grid->User_RF_Str};
    QString why;
    written = Grid_To_Xlsx(Grid, texts, Xlsx_Sheet_Name(Grid->objectName(), Grid->Xls_Sheet_Name), file_name,
                           [&run](int record, int count) { run.Progress(record, count); }, &why);
  }
  if (!written) {
    Msg_Box_Picture(QString::fromUtf8(Export_Save_Failed_Text), QString(), QPixmap());
    return;
  }
  Shell_Open(file_name);
}

// Writes the grid as text to the chosen file. A successful export ends silently, and the file is
// not opened.
void TForm_Grid_Setup::LbSpeedButton8Click() {
  if (!Data_Set_Ready(Export_Edit_State_Text())) return;
  TFile_Request request;
  request.filter = fgs::Qt_Filter(Text_File_Filter);
  QString file_name = Dialogs().Save_File_Name(request);
  if (file_name.isEmpty()) return;
  if (QFileInfo(file_name).suffix().isEmpty()) file_name += QStringLiteral(".txt");
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
  // export leaves an existing file as it was.
  QSaveFile file(file_name);
  if (!file.open(QIODevice::WriteOnly)) {
    Msg_Box_Picture(QString::fromUtf8(Export_Save_Failed_Text), QString(), QPixmap());
    return;
  }
  bool written = false;
  {
    TExport_Run run(*this);
    written = Grid_To_Text(Grid, file, [&run](int record, int count) { run.Progress(record, count); });
  }
  // When writing failed, commit is not called and the temporary file is discarded as file goes out
  // of scope. A failing commit gives the same message.
  if (!written || !file.commit()) Msg_Box_Picture(QString::fromUtf8(Export_Save_Failed_Text), QString(), QPixmap());
}

// The grid must not be null, as its permissions are read directly. The window lives on the stack
// and is gone when the call returns.
void Show_Grid_Setup(TRxDBGrid* grid) {
  TForm_Grid_Setup form(QApplication::activeWindow());
  // Has to be set before exec, because the show event fills the list from it.
  form.Grid = grid;
  form.LbSpeedButton5->setEnabled(grid->Allow_print);
  form.LbSpeedButton7->setEnabled(grid->Allow_print);
  form.LbSpeedButton4->setEnabled(grid->Allow_export);
  form.LbSpeedButton8->setEnabled(grid->Allow_export);
  form.LbSpeedButton9->setEnabled(grid->Allow_export);
  // The result is not needed: whatever was applied, saved or reset has been done by the button
  // handlers by then.
  form.exec();
}

// From this call on Grid_Setup_Proc leads to Show_Grid_Setup; calling it again only assigns the
// same target.
void Install_Grid_Setup_Hook() { Grid_Setup_Proc = Show_Grid_Setup; }

void Remove_Grid_Setup_Hook() { Grid_Setup_Proc = nullptr; }

}  // namespace zento
