// The event log window over the history demo database (three rooms, a dozen events of two
// days in their colours), every category checked and shown; in English and in Greek.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "admin/form_log.h"
#include "components/gallery/gallery_scenes.h"
#include "components/my_string_grid.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "testkit/history_demo_database.h"

namespace {

using namespace zento;

// Builds the log window over a demo database in a temporary folder, with its rooms entered in the
// global Rooms_List for as long as the window lives. Build_Form_Log prepares everything but starts
// no query; Show_Rows, given to the registrar as a separate step, does that and waits for the
// rows. Both scenes share the folder, the database file and scene_rooms. The folder is a static,
// so it is removed at normal program exit.
QString Scene_Folder() {
  static QTemporaryDir dir;
  return dir.path() + QLatin1Char('/');
}

// Remembers which entries of Rooms_List came from here, so that only these are taken out and
// deleted.
QList<TRoom*> scene_rooms;

void Free_Scene_Rooms() {
  for (TRoom* room : scene_rooms) {
    // Taken out of the global list first, so that it never holds a pointer to a deleted room.
    Rooms_List.Remove(room);
    delete room;
  }
  scene_rooms.clear();
}

// The demo database's rooms: 101A, 102 and the garage (a parking device), while the
// window lives.
void Scene_Rooms() {
  // Rooms of an earlier build that are still listed are used again, so no AA is entered twice.
  if (!scene_rooms.isEmpty()) return;
  struct Room {
    int32_t aa, number;
    int16_t kind;
    const char* title;
    const char* customer;
  };
  for (const Room& r : {Room{1, 101, 0, "101A", ""}, Room{2, 102, 0, "102", ""}, Room{3, 1, 3, "1", "Garage"}}) {
    TRoom* room = New_Room_Rec();
    room->AA = r.aa;
    room->ROOM_NAME = r.number;
    room->XPORT_TYPE = r.kind;
    room->TITLE = QString::fromLatin1(r.title);
    room->CUSTOMER_NAME = QString::fromLatin1(r.customer);
    Rooms_List.Add(room);
    scene_rooms << room;
  }
}

std::unique_ptr<QWidget> Build_Form_Log(int language) {
  if (qEnvironmentVariableIsEmpty("FIREBIRD"))
    qputenv("FIREBIRD", (QCoreApplication::applicationDirPath() + QStringLiteral("/firebird")).toLocal8Bit());
  const QString path = Scene_Folder() + QStringLiteral("history.fdb");
  // The file is made by the first scene built and reused by the other.
  if (!QFile::exists(path)) testkit::Make_History_Demo_Database(path);
  Set_Language(language);
  Scene_Rooms();
  FbConnectParams params;
  params.database = path;
  // Sets bits 0 to 27, before the window is made and prepared.
  Log_Checks_Mask = 0x0FFFFFFF;
  auto form = std::make_unique<TForm_Log>(nullptr, params, Scene_Folder() + QStringLiteral("Layouts.ini"));
  form->Prepare();
  // The signal comes after TForm_Log's own destructor has run, so that destructor can still reach
  // the rooms.
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Rooms(); });
  return form;
}

// Show, and wait (bounded) for the worker's rows.
void Show_Rows(QWidget& window) {
  auto& form = static_cast<TForm_Log&>(window);
  form.ProboliBtnClick();
  // Waits ten seconds at most. Each pass handles events for up to 50 ms, so the window keeps
  // working while the job is out; after the deadline the scene goes on with whatever rows it has.
  const QDeadlineTimer deadline(10000);
  while (form.Jobs_Out() > 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  form.Grid1->setFocus();
}

const gallery::Scene_Registrar live_scene{"form_log", "the event log, every category shown",
                                          [] { return Build_Form_Log(LANG_ENGLISH); }, Show_Rows};
const gallery::Scene_Registrar greek_scene{"form_log_el", "the event log in Greek",
                                           [] { return Build_Form_Log(LANG_GREEK); }, Show_Rows};

}  // namespace
