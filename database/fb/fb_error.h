#pragma once
// A database error as the Firebird client reports it: the error codes of the status
// vector, the SQL code and state derived from them, and the texts. Every operation of the
// layer that fails leaves one of these behind instead of throwing.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zento {

// Error codes the system reacts to (values of the client's iberror.h).
namespace fb_code {
constexpr intptr_t Bad_Db_Handle = 335544324;      // invalid database handle
constexpr intptr_t Deadlock = 335544336;           // deadlock / update conflict
constexpr intptr_t Io_Error = 335544344;           // I/O error on a file (missing database)
constexpr intptr_t Lock_Conflict = 335544345;      // lock conflict on no wait transaction
constexpr intptr_t Unavailable = 335544375;        // unavailable database
constexpr intptr_t Update_Conflict = 335544451;    // update conflicts with concurrent update
constexpr intptr_t Foreign_Key = 335544466;        // foreign key violation
constexpr intptr_t Login = 335544472;              // user name or password not defined
constexpr intptr_t Lock_Timeout = 335544510;       // lock time-out on wait transaction
constexpr intptr_t Except = 335544517;             // exception raised by a procedure
constexpr intptr_t Shutdown = 335544528;           // database shut down
constexpr intptr_t Check_Constraint = 335544558;   // check constraint violated
constexpr intptr_t Conn_Lost = 335544648;          // connection lost to pipe server
constexpr intptr_t Unique_Key_Violation = 335544665;
constexpr intptr_t Network_Error = 335544721;      // unable to complete network request
constexpr intptr_t Net_Connect_Err = 335544722;
constexpr intptr_t Net_Read_Err = 335544726;
constexpr intptr_t Net_Write_Err = 335544727;
constexpr intptr_t Lost_Db_Connection = 335544741;
constexpr intptr_t Att_Shutdown = 335544856;       // connection shut down (attachment killed)
constexpr intptr_t Concurrent_Transaction = 335544878;
constexpr intptr_t String_Truncation = 335544914;
}  // namespace fb_code

// Codes that mean the attachment is gone: its statements cannot succeed any more and the
// connection must be made again.
bool fbIsLostConnectionCode(intptr_t code);

struct FbError {
  // First error code of the status vector (the "server error code"); 0 for an error of
  // this layer (wrong use, text that does not fit the character set).
  intptr_t iscCode = 0;
  // Every error code of the status vector, in order.
  std::vector<intptr_t> codes;
  int sqlCode = 0;
  QString sqlState;
  // The status-vector texts, one a line, and the text the client gives for the SQL code.
  QStringList messages;
  QString sqlMessage;
  // Taken from the arguments of a constraint violation or of a raised exception.
  QString constraintName;
  int64_t exceptionNumber = 0;

  bool isSet() const { return iscCode != 0 || !messages.isEmpty(); }
  QString message() const { return messages.join(QLatin1Char('\n')); }
  bool hasCode(intptr_t code) const;
  bool isLostConnection() const;
  // A row locked by another transaction: at once without wait, after the lock time-out
  // with it.
  bool isLockConflict() const;
  void clear() { *this = FbError(); }

  // An error found by this layer itself, with no Firebird code.
  static FbError local(const QString& text);
  // An error built from a status vector (isc_arg_* clusters, ending in isc_arg_end).
  static FbError fromStatusVector(const intptr_t* vector);
};

// The statement text itself holds a character that Windows-1253 cannot store.
FbError fbTextDoesNotFitError();

}  // namespace zento
