#pragma once
// One statement with its values on the program's database while the program is not
// running (to prepare a database or read what the program wrote), its first column as a
// number.

#include "mainwindow/tests/zento_cs_process.h"

namespace zento::test {

// first_value: the first column of the statement's row, -1 when it has none.
inline bool Run_Statement(const FbConnectParams& params, const QString& sql, const FbParams& values,
                          int* first_value = nullptr) {
  FbValue value;
  const bool ran = runStatement(params, sql, values, &value);
  if (first_value) *first_value = value.isNull() ? -1 : value.toInt();
  return ran;
}

}  // namespace zento::test
