/*
 * Shows the workstation's lists in one dialog and prints them. A radio button on the left leads to
 * Choose(), which notes the list's tag, has its table built and lays it out in Grid1 through
 * Show_Table(). Repairs take another path: Service_Panel covers that grid, and each change of its
 * fields runs Set_Repairs_Filter(), which reads rows through `reads_` into DBGrid1. Building the
 * window loads nothing; the first show makes the first choice. While open, the window is entered
 * in Window_Handles under WIN_PRINTOUT, and closing takes it out again.
 */
#include "workstation/printouts/form_printout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <mutex>

#include "admin/printout_rules/printout_lists_rules.h"
#include "components/msg_box.h"
#include "components/my_object.h"
#include "components/my_custom_grid.h"
#include "components/my_string_grid.h"
#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "people/staff_list_rules.h"
#include "platform/format_settings.h"
#include "platform/message_ids.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_model.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

constexpr int Printout_Width = 900;
constexpr int Printout_Height = 560;
constexpr int Left_Width = 210;
// Parallel to Radio_Names and to Radios, so all three must keep the same order. Position and tag
// differ: there is no tag 4, so position 6 holds tag 8. The constructor addresses Radios[1]
// (repairs) and Radios[6] (devices) by position.
constexpr std::array<int, 10> Radio_Tags{1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
constexpr std::array<const char*, 10> Radio_Names{"Dirty_Radio",  "Service_Radio", "Cleaner_Radio",   "Rented_Radio",
                                                  "Free_Radio",   "Wakeup_Radio",  "Xport_radio",     "OutofOrder_Radio",
                                                  "Clean_Radio",  "Free_Clean_Radio"};
// A QDateEdit cannot be empty, so its lowest date stands for "not set". 1 January 2000 itself
// therefore cannot be used as a limit.
const QDate No_Date_Shown(2000, 1, 1);  // the date edits' "no date"
// The page texts the operator may set in a printout's print settings; the title and the
// right footer (the date of printing) are always the window's own.
constexpr int Printout_Print_Memos = TMyCustomGrid::User_L_Header | TMyCustomGrid::User_C_Header |
                                     TMyCustomGrid::User_R_Header | TMyCustomGrid::User_C_Footer;

// Fixed follows the grid's own title colour, which is why the grid is passed in. None ends in
// clNone.
TColor Back_Of(const TMyStringGrid* grid, TPrintout_Back back) {
  switch (back) {
    case TPrintout_Back::Fixed: return grid->FixedColor();
    case TPrintout_Back::Lime: return clLime;
    case TPrintout_Back::None: break;
  }
  return clNone;
}

// One horizontal alignment, left unless stated otherwise, with the other flags added: a
// right-aligned, vertically centred cell gives tfRight | tfVCenter.
int Flags_Of(const TPrintout_Format& f) {
  int flags = f.align == TPrintout_Align::Right ? tfRight : f.align == TPrintout_Align::Center ? tfCenter : tfLeft;
  if (f.vertical_center) flags |= tfVCenter;
  if (f.word_wrap) flags |= tfWordBreak;
  return flags;
}

QDateEdit* Date_Edit(QWidget* parent, const char* name) {
  auto* edit = new QDateEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  edit->setMinimumDate(No_Date_Shown);
  // Qt shows this text in place of the date while the date equals the minimum, so a field that is
  // not set looks blank.
  edit->setSpecialValueText(QStringLiteral("  /  /    "));
  edit->setDate(No_Date_Shown);
  edit->setCalendarPopup(true);
  return edit;
}

// An unset field gives 0, which the filter receives as that limit.
TDateTime Date_Of_Edit(const QDateEdit* edit) {
  return edit->date() == No_Date_Shown ? 0 : Date_Of(From_QDateTime(edit->date().startOfDay()));
}

// A label that clears its field when clicked.
class TClear_Label final : public QLabel {
 public:
  TClear_Label(const QString& text, QWidget* parent, std::function<void()> clear) : QLabel(text, parent), clear_(std::move(clear)) {
    setToolTip(QStringLiteral("Κάντε κλικ για καθαρισμό πεδίου"));
  }

 protected:
  // Clearing changes the field's value, and the field's own change signal then runs the filter
  // again; the label need not know about it. A field already clear sends no signal.
  void mousePressEvent(QMouseEvent*) override { clear_(); }

 private:
  std::function<void()> clear_;
};

}  // namespace

