/*
 * Translates between stored integer paper codes and QPageSize, using one constant table in both
 * directions. Searches by code go through Find, searches by size compare page size ids. The custom
 * code has no row in the table, so the functions handle it themselves, and what the table lacks
 * becomes A4 in one direction and the custom code in the other.
 */
#include "components/report/report_paper_logic.h"

#include <algorithm>

namespace zento {

namespace report_paper_logic {

struct Paper {
  int code;
  QPageSize::PageSizeId id;
};

const Paper Papers[] = {
    {1, QPageSize::Letter},        {5, QPageSize::Legal},        {7, QPageSize::Executive},
    {8, QPageSize::A3},            {9, QPageSize::A4},           {11, QPageSize::A5},
    {12, QPageSize::B4},           {13, QPageSize::B5},          {20, QPageSize::Envelope10},
    {27, QPageSize::EnvelopeDL},   {28, QPageSize::EnvelopeC5},  {70, QPageSize::A6},
};

const Paper* Find(int code) {
  for (const Paper& paper : Papers)
    if (paper.code == code) return &paper;
  return nullptr;
}

}  // namespace report_paper_logic

const std::vector<int>& Report_Paper_Codes() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<int> codes = [] {
    std::vector<int> out;
    for (const auto& paper : report_paper_logic::Papers) out.push_back(paper.code);
    out.push_back(Custom_Paper_Code);
    return out;
  }();
  return codes;
}

bool Is_Known_Paper(int code) { return code == Custom_Paper_Code || report_paper_logic::Find(code) != nullptr; }

QString Paper_Name(int code) {
  if (code == Custom_Paper_Code) return QStringLiteral("Custom");
  const auto* paper = report_paper_logic::Find(code);
  return paper ? QPageSize::name(paper->id) : QString();
}

QPageSize Paper_Page_Size(int code, double width_mm, double height_mm) {
  if (code == Custom_Paper_Code && width_mm > 0 && height_mm > 0)
    return QPageSize(QSizeF(width_mm, height_mm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  const auto* paper = report_paper_logic::Find(code);
  return QPageSize(paper ? paper->id : QPageSize::A4);
}

int Paper_Code_Of(const QPageSize& size) {
  for (const auto& paper : report_paper_logic::Papers)
    if (size.id() == paper.id) return paper.code;
  return Custom_Paper_Code;
}

QSizeF Paper_Size_Mm(const QPageSize& size, QPageLayout::Orientation orientation) {
  const QSizeF mm = size.size(QPageSize::Millimeter);
  // Sorting the sides first makes the orientation alone decide: a custom size of 300 x 200 still
  // gives 200 x 300 in portrait.
  const double short_side = std::min(mm.width(), mm.height());
  const double long_side = std::max(mm.width(), mm.height());
  return orientation == QPageLayout::Landscape ? QSizeF(long_side, short_side) : QSizeF(short_side, long_side);
}

}  // namespace zento
