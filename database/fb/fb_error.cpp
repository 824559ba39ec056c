#include "database/fb/fb_error.h"

#include "platform/cp1253.h"

#include <ibase.h>

#include <algorithm>
#include <array>

namespace zento {

bool fbIsLostConnectionCode(intptr_t code) {
  switch (code) {
    case fb_code::Bad_Db_Handle:
    case fb_code::Unavailable:
    case fb_code::Shutdown:
    case fb_code::Conn_Lost:
    case fb_code::Network_Error:
    case fb_code::Net_Read_Err:
    case fb_code::Net_Write_Err:
    case fb_code::Lost_Db_Connection:
    case fb_code::Att_Shutdown:
      return true;
    default:
      return false;
  }
}

bool FbError::hasCode(intptr_t code) const {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool FbError::isLostConnection() const {
  return std::any_of(codes.begin(), codes.end(), fbIsLostConnectionCode);
}

bool FbError::isLockConflict() const {
  return hasCode(fb_code::Lock_Conflict) || hasCode(fb_code::Lock_Timeout) ||
         hasCode(fb_code::Concurrent_Transaction) ||
         hasCode(fb_code::Update_Conflict) || hasCode(fb_code::Deadlock);
}

FbError FbError::local(const QString& text) {
  FbError error;
  error.messages << text;
  return error;
}

FbError fbTextDoesNotFitError() {
  return FbError::local(
      QStringLiteral("The statement text holds characters that Windows-1253 cannot store."));
}

namespace {

// The argument clusters of one status vector, walked once.
void scanArguments(const intptr_t* vector, FbError& error) {
  intptr_t lastCode = 0;
  bool nameTaken = false;
  for (const intptr_t* p = vector; *p != isc_arg_end;) {
    const intptr_t kind = *p++;
    switch (kind) {
      case isc_arg_gds:
        lastCode = *p++;
        error.codes.push_back(lastCode);
        if (error.iscCode == 0) error.iscCode = lastCode;
        break;
      case isc_arg_string:
      case isc_arg_interpreted:
      case isc_arg_sql_state: {
        const char* text = reinterpret_cast<const char*>(*p++);
        const bool namesConstraint = lastCode == fb_code::Unique_Key_Violation ||
                                     lastCode == fb_code::Foreign_Key ||
                                     lastCode == fb_code::Check_Constraint;
        if (kind == isc_arg_string && namesConstraint && !nameTaken && text) {
          error.constraintName = Cp1253_Decode(QByteArrayView(text));
          nameTaken = true;
        }
        break;
      }
      case isc_arg_cstring:
        p += 2;  // length, then text
        break;
      case isc_arg_number:
        if (lastCode == fb_code::Except && error.exceptionNumber == 0) error.exceptionNumber = *p;
        ++p;
        break;
      case isc_arg_warning:
        // Warnings that follow the errors belong to no error code of ours.
        lastCode = 0;
        ++p;
        break;
      default:
        ++p;  // an operating-system code or other single-value cluster
        break;
    }
  }
}

}  // namespace

FbError FbError::fromStatusVector(const intptr_t* vector) {
  FbError error;
  if (!vector || vector[0] == isc_arg_end) return error;
  scanArguments(vector, error);

  error.sqlCode = static_cast<int>(isc_sqlcode(vector));
  std::array<char, 8> state{};
  fb_sqlstate(state.data(), vector);
  error.sqlState = QString::fromLatin1(state.data());

  std::array<char, 1024> text{};
  const intptr_t* walk = vector;
  while (fb_interpret(text.data(), static_cast<unsigned>(text.size()), &walk) > 0)
    error.messages << Cp1253_Decode(QByteArrayView(text.data()));

  std::array<char, 512> sqlText{};
  isc_sql_interprete(static_cast<short>(error.sqlCode), sqlText.data(),
                     static_cast<short>(sqlText.size()));
  error.sqlMessage = Cp1253_Decode(QByteArrayView(sqlText.data()));
  return error;
}

}  // namespace zento