// The language is taken once, so captions and lists stay in the same one for the life of the
// window.
TForm_printout::TForm_printout(QWidget* parent, TPrintout_Reads reads)
    : TDialogBase(parent), MessageReceiver(this), reads_(std::move(reads)), language_(Ws_Staff_Env.Lang()) {
  setObjectName(QStringLiteral("Form_printout"));
  const TPrintout_Texts texts = Printout_Texts(language_);
  setWindowTitle(texts.Caption);
  resize(Printout_Width, Printout_Height);
  auto* left = new QFrame(this);
  left->setObjectName(QStringLiteral("meiBlotter1"));
  left->setFrameStyle(QFrame::Panel | QFrame::Raised);
  left->setGeometry(0, 0, Left_Width, Printout_Height);
  for (std::size_t i = 0; i < Radios.size(); ++i) {
    const int tag = Radio_Tags[i];
    Radios[i] = new QRadioButton(tag == Printout_Devices ? Printout_Radio_Caption(tag, language_)
                                                          : Printout_Radio_Caption(tag, language_),
                                 left);
    Radios[i]->setObjectName(QString::fromLatin1(Radio_Names[i]));
    Radios[i]->setGeometry(8, 8 + 26 * static_cast<int>(i), Left_Width - 12, 24);
    // Switching lists fires this for the button that goes off and for the one that goes on. The
    // visibility is worked out both times, but only the one going on loads a list. Service_Panel
    // has to be hidden for the other lists, as it lies over Grid1. Both panels are created further
    // down, which works because no list button is checked during construction.
    connect(Radios[i], &QRadioButton::toggled, this, [this, tag](bool on) {
      GroupBox1->setVisible(Radios[6]->isChecked());
      Service_Panel->setVisible(Radios[1]->isChecked());
      if (on) Choose(tag);
    });
  }
  Radios[6]->setToolTip(texts.Devices_Hint);
  GroupBox1 = new QGroupBox(texts.Sort, left);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 276, Left_Width - 16, 70);
  Sort_IP_Radio = new QRadioButton(texts.By_IP, GroupBox1);
  Sort_IP_Radio->setObjectName(QStringLiteral("Sort_IP_Radio"));
  Sort_IP_Radio->setGeometry(8, 20, 170, 20);
  Sort_IP_Radio->setChecked(true);
  Sort_Name_Radio = new QRadioButton(texts.By_Name, GroupBox1);
  Sort_Name_Radio->setObjectName(QStringLiteral("Sort_Name_Radio"));
  Sort_Name_Radio->setGeometry(8, 42, 170, 20);
  // `clicked` comes once for each click by the user, whereas `toggled` would come from both
  // buttons and load the list twice. A click on the button already chosen loads it again.
  for (QRadioButton* r : {Sort_IP_Radio, Sort_Name_Radio})
    connect(r, &QRadioButton::clicked, this, [this] { Choose(Printout_Devices); });
  GroupBox1->hide();
  LbSpeedButton1 = new QPushButton(texts.Print, left);
  LbSpeedButton1->setObjectName(QStringLiteral("LbSpeedButton1"));
  LbSpeedButton1->setGeometry(8, Printout_Height - 120, Left_Width - 16, 32);
  CLIENT_Refresh_Btn = new QPushButton(texts.Refresh, left);
  CLIENT_Refresh_Btn->setObjectName(QStringLiteral("CLIENT_Refresh_Btn"));
  CLIENT_Refresh_Btn->setToolTip(texts.Refresh);
  CLIENT_Refresh_Btn->setGeometry(8, Printout_Height - 82, Left_Width - 16, 32);
  Close_Btn = new QPushButton(texts.Close, left);
  Close_Btn->setObjectName(QStringLiteral("Close_Btn"));
  Close_Btn->setGeometry(8, Printout_Height - 44, Left_Width - 16, 32);
  connect(LbSpeedButton1, &QPushButton::clicked, this, [this] { Print(); });
  connect(CLIENT_Refresh_Btn, &QPushButton::clicked, this, [this] { Refresh(); });
  connect(Close_Btn, &QPushButton::clicked, this, [this] { reject(); });

  auto* right = new QFrame(this);
  right->setObjectName(QStringLiteral("meiBlotter2"));
  right->setGeometry(Left_Width, 0, Printout_Width - Left_Width, Printout_Height);
  const int right_width = Printout_Width - Left_Width;
  Staff_Radio_Panel = new QFrame(right);
  Staff_Radio_Panel->setObjectName(QStringLiteral("Staff_Radio_Panel"));
  Staff_Radio_Panel->setGeometry(0, 0, right_width, 30);
  const TGrid_Images& images = Grid_Images();
  const std::array<QString, 4> staff_texts{Staff_List_Heading(1, true, language_), Staff_List_Heading(2, true, language_),
                                           texts.Other_Staff, texts.All_Staff};
  const char* staff_names[4] = {"Cleaner_Staff_Radio", "Worker_Staff_Radio", "Other_Staff_Radio", "All_Staff_Radio"};
  for (std::size_t i = 0; i < Staff_Radios.size(); ++i) {
    Staff_Radios[i] = new QRadioButton(staff_texts[i], Staff_Radio_Panel);
    Staff_Radios[i]->setObjectName(QString::fromLatin1(staff_names[i]));
    Staff_Radios[i]->setGeometry(8 + 150 * static_cast<int>(i), 4, 140, 22);
    // The check of `tag_` keeps the buttons quiet until the staff list is on show, including when
    // "all staff" is preset a few lines below.
    connect(Staff_Radios[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on && tag_ == Printout_Staff) Choose(Printout_Staff);
    });
  }
  Staff_Radios[0]->setIcon(QIcon(QPixmap::fromImage(images.IMG_16.Image(Printout_Picture_Cleaner))));
  Staff_Radios[1]->setIcon(QIcon(QPixmap::fromImage(images.IMG_16.Image(Printout_Picture_Maintainer))));
  Staff_Radios[3]->setChecked(true);
  Staff_Radio_Panel->hide();
  Grid1 = new TMyStringGrid(right);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetDefaultColWidth(50);
  Grid1->Allow_Print_Memos = Printout_Print_Memos;
  Grid1->setGeometry(0, 32, right_width, Printout_Height - 32);

  // Created after Grid1 and the staff buttons, so it lies above them, and its filled background
  // hides them completely.
  Service_Panel = new QFrame(right);
  Service_Panel->setObjectName(QStringLiteral("Service_Panel"));
  Service_Panel->setAutoFillBackground(true);
  Service_Panel->setGeometry(0, 0, right_width, Printout_Height);
  // The label is made before its field, which is safe because the lambda holds the form and looks
  // up SelectBox only at the click. The two date labels work the same way.
  auto* label4 = new TClear_Label(QStringLiteral("Δωμάτιο:"), Service_Panel, [this] { SelectBox->setCurrentIndex(-1); });
  label4->setObjectName(QStringLiteral("Label4"));
  label4->setGeometry(8, 10, 70, 20);
  SelectBox = new QComboBox(Service_Panel);
  SelectBox->setObjectName(QStringLiteral("SelectBox"));
  SelectBox->setGeometry(80, 8, 90, 24);
  auto* label1 = new QLabel(QStringLiteral("Διορθώθηκε:"), Service_Panel);
  label1->setGeometry(180, 10, 90, 20);
  // Qt lets one radio button be on among those with the same parent. The separate parents keep
  // this choice, the staff buttons, the sort order and the lists from switching one another off.
  Fixed_Yes_Radio = new QRadioButton(QStringLiteral("Ναι"), Service_Panel);
  Fixed_Yes_Radio->setObjectName(QStringLiteral("Fixed_Yes_Radio"));
  Fixed_Yes_Radio->setGeometry(270, 10, 55, 20);
  Fixed_No_Radio = new QRadioButton(QStringLiteral("Όχι"), Service_Panel);
  Fixed_No_Radio->setObjectName(QStringLiteral("Fixed_No_Radio"));
  Fixed_No_Radio->setGeometry(325, 10, 55, 20);
  Fixed_No_Radio->setChecked(true);
  Fixed_All_Radio = new QRadioButton(QStringLiteral("Αδιάφορο"), Service_Panel);
  Fixed_All_Radio->setObjectName(QStringLiteral("Fixed_All_Radio"));
  Fixed_All_Radio->setGeometry(380, 10, 90, 20);
  auto* label2 = new TClear_Label(QStringLiteral("Από:"), Service_Panel, [this] { ApoEdit->setDate(No_Date_Shown); });
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setGeometry(8, 42, 40, 20);
  ApoEdit = Date_Edit(Service_Panel, "ApoEdit");
  ApoEdit->setGeometry(50, 40, 120, 24);
  auto* label3 = new TClear_Label(QStringLiteral("έως:"), Service_Panel, [this] { MexriEdit->setDate(No_Date_Shown); });
  label3->setObjectName(QStringLiteral("Label3"));
  label3->setGeometry(180, 42, 40, 20);
  MexriEdit = Date_Edit(Service_Panel, "MexriEdit");
  MexriEdit->setGeometry(222, 40, 120, 24);
  Count_Label = new QLabel(Service_Panel);
  Count_Label->setObjectName(QStringLiteral("Count_Label"));
  Count_Label->setGeometry(360, 42, 150, 20);
  DBGrid1 = new TMyStringGrid(Service_Panel);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->Allow_Print_Memos = Printout_Print_Memos;
  DBGrid1->setGeometry(0, 72, right_width, Printout_Height - 72);
  // Only a left click in the title row changes the order; clicks on the repairs themselves do
  // nothing here.
  DBGrid1->OnColRowClick = [this](QObject*, int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
    if (row == 0 && button == Qt::LeftButton) Repairs_Title_Click(col);
  };
  // Connected after the presets above, so setting "not fixed" and the blank dates does not start a
  // read during construction.
  connect(SelectBox, &QComboBox::currentIndexChanged, this, [this] { Set_Repairs_Filter(); });
  for (QRadioButton* r : {Fixed_Yes_Radio, Fixed_No_Radio, Fixed_All_Radio})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) Set_Repairs_Filter();
    });
  for (QDateEdit* e : {ApoEdit, MexriEdit}) connect(e, &QDateEdit::dateChanged, this, [this] { Set_Repairs_Filter(); });
  Service_Panel->hide();
}

