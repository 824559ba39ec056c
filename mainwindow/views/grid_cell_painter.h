#pragma once
// Paints a cell's look (grid_cell_logic.h) into its rectangle of a grid, with the grid
// image lists (grid_images.h) and the grid's font.

#include <QFont>
#include <QPainter>
#include <QRect>

#include "mainwindow/views/grid_cell_logic.h"

namespace zento {

void Paint_Cell_Look(QPainter& painter, const QRect& cell, const TCell_Look& look, const QFont& font);

}  // namespace zento
