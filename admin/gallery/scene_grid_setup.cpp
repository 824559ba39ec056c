// The grid setup window over a guest list (normal, restricted, a column title without a
// colour), the page options dialog of the grid printout, and the preview of a 300-row grid.
#include <QDialog>
#include <QTemporaryDir>

#include <memory>

#include "admin/grid_print/general_pr_grid_dm.h"
#include "admin/grid_print/general_print_module.h"
#include "admin/grid_setup/form_grid_setup.h"
#include "components/data_source_logic.h"
#include "components/fr_tblopt_form.h"
#include "components/gallery/gallery_scenes.h"
#include "components/report/report_printer.h"
#include "components/rx_check_list_box.h"
#include "components/rx_db_grid.h"
#include "components/services/dialogs.h"
#include "database/data_set_field.h"
#include "database/mem_data_set.h"

namespace {

using namespace zento;

// Shows the grid setup window, the page options dialog and the print preview over one kind of
// guest grid. Guest_List holds the rows, the data source and the grid; each scene class either
// contains one or derives from it. Each scene also starts the general print module in its
// constructor and ends it in its destructor, while its grid still exists. Work that needs a
// visible window, such as selecting a row or opening the preview, is in the second function given
// to the registrar.
QString Scene_Folder() {
  static QTemporaryDir dir;
  return dir.path() + QLatin1Char('/');
}

// A window with a guest grid of `count` rows; it owns the rows and the grid.
class Guest_List : public QDialog {
 public:
  // The order counts: fields are defined before Open, rows are appended to the open set, and the
  // columns are rebuilt only when the grid has its source.
  explicit Guest_List(int count) {
    setObjectName(QStringLiteral("Guest_List"));
    rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger).DisplayLabel = QStringLiteral("Α/Α");
    rows.AddField(QStringLiteral("SURNAME"), TFieldType::ftString, 30).DisplayLabel = QStringLiteral("Επώνυμο");
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 20).DisplayLabel = QStringLiteral("Όνομα");
    rows.AddField(QStringLiteral("ROOM"), TFieldType::ftString, 6).DisplayLabel = QStringLiteral("Δωμάτιο");
    rows.FieldByName(QStringLiteral("AA"))->Tag = 1;
    rows.Open();
    const QStringList surnames = {QStringLiteral("Παπαδόπουλος"), QStringLiteral("Georgiou"), QStringLiteral("Νικολάου")};
    // Surnames repeat every three rows and rooms every forty. Row 1 gets surnames[1] and room 101,
    // row 3 gets surnames[0] and room 103, and row 40 gets room 100, so the rooms stay within 100
    // to 139.
    for (int n = 1; n <= count; ++n)
      rows.AppendRecord({n, surnames[n % 3], QStringLiteral("Guest %1").arg(n), QString::number(100 + n % 40)});
    rows.First();
    source.SetDataSet(&rows);
    grid = new TRxDBGrid(this);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setGeometry(0, 0, 420, 300);
    grid->SetDataSource(&source);
    grid->Columns().RebuildColumns();
    grid->User_T_Str = QStringLiteral("Λίστα επισκεπτών");
    resize(420, 300);
  }
  // The grid is deleted by hand because it points to source and rows. As a child of the dialog it
  // would otherwise go in the base destructor, after both members are destroyed.
  ~Guest_List() override { delete grid; }
  TMemDataSet rows;
  TDataSource source;
  TRxDBGrid* grid = nullptr;
};

// The setup window owns the list it sets up.
class Setup_Scene : public TForm_Grid_Setup {
 public:
  // The list of three rows is a member, so it is complete before the body starts the print module
  // and changes the grid.
  explicit Setup_Scene(bool restricted, bool no_colour) : list(3) {
    Start_General_Print_Module(Scene_Folder());
    list.grid->AllowLayOutChange = !restricted;
    // Index 1 counts from 0 and is the SURNAME column.
    if (no_colour) list.grid->Columns().Items(1)->Title().SetColor(clNone);
    // The setup window only borrows the grid; list keeps the ownership.
    Grid = list.grid;
  }
  // Runs before list is destroyed, so the module ends while the grid is still there.
  ~Setup_Scene() override { End_General_Print_Module(); }
  Guest_List list;
};

const gallery::Scene_Registrar setup_scene{"grid_setup", "the grid setup window over a guest list",
                                           [] { return std::make_unique<Setup_Scene>(false, false); }};
const gallery::Scene_Registrar restricted_scene{"grid_setup_restricted", "a grid whose layout may not change",
                                                [] { return std::make_unique<Setup_Scene>(true, false); }};
// Row 1 of Col_List is selected to match Items(1), the column that lost its title colour.
const gallery::Scene_Registrar none_scene{
    "grid_setup_none", "the second column's title without a colour, selected",
    [] { return std::make_unique<Setup_Scene>(false, true); },
    [](QWidget& window) { static_cast<TForm_Grid_Setup&>(window).Col_List->setCurrentRow(1); }};

// The page options dialog of the grid printout with its default settings.
class Page_Options_Scene : public QWidget {
 public:
  // The settings are loaded into Grid_Report1 under this grid's own key before the dialog is built
  // over that report, so the dialog opens on loaded values.
  Page_Options_Scene() : list(3) {
    Start_General_Print_Module(Scene_Folder());
    general_pr_grid_DM()->Load_Print_Settings(Grid_Print_Key(list.grid), general_pr_grid_DM()->Grid_Report1);
    dialog = new TfrTbloptForm(general_pr_grid_DM()->Grid_Report1, {true, true, true, true, true, true, true}, this);
    resize(dialog->size());
  }
  ~Page_Options_Scene() override {
    // The dialog works on the print module's report, so it goes before the module ends. Left to
    // its parent, it would be deleted only after this body.
    delete dialog;
    End_General_Print_Module();
  }
  Guest_List list;
  TfrTbloptForm* dialog = nullptr;
};

const gallery::Scene_Registrar options_scene{"grid_page_options", "the page options of a grid printout",
                                             [] { return std::make_unique<Page_Options_Scene>(); },
                                             [](QWidget& window) {
                                               auto& scene = static_cast<Page_Options_Scene&>(window);
                                               // Has to come before show(), since Qt applies a
                                               // change of modality only when a window is next
                                               // shown. Non-modal, the dialog does not block the
                                               // scene window around it.
                                               scene.dialog->setWindowModality(Qt::NonModal);
                                               scene.dialog->show();
                                             }};

// The preview of a 300-row grid in the system's preview window.
class Preview_Scene : public Guest_List {
 public:
  // The base class has already built the 300 rows and the grid when the module starts.
  Preview_Scene() : Guest_List(300) { Start_General_Print_Module(Scene_Folder()); }
  // The module ends first; the grid and its rows follow in the base destructor.
  ~Preview_Scene() override { End_General_Print_Module(); }
};

const gallery::Scene_Registrar preview_scene{"grid_preview", "the preview of a 300-row guest list",
                                             [] {
                                               // Chosen while the scene is built, so it is in force
                                               // before PrintGrid runs in the second step.
                                               Use_System_Printers();
                                               return std::make_unique<Preview_Scene>();
                                             },
                                             [](QWidget& window) {
                                               // The modal preview only where it can be seen and
                                               // closed (not in the scenes' check).
                                               if (!Modal_Boxes_Shown()) return;
                                               auto& scene = static_cast<Preview_Scene&>(window);
                                               scene.grid->PrintGrid(true, false, nullptr, nullptr);
                                             }};

}  // namespace