// done() has normally removed the entry already; this covers a window destroyed without being
// closed. The comparison leaves the entry alone when it belongs to another window.
TForm_printout::~TForm_printout() {
  if (Window_Of(WIN_PRINTOUT) == handle()) Window_Handles[WIN_PRINTOUT] = No_Window;
}

// The first three buttons give 1, 2 and 3. "All staff" gives 0, as would no button at all.
int TForm_printout::Staff_Kind() const {
  for (int i = 0; i < 3; ++i)
    if (Staff_Radios[static_cast<std::size_t>(i)]->isChecked()) return i + 1;
  return 0;
}

void TForm_printout::Show_Table(const TPrintout_Table& table) {
  Grid1->ClearGrid();
  // The fixed rows are dropped before the sizes change and set again afterwards, so the last
  // table's title rows never meet a smaller new row count.
  Grid1->SetFixedRows(0);
  Grid1->SetFixedCols(0);
  Grid1->SetColCount(table.col_count);
  Grid1->SetRowCount(table.row_count);
  Grid1->SetFixedRows(table.fixed_rows);
  Grid1->SetDefaultColWidth(table.default_col_width);
  // 0 means that the table asks for no height of its own, and the grid keeps the one it has.
  if (table.default_row_height > 0) Grid1->SetDefaultRowHeight(table.default_row_height);
  for (std::size_t col = 0; col < table.col_widths.size(); ++col) Grid1->SetColWidths(static_cast<int>(col), table.col_widths[col]);
  Grid1->SetTitlesAlwaysCenter(table.titles_centered);
  const TGrid_Images& images = Grid_Images();
  for (int row = 0; row < table.row_count; ++row) {
    for (int col = 0; col < table.col_count; ++col) {
      const TPrintout_Cell& cell = table.At(row, col);
      Grid1->SetCells(col, row, cell.text);
      // Plain cells need only their text. An object is attached just where a format or a picture
      // is wanted, and a size of 0 in the format falls back to the grid's font.
      if (!cell.has_format && cell.picture == Printout_No_Picture) continue;
      const TPrintout_Format f = cell.format;
      MyObject* object = MyObject::CreateFormat(Grid1, f.font_size > 0 ? f.font_size : Grid1->font().pointSize(), 0,
                                                f.red ? clRed : clBlack, f.back_behind_text_only, Back_Of(Grid1, f.back),
                                                Flags_Of(f), f.word_wrap, false);
      if (cell.picture != Printout_No_Picture) object->SetBitmap(images.IMG_16.Image(cell.picture), ppCenter | ppVCenter, true);
      Grid1->SetObjects(col, row, object);
    }
  }
  // Works from the default height, so it has to follow SetDefaultRowHeight(): with a default of 20
  // and an extra of 6 the title row gets 26.
  if (table.title_row_extra > 0) Grid1->SetRowHeights(0, Grid1->DefaultRowHeight() + table.title_row_extra);
  // Placed after the cells are filled, so that their final contents can be measured; it overrides
  // the widths set above.
  if (table.auto_size_columns) Grid1->AutoSizeColumns();
  if (table.current_col >= 0) Grid1->SetCol(table.current_col);
  Grid1->User_T_Str = table.print_title;
}

