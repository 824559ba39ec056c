// Three form grids over memory tables of staff members, one per dataset state: browsing
// with several records selected (their marks in the indicator column), editing (the aqua
// active row) and inserting (the blue one); each with title buttons, sort markers,
// boolean glyphs and the state panel in its bottom-right corner.
#include <QLabel>

#include "components/data_source_logic.h"
#include "components/form_base.h"
#include "components/rx_db_grid.h"
#include "database/mem_data_set.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// The texts are plain UTF-8 bytes, Greek ones among them, so they must be read with
// QString::fromUtf8; a Latin-1 conversion would garble them.
struct TStaffMember {
  int number;
  const char* surname;
  const char* name;
  bool active;
};

// The numbers run from 1 to 6 in table order, so a record number given to SetRecNo is also the AA
// of the staff member it reaches. Reordering the rows changes which people the scene selects and
// edits.
const TStaffMember Staff[] = {
    {1, "Παπαδοπούλου", "Ελένη", true}, {2, "Georgiou", "Nikos", false},  {3, "Ιωάννου", "Μαρία", true},
    {4, "Dimitriou", "Kostas", true},    {5, "Αντωνίου", "Σοφία", false}, {6, "Nikolaou", "Giorgos", true},
};

class TFormGrids : public TFormBase {
 public:
  // Builds each table, its source and its grid in turn, then runs the loaded steps, and only then
  // puts the three datasets into their different states. Fields are added before Open and records
  // after it.
  TFormGrids() {
    resize(620, 600);
    setWindowTitle(QStringLiteral("Form grids: browse, edit, insert"));
    const char* names[] = {"BrowseGrid", "EditGrid", "InsertGrid"};
    for (int i = 0; i < 3; ++i) {
      TMemDataSet& rows = rows_[i];
      rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger);
      rows.AddField(QStringLiteral("SURNAME"), TFieldType::ftString, 35).DisplayLabel = QStringLiteral("Επώνυμο");
      rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 30).DisplayLabel = QStringLiteral("Όνομα");
      rows.AddField(QStringLiteral("ACTIVE"), TFieldType::ftBoolean).DisplayLabel = QStringLiteral("Ενεργός");
      rows.Open();
      for (const TStaffMember& member : Staff)
        rows.AppendRecord({member.number, QString::fromUtf8(member.surname), QString::fromUtf8(member.name),
                           FbValue::boolean(member.active)});
      rows.First();
      sources_[i].SetDataSet(&rows);

      auto* caption = new QLabel(this);
      // Each caption and grid pair takes 196 pixels: the first grid covers 28 to 196, the next
      // caption starts at 204, and the third grid ends at 588 in the form's height of 600.
      caption->setGeometry(10, 8 + i * 196, 600, 18);
      caption->setText(i == 0 ? QStringLiteral("Προβολή, τρεις επιλεγμένες εγγραφές")
                              : i == 1 ? QStringLiteral("Διόρθωση της δεύτερης εγγραφής")
                                       : QStringLiteral("Εισαγωγή νέας εγγραφής"));
      auto* grid = new TRxDBGrid(this);
      grid->setObjectName(QString::fromLatin1(names[i]));
      grid->setGeometry(10, 28 + i * 196, 600, 168);
      grid->SetDataSource(&sources_[i]);
      grid->SetTitleButtons(true);
      grid->SetShowState(true);
      grid->Boolean_Check = true_false;
      // Sets a marker for SURNAME and AA only; for the other columns the marker keeps the value it
      // came in with.
      grid->OnGetBtnParams = [](QObject*, TField* field, QFont&, TColor&, TColor&, TSortMarker& marker, bool) {
        if (field->FieldName() == QLatin1String("SURNAME")) marker = smDown;
        else if (field->FieldName() == QLatin1String("AA")) marker = smUp1;
      };
      grids_[i] = grid;
    }
    Run_Loaded_Steps(this);
    // With the fields in the order added above, items 1 and 2 are SURNAME and NAME.
    for (TRxDBGrid* grid : grids_) {
      grid->Columns().Items(1)->SetWidth(160);
      grid->Columns().Items(2)->SetWidth(120);
    }

    // Browsing: records 2, 3 and 5 selected, the current one among them.
    grids_[0]->SetMultiSelect(true);
    // SetCurrentRowSelected works on the current record, so the table is moved to each record
    // before it is marked.
    for (int number : {2, 3, 5}) {
      rows_[0].SetRecNo(number);
      grids_[0]->SelectedRows().SetCurrentRowSelected(true);
    }
    rows_[0].SetRecNo(3);
    // Editing the second record.
    rows_[1].SetRecNo(2);
    // The record is changed but not posted, since posting would end the editing state the grid is
    // here to show.
    rows_[1].Edit();
    rows_[1].FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Nikolas"));
    // Inserting after the fourth.
    rows_[2].SetRecNo(4);
    rows_[2].Insert();
    // 7 follows the six existing numbers. This record is not posted either, so the table stays in
    // its inserting state.
    rows_[2].FieldByName(QStringLiteral("AA"))->SetAsInteger(7);
  }
  // The members are destroyed before the QWidget base deletes its children, so without this loop
  // the grids would outlive the tables and sources they point to. A deleted child leaves its
  // parent's list, so the base does not delete it again.
  ~TFormGrids() override {
    for (TRxDBGrid* grid : grids_) delete grid;  // before the tables they show
  }

 private:
  // The sources hold pointers to these tables and are declared after them, so they are destroyed
  // first.
  TMemDataSet rows_[3];
  TDataSource sources_[3];
  TRxDBGrid* grids_[3] = {};
};

std::unique_ptr<QWidget> Build() { return std::make_unique<TFormGrids>(); }

// The last argument finds the grid by the object name the constructor gives it; if that name
// changes, the lookup gives null and no grid gets the focus.
const gallery::Scene_Registrar registrar{"rx_db_grid",
                                         "form grids browsing with selected records, editing and inserting", Build,
                                         [](QWidget& window) {
                                           if (auto* grid = window.findChild<TRxDBGrid*>(QStringLiteral("EditGrid")))
                                             grid->setFocus();
                                         }};

}  // namespace
}  // namespace zento
