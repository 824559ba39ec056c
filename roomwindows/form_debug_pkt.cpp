/*
 * Builds the debug window's widgets and paints into them whatever view its logic object holds. The
 * logic calls Show_View through its View_Changed hook, and the buttons pass clicks back to the
 * logic. Show_Debug_Pkt creates the single window on demand, gives the logic its device and then
 * shows it; the show and close events tell the logic when its message handle is to be published or
 * withdrawn. Links to the rest of the station go through the functions in Debug_Pkt_Station, which
 * are tested before each call.
 */
#include "roomwindows/form_debug_pkt.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPainter>

#include "components/color_logic.h"
#include "components/loading_state.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/my_object.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "roomwindows/form_debug_select.h"

namespace zento {

TDebug_Pkt_Station Debug_Pkt_Station;

namespace {

// A QPointer turns null when the window is deleted on close, so the next Show_Debug_Pkt makes a
// new one.
QPointer<TForm_debug_pkt> debug_pkt_form;

constexpr int Grid_Row_Height = 19;
constexpr int Z_Label_Width = 220, Z_Value_Width = 80;
constexpr int Z_Grid_Width = Z_Label_Width + 2 * Z_Value_Width + 4;
// Nine rows of 19 pixels, each with a 1 pixel line, plus 4 for the frame give 184; the width above
// comes to 220 + 160 + 4 = 384.
constexpr int Z_Grid_Height = 9 * (Grid_Row_Height + 1) + 4;
constexpr int Grid8_Label_Width = 122, Grid8_Value_Width = 126;
// Four label and value pairs of 248 pixels plus 4 make 996, which the packet lines also use as
// their width.
constexpr int Grid8_Width = 4 * (Grid8_Label_Width + Grid8_Value_Width) + 4;
constexpr int Grid8_Height = 5 * (Grid_Row_Height + 1) + 4;

TColor Ink_Colour(TDebug_Ink ink) {
  switch (ink) {
    case TDebug_Ink::Blue: return clBlue;
    case TDebug_Ink::Red: return clRed;
    default: return clBlack;
  }
}

void Fill_Z_Grid(TMyStringGrid* grid, const TDebug_Z_Grid& z) {
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 3; ++col) grid->SetCells(col, row, z.At(col, row));
}

void Fill_Grid8(TMyStringGrid* grid, const TDebug_Grid& values) {
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 8; ++col) grid->SetCells(col, row, values.At(col, row));
}

// The event icon of a set bit: a small orange disc beside the text.
void Draw_Event_Icon(QPainter* canvas, const QRect& cell) {
  canvas->save();
  canvas->setRenderHint(QPainter::Antialiasing);
  canvas->setPen(QColor(0x90, 0x40, 0x00));
  canvas->setBrush(QColor(0xff, 0x8c, 0x00));
  // The disc leaves 3 pixels above and below but is at most 11 wide: a 19 pixel row would allow 13
  // and so gets 11.
  const int size = std::min(cell.height() - 6, 11);
  canvas->drawEllipse(QRect(cell.right() - size - 3, cell.top() + (cell.height() - size) / 2, size, size));
  canvas->restore();
}

}  // namespace

TForm_debug_pkt* Debug_Pkt_Form() { return debug_pkt_form.data(); }

