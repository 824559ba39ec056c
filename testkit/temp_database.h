#pragma once
// A database file of its own for one test, in a temporary folder removed afterwards:
// either a copy of the build's template database (fast; it holds the schema) or a new,
// empty database. Both run with forced writes off.

#include "database/fb/fb_connect_params.h"

#include <QString>
#include <QTemporaryDir>

namespace zento::testkit {

class TempDatabase {
 public:
  TempDatabase();
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;

  // A copy of the template database made by the CTest fixture "database_template_db".
  bool copyTemplate(QString* why = nullptr);
  // A new, empty database.
  bool create(QString* why = nullptr);

  // The folder (a fresh one each object) and the database file in it.
  QString folder() const { return dir_.path(); }
  QString path() const { return path_; }
  // Connection settings for the file, embedded.
  FbConnectParams params() const;

  // Where the fixture puts the template: ZENTO_TEMPLATE_DB when set, else
  // <build>/testdata/template.fdb found from ZENTO_BIN_DIR.
  static QString templatePath();

 private:
  QTemporaryDir dir_;
  QString path_;
};

}  // namespace zento::testkit
