/*
 * Supplies the texts, list data and small images of a grid setup window, keeping no state between
 * calls. A flag picks English or Greek for the texts, except the export message, which has one
 * wording. Grid_Setup_Glyph_Strip leaves pure red where a colour belongs, and Color_Glyph cuts one
 * cell from such a strip and replaces that red, so the two must agree on the exact red and on
 * 16-pixel cells.
 */
#include "admin/grid_setup/grid_setup_logic.h"

#include <QFont>
#include <QPainter>

namespace zento {

TGrid_Setup_Texts Grid_Setup_Texts(bool english) {
  TGrid_Setup_Texts t;
  if (english) {
    t.Caption = QStringLiteral("Table setup");
    t.Label1 = QStringLiteral("Columns");
    t.Label4 = QStringLiteral("Column title");
    t.Label5 = QStringLiteral("Column cells");
    t.Label2 = QStringLiteral("Table titles");
    t.Label3 = QStringLiteral("Table cells");
    t.Help_Label = QStringLiteral("F2 to edit title");
    t.Font_Hint = QStringLiteral("Font");
    t.Color_Hint = QStringLiteral("Background color");
    t.Print_Hint = QStringLiteral("Print table");
    t.Print_Settings_Hint = QStringLiteral("Print table settings");
    t.Reset_Caption = QStringLiteral("Restore defaults");
    t.Reset_Hint = QStringLiteral("Restore initial settings\r(The will be applied next\rtime you open this window)");
    t.Apply_Caption = QStringLiteral("Apply settings");
    t.Apply_Hint = QStringLiteral("Apply settings to table NOW");
    t.Save_Caption = QStringLiteral("Save and close");
    t.Close_Caption = QStringLiteral("Close but don't save");
  } else {
    t.Caption = QStringLiteral("Ρυθμίσεις πίνακα");
    t.Label1 = QStringLiteral("Στήλες");
    t.Label4 = QStringLiteral("Τίτλος στήλης");
    t.Label5 = QStringLiteral("Κελιά στήλης");
    t.Label2 = QStringLiteral("Τίτλοι πίνακα");
    t.Label3 = QStringLiteral("Κελιά πίνακα");
    // A char constant from the header, so it is decoded at run time; QStringLiteral accepts a
    // string literal only.
    t.Help_Label = QString::fromUtf8(Grid_Setup_Help_Text);
    t.Font_Hint = QStringLiteral("Γραμματοσειρά και χρώμα τίτλων");
    t.Color_Hint = QStringLiteral("Φόντο τίτλων");
    t.Print_Hint = QStringLiteral("Εκτύπωση πίνακα");
    t.Print_Settings_Hint = QStringLiteral("Ρυθμίσεις εκτύπωσης πίνακα");
    t.Reset_Caption = QStringLiteral("Επαναφορά στηλών");
    t.Reset_Hint = QStringLiteral(
        "Επαναφορά των αρχικών ρυθμίσεων\r(Θα εφαρμοστούν την επόμενη φορά\rπου θα ανοίξετε το παράθυρο)");
    t.Apply_Caption = QStringLiteral("Εφαρμογή ρυθμίσεων");
    t.Apply_Hint = QStringLiteral("Εφαρμογή των ρυθμίσεων στον πίνακα ΑΜΕΣΩΣ");
    t.Save_Caption = QStringLiteral("Κλείσιμο και αποθήκευση");
    t.Close_Caption = QStringLiteral("Κλείσιμο χωρίς αποθήκευση");
  }
  return t;
}

QString Export_Edit_State_Text() {
  return QStringLiteral("Αφήσατε τον πίνακα σε κατάσταση διόρθωσης ή εισαγωγής.\rΟλοκληρώστε και ξαναπροσπαθείστε.");
}

QString Print_Edit_State_Text(bool english) {
  if (english) return QStringLiteral("The grid table is in edit or insert state. ");
  return QStringLiteral("Αφήσατε τον πίνακα σε κατάσταση διόρθωσης ή εισαγωγής. Ολοκληρώστε και ξαναπροσπαθείστε.");
}

std::vector<TColumn_Entry> Column_Entries(const std::vector<TColumn_Facts>& columns, bool allow_layout_change) {
  std::vector<TColumn_Entry> entries;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TColumn_Facts& column = columns[i];
    if (!column.Has_Field) continue;
    // Column keeps the index in the full grid, not the position in this list: if the second of
    // three columns has no field, the entries carry 0 and 2. A nonzero Field_Tag locks its entry
    // even when the layout may change.
    entries.push_back({static_cast<int>(i), column.Caption, column.Visible, column.Field_Tag == 0 && allow_layout_change});
  }
  return entries;
}

TTitle_Editor Title_Editor_For(bool has_field, const QString& caption, const QString& display_label) {
  // With caption "Name" and label "Customer" the combo offers both, caption first. Equal texts, or
  // no field, give the default: no combo and no items.
  if (has_field && caption != display_label) return {true, {caption, display_label}};
  return {};
}

QImage Grid_Setup_Glyph_Strip() {
  QImage strip(32, 16, QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  // Cell 0: a letter over the colour bar.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(0, 0, 0));
  painter.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
  // fillRect without antialiasing keeps these pixels at exactly 255, 0, 0, which Color_Glyph
  // compares for. The bar fills rows 12 to 14, so the clNone line in row 13 runs through its
  // middle.
  painter.fillRect(QRect(1, 12, 14, 3), QColor(255, 0, 0));
  // Cell 1: a framed colour square.
  painter.fillRect(QRect(17, 1, 14, 14), QColor(64, 64, 64));
  painter.fillRect(QRect(18, 2, 12, 12), QColor(255, 0, 0));
  // Painting must end before the image is handed out, as the painter would otherwise still be
  // active on it during the return.
  painter.end();
  return strip;
}

QImage Printer_Glyph(bool settings) {
  QImage glyph(16, 16, QImage::Format_ARGB32);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.setPen(QColor(40, 40, 40));
  painter.setBrush(Qt::white);
  // With a one-pixel pen drawRect covers one pixel more than its width and height, here x 4 to 11
  // and y 1 to 6. The order matters: the body covers the paper's lower edge and the sheet then
  // covers part of the body.
  painter.drawRect(4, 1, 7, 5);     // the paper going in
  painter.setBrush(QColor(150, 150, 150));
  painter.drawRect(1, 6, 13, 5);    // the body
  painter.setBrush(Qt::white);
  painter.drawRect(4, 10, 7, 4);    // the printed sheet
  if (settings) {
    painter.setBrush(QColor(0, 90, 200));
    painter.drawEllipse(10, 10, 5, 5);
  }
  painter.end();
  return glyph;
}

QImage Color_Glyph(const QImage& strip, int cell, TColor color) {
  // Cell 1 is copied from x 16 to 31. The 32-bit format lets setPixel take a colour value instead
  // of a palette index.
  QImage glyph = strip.copy(cell * 16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
  // clNone is no paintable colour, so white stands in for it before the red is replaced.
  const QRgb colour = To_QColor(color == clNone ? clWhite : color).rgba();
  for (int y = 0; y < glyph.height(); ++y)
    for (int x = 0; x < glyph.width(); ++x)
      if (glyph.pixel(x, y) == qRgb(255, 0, 0)) glyph.setPixel(x, y, colour);
  if (color == clNone) {
    // No colour: the area stays empty, with a bar across.
    const QRgb face = To_QColor(clBtnFace).rgba();
    for (int x = 1; x <= 14; ++x) glyph.setPixel(x, 13, face);
  }
  return glyph;
}

}  // namespace zento