TForm_debug_pkt::TForm_debug_pkt(QWidget* parent) : TFormBase(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form_debug_pkt"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The size follows from the grid constants: 8 + 996 + 8 = 1012 wide and 128 + 2 * 192 + 2 * 112
  // = 736 high.
  resize(8 + Grid8_Width + 8, 128 + 2 * (Z_Grid_Height + 8) + 2 * (Grid8_Height + 8));
  // The header and packet lines need a fixed-width font, because byte names and hex values line up
  // by character count.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  Header_Label = new TMyJvHTLabel(this);
  Header_Label->setObjectName(QStringLiteral("Header_Label"));
  Header_Label->setFont(fixed);
  Header_Label->setGeometry(8, 8, Grid8_Width, 18);
  Header_Label->SetCaption(Debug_Packet_Header());
  for (int i = 0; i < Debug_Packet_Lines; ++i) {
    auto* label = new TMyJvHTLabel(this);
    label->setObjectName(QStringLiteral("Packet_Label%1").arg(i + 1));
    label->setFont(fixed);
    label->setGeometry(8, 28 + i * 18, Grid8_Width, 18);
    Packet_Labels[static_cast<std::size_t>(i)] = label;
  }

  const auto small_label = [this](const char* name, int x, int y, int width) {
    auto* label = new TMyLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, width, 18);
    return label;
  };
  Label6 = small_label("Label6", 8, 104, 160);
  Label6->setToolTip(QStringLiteral("ο μαγικός αριθμός 32 bit - μοναδικός (D6, D10, D11, D12)"));
  LastZ1_Label = small_label("LastZ1_Label", 180, 104, 60);
  LastZ2_Label = small_label("LastZ2_Label", 250, 104, 60);

  Z1_Grid = Make_Z_Grid("Z1_Grid", 8, 128);
  Z2_Grid = Make_Z_Grid("Z2_Grid", 8 + Z_Grid_Width + 8, 128);
  Z3_Grid = Make_Z_Grid("Z3_Grid", 8, 128 + Z_Grid_Height + 8);
  Z4_Grid = Make_Z_Grid("Z4_Grid", 8 + Z_Grid_Width + 8, 128 + Z_Grid_Height + 8);
  // Z2's row 1 shows its reader in the colour of what the decode found.
  Z2_Grid->SetObjects(1, 1, MyObject::CreateFormat(Z2_Grid, 0, {}, clBlack, false, clWhite, 0, false, false));
  // 128 + 2 * 192 = 512, the top of the Other grid under the two rows of Z grids.
  const int grids_bottom = 128 + 2 * (Z_Grid_Height + 8);
  Other_Grid = Make_Grid8x5("Other_Grid", 8, grids_bottom);
  IO_Grid = Make_Grid8x5("IO_Grid", 8, grids_bottom + Grid8_Height + 8);

  // 8 + 2 * 392 = 792, so the 150 pixel buttons stand right of the Z grids and still inside the
  // 1012 pixel window.
  const int buttons_left = 8 + 2 * (Z_Grid_Width + 8);
  Stop_Service_Btn = new TRxSpeedButton(this);
  Stop_Service_Btn->setObjectName(QStringLiteral("Stop_Service_Btn"));
  Stop_Service_Btn->SetCaption(QStringLiteral("Stop Service"));
  Stop_Service_Btn->setToolTip(QStringLiteral(
      "Σταματά την επαναλαμβανόμενη αίτηση συντήρησης της συσκευής:\rγια 2 δευτερόλεπτα αγνοούνται οι αναφορές της"));
  Stop_Service_Btn->setGeometry(buttons_left, 128, 150, 28);
  Stop_Service_Btn->OnClick = [this](QObject*) { logic_.Stop_Service(); };
  Pause_Btn = new TRxSpeedButton(this);
  Pause_Btn->setObjectName(QStringLiteral("Pause_Btn"));
  Pause_Btn->SetCaption(QStringLiteral("||"));
  Pause_Btn->setToolTip(QStringLiteral("Pause"));
  // A group of its own that may also be all up makes the button a toggle, so Down() in OnClick
  // tells whether the pause is now on.
  Pause_Btn->SetGroupIndex(1);
  Pause_Btn->SetAllowAllUp(true);
  Pause_Btn->setGeometry(buttons_left, 164, 150, 28);
  Pause_Btn->OnClick = [this](QObject*) { logic_.Set_Paused(Pause_Btn->Down()); };
  Select_Room_Btn = new TRxSpeedButton(this);
  Select_Room_Btn->setObjectName(QStringLiteral("Select_Room_Btn"));
  Select_Room_Btn->SetCaption(QStringLiteral("επιλογή δωματίου"));
  Select_Room_Btn->setGeometry(buttons_left, 200, 150, 28);
  Select_Room_Btn->OnClick = [this](QObject*) { Select_Room_BtnClick(); };

  logic_.View_Changed = [this] { Show_View(); };
  // The station's function is looked up at each call, not copied, so it may be filled in after the
  // window was made. Without one the answer is unknown rather than zero.
  logic_.Last_IO_Tick = [](const TRoom* room) -> std::optional<uint32_t> {
    if (!Debug_Pkt_Station.Last_IO_Tick) return std::nullopt;
    return Debug_Pkt_Station.Last_IO_Tick(room);
  };
  // Runs before the first Show_View, when the widgets and hooks above already exist.
  Run_Loaded_Steps(this);
  Show_View();
}

// Covers a window destroyed without a close event; after a normal close the second call finds the
// handle already withdrawn.
TForm_debug_pkt::~TForm_debug_pkt() { logic_.Closed(); }

TMyStringGrid* TForm_debug_pkt::Make_Z_Grid(const char* name, int x, int y) {
  auto* grid = new TMyStringGrid(this);
  grid->setObjectName(QString::fromLatin1(name));
  grid->SetColCount(3);
  grid->SetRowCount(9);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  grid->SetDefaultRowHeight(Grid_Row_Height);
  grid->SetColWidths(0, Z_Label_Width);
  grid->SetColWidths(1, Z_Value_Width);
  grid->SetColWidths(2, Z_Value_Width);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->SetFreeObjects(true);
  grid->setGeometry(x, y, Z_Grid_Width, Z_Grid_Height);
  // The hook runs after the cell's own drawing, so the disc lies on top of the text. It reads the
  // Icon flags from the current view at paint time and picks the Z grid by comparing the widget
  // pointers.
  grid->AfterDrawCellEvent = [this, grid](QObject*, int col, int row, QPainter* canvas, QRect rect) {
    const TDebug_Z_Grids& z = logic_.View().Z;
    const TDebug_Z_Grid& shown = grid == Z1_Grid ? z.Z1 : grid == Z2_Grid ? z.Z2 : grid == Z3_Grid ? z.Z3 : z.Z4;
    if (row >= 0 && row < 9 && col >= 0 && col < 3 && shown.Icon[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])
      Draw_Event_Icon(canvas, rect);
  };
  return grid;
}