// The tag is stored first because the staff buttons and showEvent() go by it. The repairs branch
// leaves Grid1 as it was, hidden under the panel.
void TForm_printout::Choose(int tag) {
  tag_ = tag;
  Staff_Radio_Panel->setVisible(tag == Printout_Staff);
  switch (tag) {
    case Printout_Service:
      // The room choice is filled at the first visit only, so coming back to the repairs keeps the
      // room selected earlier.
      if (repairs_first_use_) {
        Fill_Repairs_Rooms();
        repairs_first_use_ = false;
      }
      DBGrid1->User_T_Str = Printout_Texts(language_).Maintenances;
      // Shown before filtering, because Set_Repairs_Filter() returns at once while the panel is
      // hidden.
      Service_Panel->show();
      Set_Repairs_Filter();
      return;
    case Printout_Staff: Show_Table(Ws_Staff_List(Staff_Kind(), language_)); return;
    case Printout_Wakeup:
      // Read once per window; a failure leaves the list empty and the next choice tries again.
      if (!wake_ups_loaded_) {
        std::vector<TWake_Up_Row> rows;
        Clear_Wake_Up_List();
        // A window without a wake-up reader is treated like a failed read.
        if (reads_.Wake_Ups && reads_.Wake_Ups(rows)) {
          Fill_Wake_Up_List(rows, Now());
          wake_ups_loaded_ = true;
        }
      }
      Show_Table(Ws_Wake_Up_List(language_));
      return;
    case Printout_Devices: Show_Table(Ws_Technical_Data(Sort_IP_Radio->isChecked(), language_)); return;
    default:
      // A tag that belongs to no list leaves the grid unchanged.
      if (Is_Room_List_Tag(tag)) Show_Table(Ws_Room_List(tag, language_));
      return;
  }
}

