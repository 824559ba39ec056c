// Scene "grid_printout": the print preview of a string grid's printout: title, page
// header and footer, column titles from the fixed row, cell formats and pictures, in the
// preview window the program opens, with its zoom, page and print controls.

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

#include "components/fr_print_string_grid_logic.h"
#include "components/my_object.h"
#include "components/my_string_grid.h"
#include "components/my_string_grid_print_source.h"
#include "components/report/report_printer.h"
#include "components/report/report_printers_logic.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace scene_grid_printout {

// The window: the grid (not shown), its printout and the preview of its pages. The
// program's preview runs modally; the scene shows the same window without waiting, its
// pages drawn through its own preview area.
class Printout_Window : public QPrintPreviewDialog {
 public:
  // The base class is built before the members, so it must take the pointer from the parameter,
  // which still holds the printer at that moment. Using printer_ there would read a member not yet
  // constructed. The dialog does not own a printer handed to it; printer_ does.
  explicit Printout_Window(std::unique_ptr<QPrinter> printer)
      : QPrintPreviewDialog(printer.get()), printer_(std::move(printer)) {
    resize(700, 900);
    grid_ = new TMyStringGrid(this);
    // The grid only supplies data to the printout. As a child of the window it would otherwise
    // appear on top of the preview.
    grid_->hide();
    Fill_Grid();
    source_ = std::make_unique<TMyStringGridPrintSource>(grid_);
    print_.SetStrGrid(source_.get());
    print_.Title.Text = QStringLiteral("Γεγονότα δωματίων");
    print_.Title.Font.Font = QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    print_.PageHeaderLeft.Text = QStringLiteral("Ξενοδοχείο Zento");
    print_.PageHeaderRight.Text = QStringLiteral("[DATE]");
    print_.PageHeaderRight.Align = taRightJustify;
    print_.HeaderOnlyOnFirstPage = false;
    print_.PageFooterCenter.Text = QStringLiteral("Σελίδα [PAGE#]");
    print_.PageMargins.Left = print_.PageMargins.Top = print_.PageMargins.Right = print_.PageMargins.Bottom = 10;
    // The dialog creates its preview area in its own constructor and has no getter for it, so it
    // is looked up among the children.
    preview_ = findChild<QPrintPreviewWidget*>();
    preview_->setObjectName(QStringLiteral("Preview"));
    print_.Preview = preview_;
    // The source, texts, margins and preview area are all set before this call, which makes the
    // pages from them. A setting added later belongs above it.
    print_.PreviewOrPrepare(true, false, 0);
    preview_->fitInView();
  }

 private:
  void Fill_Grid() {
    grid_->SetColCount(5);
    // One title row and 60 event rows. The loop below repeats the 61, so the two must change
    // together.
    grid_->SetRowCount(61);
    const int widths[] = {40, 70, 80, 230, 150};
    for (int col = 0; col < 5; ++col) grid_->SetColWidths(col, widths[col]);
    const QStringList titles = {QStringLiteral("Α/Α"), QStringLiteral("Ώρα"), QStringLiteral("Δωμάτιο"),
                                QStringLiteral("Γεγονός"), QStringLiteral("Χειριστής")};
    for (int col = 0; col < titles.size(); ++col) grid_->SetCells(col, 0, titles[col]);
    grid_->SetObjects(2, 0, MyObject::CreateFormat(grid_, 9, fsBold, Rgb_Color(0, 0, 128), true,
                                                   Rgb_Color(210, 230, 255), tfCenter, false, true));
    const QStringList events = {QStringLiteral("Είσοδος πελάτη"), QStringLiteral("Συναγερμός μπάνιου"),
                                QStringLiteral("Ανοιχτή μπαλκονόπορτα"), QStringLiteral("Είσοδος καμαριέρας"),
                                QStringLiteral("Μην ενοχλείτε"), QStringLiteral("Έξοδος πελάτη")};
    for (int row = 1; row < 61; ++row) {
      grid_->SetCells(0, row, QString::number(row));
      // The hour goes up by one every six rows and the minutes wrap at 60: row 1 gives 08:07, row
      // 8 gives 09:56, row 9 gives 09:03 and row 60 gives 18:00. The times stay valid but do not
      // rise steadily. Both parts are padded to two digits.
      grid_->SetCells(1, row, QStringLiteral("%1:%2").arg(8 + row / 6, 2, 10, QChar(u'0')).arg(row * 7 % 60, 2, 10,
                                                                                             QChar(u'0')));
      grid_->SetCells(2, row, QString::number(100 + row * 3));
      grid_->SetCells(3, row, events[row % events.size()]);
      // Every third row keeps an empty operator cell, so the printout has blanks too. In the
      // others odd rows get reception and even rows manager.
      if (row % 3 != 0) grid_->SetCells(4, row, row % 2 ? QStringLiteral("reception") : QStringLiteral("manager"));
      // Picks the rows whose event is entry 1 of the list, the bathroom alarm: 1, 7, 13 and so on
      // up to 55. Moving that entry in the list would put the red format and the bell on another
      // event. These rows are odd and never divisible by 3, so the bell shares its cell with the
      // text reception.
      if (row % events.size() == 1) {
        grid_->SetObjects(3, row, MyObject::CreateFormat(grid_, 9, fsBold, clWhite, true, Rgb_Color(200, 30, 30),
                                                         tfLeft, false, false));
        auto* bell = MyObject::CreateWithData(grid_, nullptr);
        bell->SetBitmap(gallery::Bell_Picture(QColor(200, 120, 0)), ppRight | ppVCenter, true);
        grid_->SetObjects(4, row, bell);
      }
    }
  }

  std::unique_ptr<QPrinter> printer_;
  TMyStringGrid* grid_ = nullptr;
  // Declared before print_, which holds a raw pointer to it, so it is destroyed after print_. The
  // grid goes later still, with the window's children.
  std::unique_ptr<TMyStringGridPrintSource> source_;
  TfrPrintStringGrid print_;
  QPrintPreviewWidget* preview_ = nullptr;
};

std::unique_ptr<QWidget> Build() {
  // Kept ahead of the next statement, which asks for the report printer's name and looks that
  // printer up in the system.
  Use_System_Printers();
  return std::make_unique<Printout_Window>(
      std::make_unique<QPrinter>(QPrinterInfo::printerInfo(Report_Printer_Name()), QPrinter::HighResolution));
}

const gallery::Scene_Registrar registrar{"grid_printout", "print preview of a string grid printout", Build};

}  // namespace scene_grid_printout
}  // namespace zento
