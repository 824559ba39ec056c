// A string grid as the events list shows it: wrapped titles, a coloured column and a
// coloured row format, cells with their own formats, and pictures in cells.

#include "components/form_base.h"
#include "components/my_object.h"
#include "components/my_string_grid.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// The column and row counts are set first, then the sizes, texts and format objects that refer to
// those columns and rows. An object in row 0 formats its column, one in column 0 its row, and one
// elsewhere its own cell.
std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->resize(620, 330);
  form->setWindowTitle(QStringLiteral("String grid with formats"));
  auto* grid = new TMyStringGrid(form.get());
  grid->setObjectName(QStringLiteral("EventsGrid"));
  grid->setGeometry(10, 10, 600, 310);
  grid->SetColCount(5);
  grid->SetRowCount(9);
  grid->SetRowHeights(0, 40);
  // The widths add up to 570 in a grid 600 wide.
  grid->SetColWidths(0, 40);
  grid->SetColWidths(1, 70);
  grid->SetColWidths(2, 80);
  grid->SetColWidths(3, 230);
  grid->SetColWidths(4, 150);
  // One title for each of the five columns; a change here needs the column count and the widths
  // changed too.
  const QStringList titles = {QStringLiteral("Α/Α"), QStringLiteral("Ώρα"), QStringLiteral("Δωμάτιο"),
                              QStringLiteral("Γεγονός"), QStringLiteral("Χειριστής που ενημερώθηκε")};
  for (int col = 0; col < titles.size(); ++col) grid->SetCells(col, 0, titles[col]);
  // The room column in light blue, the operator column's titles wrapped.
  grid->SetObjects(2, 0, MyObject::CreateFormat(grid, 9, fsBold, Rgb_Color(0, 0, 128), true, Rgb_Color(210, 230, 255),
                                                tfCenter, false, true));
  grid->SetObjects(4, 0, MyObject::CreateFormat(grid, 8, fsItalic, clBlack, false, clWhite, tfLeft, true, false));
  const QStringList events = {QStringLiteral("Είσοδος πελάτη"), QStringLiteral("Συναγερμός μπάνιου"),
                              QStringLiteral("Ανοιχτή μπαλκονόπορτα"), QStringLiteral("Είσοδος καμαριέρας"),
                              QStringLiteral("Διακοπή ρεύματος"), QStringLiteral("Μην ενοχλείτε"),
                              QStringLiteral("Έξοδος πελάτη"), QStringLiteral("Καθαρισμός δωματίου")};
  // Rows 1 to 8 take events 0 to 7. The list must have an entry for each row below the titles, or
  // events[row - 1] reads past its end.
  for (int row = 1; row < 9; ++row) {
    grid->SetCells(0, row, QString::number(row));
    // The minutes are padded to two digits: row 1 gives "12:07" and row 8 "12:56". A ninth event
    // would give "12:63".
    grid->SetCells(1, row, QStringLiteral("12:%1").arg(row * 7, 2, 10, QChar(u'0')));
    grid->SetCells(2, row, QString::number(100 + row * 3));
    grid->SetCells(3, row, events[row - 1]);
    // Rows 3 and 6 get no operator; of the rest, odd rows show "reception" and even ones
    // "manager". So the picture set below in row 6 stands in a cell without text, and the one in
    // row 2 shares its cell with "manager".
    if (row % 3 != 0) grid->SetCells(4, row, row % 2 ? QStringLiteral("reception") : QStringLiteral("manager"));
  }
  // The alarm row in red (a row format colours the cells with text), one cell of its own.
  grid->SetObjects(0, 2, MyObject::CreateFormat(grid, 9, fsBold, clWhite, true, Rgb_Color(200, 30, 30), tfLeft,
                                                false, false));
  grid->SetObjects(3, 5, MyObject::CreateFormat(grid, 10, fsBold | fsUnderline, Rgb_Color(128, 0, 0), true,
                                                Rgb_Color(255, 240, 150), tfRight, false, false));
  // Created with null data, so this object is there for its picture and brings no data of its own.
  auto* bell = MyObject::CreateWithData(grid, nullptr);
  bell->SetBitmap(gallery::Bell_Picture(QColor(200, 120, 0)), ppRight | ppVCenter, true);
  grid->SetObjects(4, 2, bell);
  auto* second = MyObject::CreateWithData(grid, nullptr);
  second->SetBitmap(gallery::Bell_Picture(QColor(0, 120, 0)), ppCenter | ppVCenter, true);
  grid->SetObjects(4, 6, second);
  // Column 3, row 7: away from the red row, the cell with its own format and both pictures, so the
  // current cell's look does not cover any of them.
  grid->Move_Current(3, 7);
  Run_Loaded_Steps(form.get());
  return form;
}

const gallery::Scene_Registrar registrar{"string_grid", "string grid with column, row and cell formats and pictures",
                                         Build};

}  // namespace
}  // namespace zento
