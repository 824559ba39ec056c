#pragma once
// The papers a report page can have, by the codes the print settings store (the codes
// of the printer drivers the settings were first made with): 9 is A4, 256 a custom size
// in millimetres.

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <vector>

namespace zento {

inline constexpr int A4_Paper_Code = 9;
inline constexpr int Custom_Paper_Code = 256;

// Every paper code the layer knows, the custom size last.
const std::vector<int>& Report_Paper_Codes();
bool Is_Known_Paper(int code);
// The paper's name as the page options list it.
QString Paper_Name(int code);
// The page size of a code; the custom code takes width x height in millimetres, an
// unknown code (or a custom size without both) is A4.
QPageSize Paper_Page_Size(int code, double width_mm = 0, double height_mm = 0);
// The code of a page size; Custom_Paper_Code when no code has it.
int Paper_Code_Of(const QPageSize& size);
// The paper's size in millimetres turned as the orientation says.
QSizeF Paper_Size_Mm(const QPageSize& size, QPageLayout::Orientation orientation);

}  // namespace zento
