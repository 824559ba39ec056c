#pragma once
// The image lists the room grid, the special-devices grid and their balloons draw from,
// by the names and indexes their cells use. The pictures are our own (drawn by
// grid_images/make_grid_images.cpp), kept as one PNG strip per list in the program's
// resources and loaded at the first call. QtGui only: a test reads them without a display.

#include <QSize>

#include <cstdint>

#include "components/image_list_logic.h"

namespace zento {

enum class TGrid_Image_List : uint8_t {
  IMG_24,
  IMG_16,
  IMG_10,
  IMG_LED_16,
  Png_Col,
  IMG_26x15,
  IMG_6x6,
  IMG_3x5,
  IMG_7x12,
  IMG_14x2,
  IMG_20x5,
  IMG_25,  // the facility pictures of the facilities balloon, by facility 0..9
  BAR_16,  // the glyphs of the small buttons above the grids (make_grid_images.cpp)
  IMG_23x15,  // the write-key wizard's clone marker
};

struct TGrid_Images {
  TImageList IMG_24{24, 24};
  TImageList IMG_16{16, 16};
  TImageList IMG_10{10, 10};
  TImageList IMG_LED_16{16, 16};
  TPngImageCollection Png_Col;
  TImageList IMG_26x15{26, 15};
  TImageList IMG_6x6{6, 6};
  TImageList IMG_3x5{3, 5};
  TImageList IMG_7x12{7, 12};
  TImageList IMG_14x2{14, 2};
  TImageList IMG_20x5{20, 5};
  TImageList IMG_25{25, 25};
  TImageList BAR_16{16, 16};
  TImageList IMG_23x15{23, 15};

  // The list of that name; null for the PNG collection Png_Col.
  const TImageList* List(TGrid_Image_List id) const;
  // The size of one picture (its own for Png_Col); empty for an index outside the list.
  QSize Image_Size(TGrid_Image_List id, int index) const;
  int Count(TGrid_Image_List id) const;
};

// The lists, loaded from the resources at the first call (main thread).
const TGrid_Images& Grid_Images();

}  // namespace zento
