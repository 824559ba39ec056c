// Scenes "page_options" and "page_options_*": the page options dialog of a string grid
// printout on each of its tabs, with a title, page header and footer filled in; on the
// text tabs a text box has the focus, so that the tool bar shows.

#include <QTabWidget>
#include <QTextEdit>

#include "components/fr_print_string_grid_logic.h"
#include "components/fr_tblopt_form.h"
#include "components/report/report_printer.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace scene_page_options {

// The component the dialogs edit: it outlives every dialog of the gallery.
TfrPrintStringGrid& Print() {
  static TfrPrintStringGrid print;
  static bool filled = false;
  if (!filled) {
    filled = true;
    print.Title.Text = QStringLiteral("Γεγονότα δωματίων [DATE]");
    print.Title.Font.Font = QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    print.PageHeaderLeft.Text = QStringLiteral("Ξενοδοχείο Zento");
    print.PageHeaderRight.Text = QStringLiteral("[DATE]");
    print.PageHeaderRight.Align = taRightJustify;
    print.PageFooterCenter.Text = QStringLiteral("Σελίδα [PAGE#]");
    print.PageFooterCenter.Align = taCenter;
    print.PageMargins.Left = 10;
    print.PageMargins.Top = 10;
    print.PageMargins.Right = 10;
    print.PageMargins.Bottom = 12.5;
  }
  return print;
}

std::unique_ptr<QWidget> Build() {
  Use_System_Printers();
  TPrintTextsEditable editable;
  editable.fill(true);
  return std::make_unique<TfrTbloptForm>(Print(), editable);
}

// Shows that tab; on a text tab focuses the box of that index.
std::function<void(QWidget&)> On_Tab(int tab, int box = -1) {
  return [tab, box](QWidget& window) {
    auto& dialog = static_cast<TfrTbloptForm&>(window);
    window.activateWindow();
    dialog.PageControl->setCurrentIndex(tab);
    if (box >= 0) dialog.Text_Box(box)->setFocus();
  };
}

const gallery::Scene_Registrar paper{"page_options", "page options: printer, paper, orientation", Build, On_Tab(0)};
const gallery::Scene_Registrar margins{"page_options_margins", "page options: margins and centring", Build,
                                       On_Tab(1)};
const gallery::Scene_Registrar title{"page_options_title", "page options: report title, its tool bar", Build,
                                     On_Tab(2, 0)};
const gallery::Scene_Registrar header{"page_options_header", "page options: page header texts", Build,
                                      On_Tab(3, 1)};
const gallery::Scene_Registrar footer{"page_options_footer", "page options: page footer texts", Build,
                                      On_Tab(4, 5)};

}  // namespace scene_page_options
}  // namespace zento
