// Scene "pick_list": the database pick list over the staff of a new database of its own
// on the embedded engine, sorted by surname (the sorted title lightened, its marker up),
// with the edit and add buttons, a member preset and a letter typed for the search.

#include "components/form_drop_down.h"
#include "components/gallery/gallery_scenes.h"
#include "database/data_set_field.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/query_data_set.h"
#include "database/schema_baseline.h"
#include "database/staff_pick_list.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

using namespace zento;

struct TScene_Member {
  int aa;
  const char* surname;
  const char* name;
};
// Listed by key and not by surname, with Greek and Latin names mixed, so that the sorting of the
// list can be seen.
const TScene_Member Members[] = {
    {1, "Παπαδοπούλου", "Ελένη"}, {2, "Georgiou", "Nikos"},    {3, "Ιωάννου", "Μαρία"},
    {4, "Αντωνίου", "Σοφία"},     {5, "Dimitriou", "Kostas"},  {6, "Βασιλείου", "Γιώργος"},
    {7, "Καραγιάννη", "Άννα"},    {8, "Nikolaou", "Giorgos"},  {9, "Σταματίου", "Πέτρος"},
    {10, "Αλεξίου", "Δήμητρα"},   {11, "Μιχαηλίδης", "Στέλιος"},
};

// The database of the scene, made before the window and closed after it.
struct TScene_Data {
  TScene_Data() {
    // Tells the client where the engine lies, and so comes before the attachment is first used.
    FbClient::useRootFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
    FbConnectParams params;
    params.database = folder.filePath(QStringLiteral("staff.fdb"));
    // Gives up forced writes to disk for speed; the file lasts no longer than its temporary
    // folder.
    params.forcedWrites = false;
    // If the database or its tables cannot be made, the constructor returns with the options still
    // at their defaults.
    if (!attachment.create(params) || !createBaselineSchema(attachment)) return;
    FbTransaction read(attachment, FbTransactionOptions::readOnlyCommitted());
    TQueryDataSet staff(attachment, read);
    staff.SelectSQL = Staff_Pick_List_Select();
    staff.UpdateTable = QStringLiteral("STAFF");
    staff.KeyField = QStringLiteral("AA");
    if (!staff.Open()) return;
    for (const TScene_Member& member : Members) {
      staff.Append();
      staff.FieldByName(QStringLiteral("AA"))->SetAsInteger(member.aa);
      staff.FieldByName(QStringLiteral("SURNAME"))->SetAsString(QString::fromUtf8(member.surname));
      staff.FieldByName(QStringLiteral("NAME"))->SetAsString(QString::fromUtf8(member.name));
      staff.Post();
    }
    // The data set is closed before its transaction ends, and both are done before the pick list
    // opens its own select.
    staff.Close();
    read.commit();

    options.Database = &attachment;
    options.Anchor = QRect(40, 40, 220, 22);
    options.Select_SQL = Staff_Pick_List_Select();
    // Widths and labels go by position with the selected columns: 0 for the number, 20 for the
    // surname and 16 for the name.
    options.Display_Widths = QList<int>{0, 20, 16};
    options.Display_Labels = QStringList{QStringLiteral("Α/Α"), QStringLiteral("Επώνυμο"), QStringLiteral("Όνομα")};
    options.Key_Field = QStringLiteral("AA");
    // Presets the member with AA 3, Ιωάννου. The value must be one of the keys in Members.
    options.Key_Value = 3;
    options.Sort_Map = {QStringLiteral("SURNAME"), QStringLiteral("NAME")};
    options.First_Order = QStringLiteral("SURNAME");
    options.Title = QStringLiteral("Προσωπικό");
    options.Editable = true;
    options.Table_Name = QStringLiteral("STAFF");
    // This routine and the one for adding only let the buttons appear: they open nothing and
    // return false.
    options.Edit_Routine = [](QWidget*, const QRect&, const QVariant&, const QString&, const QString&) {
      return false;
    };
    options.Add_Routine = [](QWidget*, const QRect&, const QString&, QVariant&, const QString&, const QString&) {
      return false;
    };
  }

  // Members are destroyed in reverse order, so the attachment goes before the folder that holds
  // its file. Declared the other way round, the folder would be removed while the database is
  // still open.
  QTemporaryDir folder;
  FbAttachment attachment;
  TDrop_Down_Options options;
};

// The order of the bases matters. TScene_Data is built first, so the options are filled when the
// form's constructor receives them, and it is destroyed last, so the database outlives the form
// that reads it.
class TScene_Pick_List : private TScene_Data, public TForm_Drop_Down {
 public:
  TScene_Pick_List() : TForm_Drop_Down(TScene_Data::options) {
    bool show = false;
    QString why;
    Open(show, why);
    Set_Title(TScene_Data::options.Title);
  }
};

std::unique_ptr<QWidget> Build() { return std::make_unique<TScene_Pick_List>(); }

// The cast holds because Build makes a TScene_Pick_List, which is a TForm_Drop_Down. The letter is
// typed after showing, as an operator would do it.
void Shown(QWidget& window) { static_cast<TForm_Drop_Down&>(window).Type_Char(QLatin1Char('k')); }

const zento::gallery::Scene_Registrar registrar{"pick_list", "the staff pick list sorted by surname", Build, Shown};

}  // namespace
