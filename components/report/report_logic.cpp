/*
 * Holds the report model: it converts units, walks a dataset as a record source, and creates and
 * finds bands and their objects. A report owns its bands and a band its objects, both by
 * unique_ptr, so references handed out while building stay valid as more are added. Prepare passes
 * the finished model to the layout, which fills the report's own prepared pages.
 */
#include "components/report/report_logic.h"

#include "components/font_style_logic.h"
#include "components/report/report_layout_logic.h"
#include "database/data_set.h"

#include <cmath>

namespace zento {

// Rounds to the nearest unit: 10 mm give 36, and 7 mm give 25.2 and so 25.
int Mm_To_Units(double mm) { return static_cast<int>(std::lround(mm * Report_Units_Per_Mm)); }

double Units_To_Mm(double units) { return units / Report_Units_Per_Mm; }

QFont Report_Unit_Font(const QFont& font) {
  QFont unit = font;
  // Qt accepts only pixel sizes above 0, hence the minimum of 1.
  unit.setPixelSize(std::max(1, Font_Pixel_Height(font)));
  unit.setHintingPreference(QFont::PreferNoHinting);
  return unit;
}

// ---- data sources

void TReportDBDataSource::First() {
  rec_no_ = 0;
  if (DataSet) DataSet->First();
}

// The number counts the steps since First and is not read from the dataset.
void TReportDBDataSource::Next() {
  ++rec_no_;
  if (DataSet) DataSet->Next();
}

// A missing or closed dataset counts as ended, so a band on it prints no records.
bool TReportDBDataSource::Eof() const { return !DataSet || !DataSet->Active() || DataSet->Eof(); }

// ---- bands

namespace report_logic {

template <typename View>
View& Add_View(TReportBand& band, const QString& name, int left, int top, int width, int height) {
  auto view = std::make_unique<View>();
  view->Name = name;
  view->Left = left;
  view->Top = top;
  view->Width = width;
  view->Height = height;
  // Taken before the move, which empties `view`; the object itself stays where it is.
  View& added = *view;
  band.Objects.push_back(std::move(view));
  return added;
}

}  // namespace report_logic

TReportText& TReportBand::Add_Text(const QString& name, int left, int top, int width, int height) {
  return report_logic::Add_View<TReportText>(*this, name, left, top, width, height);
}

TReportPicture& TReportBand::Add_Picture(const QString& name, int left, int top, int width, int height) {
  return report_logic::Add_View<TReportPicture>(*this, name, left, top, width, height);
}

TReportRichText& TReportBand::Add_Rich_Text(const QString& name, int left, int top, int width, int height) {
  return report_logic::Add_View<TReportRichText>(*this, name, left, top, width, height);
}

TReportView* TReportBand::Find_Object(const QString& name) const {
  for (const auto& view : Objects)
    if (view->Name == name) return view.get();
  return nullptr;
}

// ---- report

TReport::TReport() : prepared_(std::make_unique<TPreparedReport>()) {}

TReport::~TReport() = default;

TReportBand& TReport::Add_Band(TReportBandKind kind, const QString& name, int top, int height) {
  auto band = std::make_unique<TReportBand>(kind, name);
  band->Top = top;
  band->Height = height;
  TReportBand& added = *band;
  bands_.push_back(std::move(band));
  return added;
}

// The layout finds its bands through this, so of two bands of one kind only the first added
// prints.
TReportBand* TReport::Band_Of(TReportBandKind kind) const {
  for (const auto& band : bands_)
    if (band->Kind == kind) return band.get();
  return nullptr;
}

TReportBand* TReport::Find_Band(const QString& name) const {
  for (const auto& band : bands_)
    if (band->Name == name) return band.get();
  return nullptr;
}

TReportView* TReport::Find_Object(const QString& name) const {
  for (const auto& band : bands_)
    if (TReportView* view = band->Find_Object(name)) return view;
  return nullptr;
}

void TReport::Clear() {
  bands_.clear();
  Clear_Prepared();
}

// The old pages are dropped first, so false leaves Prepared() empty.
bool TReport::Prepare() { return Prepare_Reports({this}, *prepared_); }

void TReport::Clear_Prepared() { *prepared_ = TPreparedReport(); }

}  // namespace zento