TMyStringGrid* TForm_debug_pkt::Make_Grid8x5(const char* name, int x, int y) {
  auto* grid = new TMyStringGrid(this);
  grid->setObjectName(QString::fromLatin1(name));
  grid->SetColCount(8);
  grid->SetRowCount(5);
  grid->SetFixedCols(0);
  grid->SetFixedRows(0);
  grid->SetDefaultRowHeight(Grid_Row_Height);
  // Even columns hold labels and odd columns values, as in the 8 column grids of the view.
  for (int col = 0; col < 8; ++col) grid->SetColWidths(col, col % 2 == 0 ? Grid8_Label_Width : Grid8_Value_Width);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setGeometry(x, y, Grid8_Width, Grid8_Height);
  return grid;
}

// Copies the whole view each time and keeps no record of what changed, so the logic can call it
// after any change.
void TForm_debug_pkt::Show_View() {
  const TDebug_Pkt_View& view = logic_.View();
  setWindowTitle(view.Caption);
  for (int i = 0; i < Debug_Packet_Lines; ++i)
    Packet_Labels[static_cast<std::size_t>(i)]->SetCaption(view.Lines[static_cast<std::size_t>(i)]);
  Label6->SetCaption(view.Magic_Label);
  LastZ1_Label->SetCaption(view.Last_Z1_Label);
  LastZ2_Label->SetCaption(view.Last_Z2_Label);
  Fill_Z_Grid(Z1_Grid, view.Z.Z1);
  Fill_Z_Grid(Z2_Grid, view.Z.Z2);
  Fill_Z_Grid(Z3_Grid, view.Z.Z3);
  Fill_Z_Grid(Z4_Grid, view.Z.Z4);
  // The cell's format object carries the ink; if the cell holds none, only the colour is left as
  // it was.
  if (auto* format = dynamic_cast<MyObject*>(Z2_Grid->Objects(1, 1))) format->SetFontColor(Ink_Colour(view.Z.Z2.Row1_Ink));
  Fill_Grid8(Other_Grid, view.Other);
  Fill_Grid8(IO_Grid, view.IO);
  // The discs come from the Icon flags and not from cell text, so a repaint is requested even when
  // only a flag changed.
  for (TMyStringGrid* grid : {Z1_Grid, Z2_Grid, Z3_Grid, Z4_Grid}) grid->viewport()->update();
  // Brings the button in line when the pause was set from elsewhere; after a click both already
  // agree and nothing is set.
  if (Pause_Btn->Down() != view.Paused) Pause_Btn->SetDown(view.Paused);
}

void TForm_debug_pkt::Select_Room_BtnClick() {
  QString name;
  int32_t aa = -1;
  // Returning here when no device was chosen leaves the current device on display.
  if (!Select_Debug_Device(Select_Room_Btn, Select_Room_Btn->rect(), -1, name, aa)) return;
  // The station hears of the choice first, then this window is re-targeted through the same path
  // as an outside call.
  if (Debug_Pkt_Station.Device_Chosen) Debug_Pkt_Station.Device_Chosen(aa, name);
  Show_Debug_Pkt(aa, name);
}

void TForm_debug_pkt::showEvent(QShowEvent* event) {
  TFormBase::showEvent(event);
  // The logic already has its device here, because Show_Debug_Pkt calls Logic().Show before
  // show().
  logic_.Shown();
}

void TForm_debug_pkt::closeEvent(QCloseEvent* event) {
  // Withdraws the published handle before the base class goes on with the close, which ends in
  // deletion.
  logic_.Closed();
  TFormBase::closeEvent(event);
}

void Show_Debug_Pkt(int32_t aa, const QString& name) {
  if (!debug_pkt_form) debug_pkt_form = new TForm_debug_pkt();
  QString shown = name;
  if (shown.isEmpty()) shown = Get_Room_Number_Str3(Get_Room_By_AA(aa));
  // The target is set before the window is shown, so the handle is published together with the
  // right AA. For a window already open this call alone switches the device, and raise() brings it
  // to the front.
  debug_pkt_form->Logic().Show(aa, shown);
  debug_pkt_form->show();
  debug_pkt_form->raise();
}

}  // namespace zento
