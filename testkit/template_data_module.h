#pragma once
// The program's data module (Tdm1, dm1 while it lives) on a copy of the build's template
// database in a temporary folder of its own: embedded, forced writes off, the schema as
// it is. For tests of the folders above the database that store through the data module.
// The template is made by the CTest fixture (zento_require_template_db).

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "testkit/temp_database.h"

namespace zento {
class Tdm1;
}

namespace zento::testkit {

class TemplateDataModule {
 public:
  TemplateDataModule();
  ~TemplateDataModule();
  TemplateDataModule(const TemplateDataModule&) = delete;
  TemplateDataModule& operator=(const TemplateDataModule&) = delete;

  // Copies the template and connects; false with the reason when it could not.
  bool start(QString* why = nullptr);
  Tdm1& module() { return *module_; }
  // The program folder of the module ("db_errors.log"), with a trailing separator.
  QString programFolder() const { return folder_.path() + QLatin1Char('/'); }
  // The copy's file, for a second program on the same database (the RADIUS service).
  QString databasePath() const { return copy_.path(); }

 private:
  QTemporaryDir folder_;
  TempDatabase copy_;
  std::unique_ptr<Tdm1> module_;
};

}  // namespace zento::testkit
