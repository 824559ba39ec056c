#pragma once
// "db_errors.log": one block for every database error of the program, for support. A
// block never holds the statement text (nor any value bound to it):
//
//   Mon 03/06/2024 14:05:09 ZENTO_CS 1.2.3.4
//   -----------------------------------------------------
//   <the text of the SQL code>
//   ############
//   <the engine's texts, each ended with a full stop>
//
//   Sender.ClassName = FbStatement
//   Sender.Name = Q1
//   Owner.Name = dm1
//   ConstraintName = INTEG_12
//   ExceptionNumber = 0
//   *****************************************************
//
// CR LF line ends. Object names of the form "owner.name" (the data module's "dm1.Q1")
// give the sender's name and, for statements and cursors, its owner's. The workstation's
// block (TDb_Error_Log_Format::Short) has the time and the program on lines of their own
// and ends after the engine's texts with the line of stars and an empty line, without the
// sender's lines.

#include "database/fb/fb_error.h"
#include "platform/date_time.h"

#include <QString>

namespace zento {

// Above this size the log becomes "db_errors.old" (the old one is deleted first): the
// main station's limit, and the workstation's.
constexpr qint64 Db_Error_Log_Max_Size = 1000000;
constexpr qint64 Ws_Db_Error_Log_Max_Size = 1048576;

enum class TDb_Error_Log_Format {
  Full,   // with the sender's lines (the main station)
  Short,  // without them (the workstation)
};

QString Db_Error_Log_Block(TDateTime time, const QString& app_title, const QString& app_version,
                           const FbError& error, const QString& class_name,
                           const QString& object_name, TDb_Error_Log_Format format = TDb_Error_Log_Format::Full);

// Appends the block to folder + "db_errors.log", rotating the log first when it is larger
// than max_size. One writer at a time in the process; false when the file could not be
// written (nothing else happens then).
bool Append_Db_Error_Log(const QString& folder, const QString& block, qint64 max_size = Db_Error_Log_Max_Size);

}  // namespace zento
