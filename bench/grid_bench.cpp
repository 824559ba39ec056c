// Repainting the own grids in a 1280 x 800 viewport: the whole of a string grid of 40 rows
// by 20 columns with column, row and cell formats; the whole of a draw grid whose cells
// draw two images and a text each, as the room grid does; and one cell of each through
// InvalidateCell, as the room grid repaints a room for every status report. Targets in the
// optimised build, offscreen: a full repaint under 8 ms, one cell under 0.3 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include <memory>

#include "bench/widget_bench_main.h"
#include "components/image_drawing_logic.h"
#include "components/my_draw_grid.h"
#include "components/my_object.h"
#include "components/my_string_grid.h"

namespace zento {
namespace {

constexpr int Width = 1280;
constexpr int Height = 800;

void Fit(TMyCustomGrid& grid) {
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setFrameShape(QFrame::NoFrame);
  grid.resize(Width, Height);
  grid.show();
  QApplication::processEvents();
}

void Fill_String_Grid(TMyStringGrid& grid) {
  grid.SetColCount(20);
  grid.SetRowCount(40);
  grid.SetDefaultRowHeight(19);
  for (int col = 0; col < 20; ++col) {
    grid.SetCells(col, 0, QStringLiteral("Title %1 of the column").arg(col));
    if (col % 3 == 1)
      grid.SetObjects(col, 0, MyObject::CreateFormat(&grid, 9, fsBold, clNavy, true, Rgb_Color(220, 235, 255),
                                                     tfCenter, col % 2 == 0, false));
  }
  for (int row = 1; row < 40; ++row) {
    if (row % 7 == 0)
      grid.SetObjects(0, row, MyObject::CreateFormat(&grid, 8, 0, clWhite, true, Rgb_Color(200, 40, 40), tfLeft, false,
                                                     false));
    for (int col = 0; col < 20; ++col) {
      grid.SetCells(col, row, QStringLiteral("%1 room %2").arg(row).arg(100 + col));
      if ((row + col) % 11 == 0)
        grid.SetObjects(col, row, MyObject::CreateFormat(&grid, 10, fsItalic, clMaroon, true, clYellow, tfRight, false,
                                                         false));
    }
  }
}

TImageList Room_Images() {
  TImageList list(20, 20);
  for (QColor colour : {QColor(50, 160, 50), QColor(40, 90, 200), QColor(210, 40, 40)}) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(5, 2, 10, 16, colour);
    painter.end();
    list.Add(image);
  }
  return list;
}

void Paint_Rooms(TMyDrawGrid& grid, const TImageList& images) {
  grid.SetColCount(20);
  grid.SetRowCount(40);
  grid.SetDefaultRowHeight(19);
  grid.OnDrawCell = [&images, &grid](QObject*, int col, int row, QPainter* canvas, QRect rect, TGridDrawState) {
    Draw_ImageList_Left_Center(images, *canvas, rect, 2, true, (col + row) % 3);
    Draw_ImageList_Right_Center(images, *canvas, rect, true, (col * row) % 3);
    grid.Draw_Cell_Text(*canvas, rect, Qt::AlignCenter, QString::number(row * 100 + col));
  };
}

enum class TKind { String, Draw };

// A full repaint of the viewport, or one cell through InvalidateCell each time.
void BM_Repaint(benchmark::State& state, TKind kind, bool one_cell) {
  const TImageList images = Room_Images();
  std::unique_ptr<TMyCustomGrid> grid;
  if (kind == TKind::String) {
    auto strings = std::make_unique<TMyStringGrid>();
    Fill_String_Grid(*strings);
    grid = std::move(strings);
  } else {
    auto rooms = std::make_unique<TMyDrawGrid>();
    Paint_Rooms(*rooms, images);
    grid = std::move(rooms);
  }
  Fit(*grid);
  int i = 0;
  for (auto _ : state) {
    if (one_cell) {
      grid->InvalidateCell(1 + i % 19, 1 + (i / 19) % 39);
      QApplication::processEvents();
      ++i;
    } else {
      grid->viewport()->repaint();
    }
  }
}
BENCHMARK_CAPTURE(BM_Repaint, string_grid_full, TKind::String, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaint, string_grid_one_cell, TKind::String, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Repaint, draw_grid_full, TKind::Draw, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaint, draw_grid_one_cell, TKind::Draw, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Widget_Benchmarks(argc, argv); }
