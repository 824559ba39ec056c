// The room window's Internet panel on rented room 104 (AA 57) of Blue Sky-Tree, kept in
// memory: without an account, and with an account; and the guest sheet printed from the
// program folder's "internet.frf" with that account.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>

#include <memory>
#include <optional>

#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "components/report/report_layout_logic.h"
#include "components/report/report_render_logic.h"
#include "components/report/report_template_logic.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/room_internet_rules.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

TRoom* scene_internet_room = nullptr;

// The pointer is reset after the delete, so another call finds nothing to free and only sets the
// language back to 0.
void Free_Scene_Internet_Room() {
  if (scene_internet_room) {
    Rooms_List.Remove(scene_internet_room);
    delete scene_internet_room;
    scene_internet_room = nullptr;
  }
  Set_Language(0);
}

// The room panel and the printed sheet both read these two constants, so the scenes show one and
// the same account.
const char Scene_User_Name[] = "BLUESKYTR5710442";
const char Scene_Password[] = "k3mz9pa0xw";

std::unique_ptr<QWidget> Build_Internet_Window(int language, bool with_account) {
  // Set before the form exists, so that texts chosen while it is being built follow this language.
  Set_Language(language);
  Settings.INTER_TYPE = 2;
  // The room is created once and reused while it stands; only its fixed fields are set in here.
  if (!scene_internet_room) {
    scene_internet_room = New_Room_Rec();
    scene_internet_room->AA = 57;
    scene_internet_room->ROOM_NAME = 104;
    scene_internet_room->TITLE = QStringLiteral("104");
    scene_internet_room->IS_RENTED = true;
    scene_internet_room->CUSTOMER_NAME = QStringLiteral("Blue Sky-Tree");
    Rooms_List.Add(scene_internet_room);
  }
  // Assigned on every call, outside the block above, so a reused room changes correctly between
  // the scenes with and without an account. Empty strings mean no account.
  scene_internet_room->NET_USERNAME = with_account ? QString::fromLatin1(Scene_User_Name) : QString();
  scene_internet_room->NET_PASSWORD = with_account ? QString::fromLatin1(Scene_Password) : QString();
  auto form = std::make_unique<TForm_a_room>();
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Internet_Room(); });
  form->Prepare_Room_Editor();
  form->Fill_Room(scene_internet_room, false, 1);
  // Fill_Room comes first and the tab is chosen last, so the scene opens on the facilities page
  // with the room already loaded.
  form->TabControl1->setCurrentIndex(Tab_Facilities);
  return form;
}

// The first page of the guest sheet, painted at a screen pixel to a report unit.
std::unique_ptr<QWidget> Build_Guest_Sheet() {
  auto label = std::make_unique<QLabel>();
  TTemplate_Report sheet;
  QString why;
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(Internet_Sheet_Template));
  // A template that cannot be loaded still gives a scene: the label shows the path and the reason
  // instead of the sheet.
  if (!sheet.Load(path, &why)) {
    label->setText(path + QStringLiteral(": ") + why);
    return label;
  }
  TInternet_Report_Values values;
  values.Room_AA = 57;
  values.Room_Number_Text = QStringLiteral("104");
  values.Customer = QStringLiteral("Blue Sky-Tree");
  values.User_Name = QString::fromLatin1(Scene_User_Name);
  values.Password = QString::fromLatin1(Scene_Password);
  // Captures values by reference, which holds because the report is prepared inside this function.
  // For a name that Internet_Report_Value does not know, value stays untouched and the answer is
  // false.
  sheet.OnGetValue = [&values](const QString& name, int, QString& value) {
    const std::optional<QVariant> known = Internet_Report_Value(name, values);
    if (known) value = known->toString();
    return known.has_value();
  };
  // The page check guards front(), which is undefined on an empty container; in either case the
  // scene is a blank label.
  if (!sheet.Prepare() || sheet.Prepared().Pages.empty()) return label;
  const TPreparedPage& page = sheet.Prepared().Pages.front();
  constexpr double scale = 1.0;
  // The same scale must size the image and drive the rendering. At 1.0 a page 800 units wide gives
  // 800 pixels; at 2.0 it would give 1600.
  QImage picture((page.Size * scale).toSize(), QImage::Format_RGB32);
  // A new QImage holds uninitialized pixels, so the paper has to be painted before the text.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  Render_Report_Page(painter, page, scale);
  // Painting is finished before the image is copied below.
  painter.end();
  // The upper half: the sheet's text is there.
  label->setPixmap(QPixmap::fromImage(picture.copy(0, 0, picture.width(), picture.height() / 2)));
  return label;
}

const gallery::Scene_Registrar internet_registrar{"room_internet", "the Internet panel without an account",
                                                  [] { return Build_Internet_Window(0, false); }};
const gallery::Scene_Registrar internet_made_registrar{"room_internet_made", "the account of Blue Sky-Tree",
                                                       [] { return Build_Internet_Window(0, true); }};
// This builder sets no language and needs no room; its values come from the report structure
// alone.
const gallery::Scene_Registrar guest_sheet_registrar{"room_internet_sheet", "the printed guest sheet (internet.frf)",
                                                     [] { return Build_Guest_Sheet(); }};

}  // namespace
}  // namespace zento
