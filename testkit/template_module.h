#pragma once
// The main data module of a test on a copy of the template database: the copy placed as
// a data folder's "data.fdb", and the module's set-up over it, embedded, that neither
// creates nor upgrades the schema (the template has it).

#include <QString>

#include "database/data_module.h"
#include "testkit/temp_database.h"

namespace zento::testkit {

// A fresh copy of the template as "data.fdb" of data_folder (made when missing), readable
// and writable by its owner only; false, with why, when it could not be made.
bool Place_Template_Copy(TempDatabase& copy, const QString& data_folder, QString* why = nullptr);

// Both folders with a trailing separator.
Tdm1::TSetup Template_Module_Setup(const QString& program_folder, const QString& data_folder);

}  // namespace zento::testkit