// Repeats the current choice through Choose(). Repairs are read again, while wake-ups once read
// are only laid out anew.
void TForm_printout::Refresh() {
  for (std::size_t i = 0; i < Radios.size(); ++i)
    if (Radios[i]->isChecked()) Choose(Radio_Tags[i]);
}

void TForm_printout::Fill_Repairs_Rooms() {
  struct TChoice {
    int32_t AA;
    int32_t Number;
    QString Text;
  };
  std::vector<TChoice> choices;
  {
    // Only rooms of kind 0 that are not virtual are taken. Their values are copied under the lock,
    // so sorting and filling the box need neither the lock nor the room pointers.
    std::scoped_lock lock(Rooms_List.Lock);
    for (const auto& room : Rooms_List.Items)
      if (room->XPORT_TYPE == 0 && !room->State(DS_IS_VIRTUAL))
        choices.push_back({room->AA, room->ROOM_NAME, Room_Number_Text(room.get())});
  }
  // Stable, so rooms that compare equal stay in the model's order.
  std::stable_sort(choices.begin(), choices.end(),
                   [](const TChoice& a, const TChoice& b) { return Room_Order_Less(a.Number, b.Number); });
  // The first item added to an empty combo box becomes the current one and signals it, which would
  // filter by that room. The signals stay blocked until the index is back at -1, meaning no room
  // chosen.
  const QSignalBlocker quiet(SelectBox);
  SelectBox->clear();
  for (const TChoice& c : choices) SelectBox->addItem(c.Text, c.AA);
  SelectBox->setCurrentIndex(-1);
}

