// Scene "upgrader": the upgrader's window while it waits for the workstation program to
// close, over a system of the scene's own that asks nobody and never moves on.

#include "components/gallery/gallery_scenes.h"
#include "tools/zento_upgrader/form_zento_upgrader.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace zento::tools;

class TScene_Upgrader_System final : public TUpgrader_System {
 public:
  bool Ask_To_Close(const QString&, const TCaller_Check&, QString&) override { return true; }
  void Start_Timer(int, std::function<void()>) override {}
};

// The window with its folder, its system and its log, removed with it.
class TScene_Upgrader_Form : public TForm_Zento_Upgrader {
 public:
  struct TParts {
    QTemporaryDir folder;
    TScene_Upgrader_System system;
    std::unique_ptr<TUpgrader_Log> log;
  };
  TScene_Upgrader_Form(QStringList parameters, std::unique_ptr<TParts> parts)
      : TForm_Zento_Upgrader(std::move(parameters), parts->system, *parts->log), parts_(std::move(parts)) {}

 private:
  std::unique_ptr<TParts> parts_;
};

std::unique_ptr<QWidget> Build() {
  auto parts = std::make_unique<TScene_Upgrader_Form::TParts>();
  parts->log = std::make_unique<TUpgrader_Log>(parts->folder.filePath(QStringLiteral("upgrader.log")));
  const QString executable = parts->folder.filePath(QStringLiteral("RerezaDE_zentonet"));
  const QString new_file = parts->folder.filePath(QStringLiteral("RerezaDE_zentonet.foo"));
  for (const QString& file : {executable, new_file}) {
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write("x");
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QStringList parameters{QStringLiteral("/run/user/1000/zento/RerezaDE_zentonet.socket"), executable, new_file};
  return std::make_unique<TScene_Upgrader_Form>(parameters, std::move(parts));
}

const zento::gallery::Scene_Registrar registrar{"upgrader", "the upgrader waiting for the program to close", Build};

}  // namespace
