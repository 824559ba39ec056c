#pragma once
// A cell of the main window's room grid (grid 0) or special-devices grid (grid 1): where
// the windows that a grid opens are placed (the adapter turns it into a place on screen).

namespace zento::ws {

struct TGrid_Cell {
  int Grid = 0;
  int Column = 0;
  int Row = 0;
  bool operator==(const TGrid_Cell&) const = default;
};

}  // namespace zento::ws