void TForm_printout::Set_Repairs_Filter() {
  // isVisibleTo() asks whether the panel is shown within the form, whether or not the form itself
  // is on screen yet.
  if (!Service_Panel->isVisibleTo(this)) return;
  // 0 stands for no room chosen.
  const int32_t room_aa = SelectBox->currentIndex() >= 0 ? SelectBox->currentData().toInt() : 0;
  const int fixed = Fixed_Yes_Radio->isChecked() ? Repairs_Fixed_Yes : Fixed_No_Radio->isChecked() ? Repairs_Fixed_No
                                                                                                  : Repairs_Fixed_Either;
  const std::optional<TRepairs_Filter> filter =
      Ws_Repairs_Filter(room_aa, fixed, Date_Of_Edit(ApoEdit), Date_Of_Edit(MexriEdit), repairs_by_date_);
  // No filter comes back when the chosen room is missing. The message names it, and the rows
  // already on show are left in place.
  if (!filter) {
    const TPrintout_Texts texts = Printout_Texts(language_);
    Msg_Box(QString(texts.Room_Missing).replace(QStringLiteral("%s"), SelectBox->currentText()), texts.Attention, 48);
    return;  // the filter shown stays
  }
  filter_ = filter;
  std::vector<TRepair_Row> rows;
  // Count and rows start empty, so without a reader the grid is cleared and the label shows 0.
  repairs_count_ = 0;
  if (reads_.Repairs) reads_.Repairs(*filter_, rows, repairs_count_);
  Show_Repairs(rows);
}

// Column 1 orders by date and column 0 by room; the other titles keep the order as it is. A real
// change goes through a new read and does not sort the rows in the grid, and a click on the order
// in force reads nothing.
void TForm_printout::Repairs_Title_Click(int col) {
  const bool by_date = col == 1 ? true : col == 0 ? false : repairs_by_date_;
  if (by_date == repairs_by_date_) return;
  repairs_by_date_ = by_date;
  Set_Repairs_Filter();
}

