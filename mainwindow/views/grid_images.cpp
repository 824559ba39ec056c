/*
 * Loads the grids' pictures from the program's resources and hands them out by list identifier.
 * The first call of Grid_Images fills one static TGrid_Images; later calls return the same object,
 * so pointers from List stay valid while it lives. Png_Col is of another type than the other lists
 * and takes its own path through loading and lookup.
 */
#include "mainwindow/views/grid_images.h"

#include <QImage>
#include <QString>

namespace zento {

namespace {

QImage Grid_Images_Strip(const char* name) {
  return QImage(QStringLiteral(":/grid_images/%1.png").arg(QString::fromLatin1(name)));
}

void Grid_Images_Load(TGrid_Images& images) {
  struct TEntry {
    const char* name;
    TImageList* list;
  };
  // A new list needs an entry here as well as its member, its enumerator and its case in List.
  const TEntry entries[] = {
      {"IMG_24", &images.IMG_24},       {"IMG_16", &images.IMG_16},     {"IMG_10", &images.IMG_10},
      {"IMG_LED_16", &images.IMG_LED_16}, {"IMG_26x15", &images.IMG_26x15}, {"IMG_6x6", &images.IMG_6x6},
      {"IMG_3x5", &images.IMG_3x5},     {"IMG_7x12", &images.IMG_7x12}, {"IMG_14x2", &images.IMG_14x2},
      {"IMG_20x5", &images.IMG_20x5}, {"IMG_25", &images.IMG_25},
      {"BAR_16", &images.BAR_16},
      {"IMG_23x15", &images.IMG_23x15},
  };
  for (const TEntry& entry : entries) entry.list->Add_Strip(Grid_Images_Strip(entry.name));
  // The collection's pictures are 28 x 20 in their strip.
  const QImage strip = Grid_Images_Strip("Png_Col");
  constexpr int Png_Col_Width = 28;
  // A remainder narrower than 28 pixels is left out: 504 pixels give 18 pictures. A strip that
  // cannot be loaded has width 0 and adds none.
  for (int x = 0; x + Png_Col_Width <= strip.width(); x += Png_Col_Width)
    images.Png_Col.Add(strip.copy(x, 0, Png_Col_Width, strip.height()));
}

}  // namespace

const TImageList* TGrid_Images::List(TGrid_Image_List id) const {
  switch (id) {
    case TGrid_Image_List::IMG_24: return &IMG_24;
    case TGrid_Image_List::IMG_16: return &IMG_16;
    case TGrid_Image_List::IMG_10: return &IMG_10;
    case TGrid_Image_List::IMG_LED_16: return &IMG_LED_16;
    // Null tells Image_Size and Count to ask Png_Col instead.
    case TGrid_Image_List::Png_Col: return nullptr;
    case TGrid_Image_List::IMG_26x15: return &IMG_26x15;
    case TGrid_Image_List::IMG_6x6: return &IMG_6x6;
    case TGrid_Image_List::IMG_3x5: return &IMG_3x5;
    case TGrid_Image_List::IMG_7x12: return &IMG_7x12;
    case TGrid_Image_List::IMG_14x2: return &IMG_14x2;
    case TGrid_Image_List::IMG_20x5: return &IMG_20x5;
    case TGrid_Image_List::IMG_25: return &IMG_25;
    case TGrid_Image_List::BAR_16: return &BAR_16;
    case TGrid_Image_List::IMG_23x15: return &IMG_23x15;
  }
  return nullptr;
}

QSize TGrid_Images::Image_Size(TGrid_Image_List id, int index) const {
  if (const TImageList* list = List(id)) return list->Has_Index(index) ? list->Size() : QSize();
  return Png_Col.Item_Size(index);
}

int TGrid_Images::Count(TGrid_Image_List id) const {
  if (const TImageList* list = List(id)) return list->Count();
  return Png_Col.Count();
}

const TGrid_Images& Grid_Images() {
  static const TGrid_Images images = [] {
    TGrid_Images loaded;
    Grid_Images_Load(loaded);
    return loaded;
  }();
  return images;
}

}  // namespace zento
