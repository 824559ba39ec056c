#pragma once
// TMyDBGrid: the data grid as forms place it; it adds nothing to TMyCustomDBGrid.

#include "components/my_custom_db_grid.h"

namespace zento {

class TMyDBGrid : public TMyCustomDBGrid {
  Q_OBJECT
 public:
  using TMyCustomDBGrid::TMyCustomDBGrid;
};

}  // namespace zento