void TForm_printout::Show_Repairs(const std::vector<TRepair_Row>& rows) {
  DBGrid1->ClearGrid();
  DBGrid1->SetColCount(4);
  // Keeps at least one row under the fixed title: no repairs give 2 rows, five give 6.
  DBGrid1->SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
  DBGrid1->SetFixedRows(1);
  DBGrid1->SetDefaultRowHeight(20);
  const int widths[4] = {43, 110, 112, 358};
  const char* titles[4] = {"Room Name", "Date created", "Date Fixed", "Comments"};
  for (int col = 0; col < 4; ++col) {
    DBGrid1->SetColWidths(col, widths[col]);
    DBGrid1->SetCells(col, 0, QString::fromLatin1(titles[col]));
  }
  // In this pattern mm is the month and nn the minutes.
  const QString pattern = QStringLiteral("dd/mm/yyyy hh:nn");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const TRepair_Row& r = rows[i];
    // A repair can belong to a room that the model does not hold; its number is then left blank,
    // as are dates that are not set.
    const TRoom* room = Get_Room_By_AA(r.ROOM_DB_AA);
    DBGrid1->SetCells(0, row, room ? Room_Number_Text(room) : QString());
    DBGrid1->SetCells(1, row, r.DATE_CREATED ? Format_Date_Time(pattern, *r.DATE_CREATED) : QString());
    DBGrid1->SetCells(2, row, r.DATE_FIXED ? Format_Date_Time(pattern, *r.DATE_FIXED) : QString());
    DBGrid1->SetCells(3, row, r.PERIGRAFI);
  }
  // This is the count reported by the reader, not the number of rows passed in.
  Count_Label->setText(QString::number(repairs_count_));
}

void TForm_printout::Print() {
  // Prints whichever grid is in view. The footer is written at each print, so it carries the
  // moment of printing and not that of opening.
  TMyStringGrid* grid = Service_Panel->isVisibleTo(this) ? DBGrid1 : Grid1;
  grid->User_RF_Str = Format_Date_Time(QStringLiteral("dddd, dd/mm/yyyy hh:nn:ss"), Now());
  grid->PrintGrid(false, false, nullptr, nullptr);
}

void TForm_printout::keyPressEvent(QKeyEvent* event) {
  // Only Escape without modifiers closes; other keys go on to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    reject();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

// Closes through the same path as the Close button. Other messages are ignored.
intptr_t TForm_printout::handleMessage(unsigned msg, uintptr_t, intptr_t) {
  if (msg == WM_CLOSE_NOW) reject();
  return 0;
}

void TForm_printout::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // A tag of 0 means nothing has been chosen yet, so a later show keeps its list. Checking the
  // first button loads the list through its signal; if it is already checked no signal would come,
  // hence the direct call.
  if (tag_ == 0) {
    if (Radios[0]->isChecked())
      Choose(Printout_Dirty);
    else
      Radios[0]->setChecked(true);
  }
  // Entered at every show, because done() takes the entry out.
  Window_Handles[WIN_PRINTOUT] = handle();
}

// Both accept() and reject() end here, so this is where the entry is removed for every ordinary
// way of closing.
void TForm_printout::done(int result) {
  if (Window_Of(WIN_PRINTOUT) == handle()) Window_Handles[WIN_PRINTOUT] = No_Window;
  SelectBox->clear();
  TDialogBase::done(result);
}

// Places the form before exec(), which blocks until it is closed; the form and the readers it took
// over then end with this function.
void Show_Printouts_Form_CS(QWidget* parent, const QRect& rect, TPrintout_Reads reads) {
  TForm_printout form(parent, std::move(reads));
  Place_Form_At_Rect(parent, rect, &form, 0, 2);
  form.exec();
}

}  // namespace zento::ws
