#pragma once
// The objects of the shared database that the RADIUS service reads and writes, for tests
// and benchmarks that make a small database of their own: the same columns and the same
// accounting procedure as the full schema.

#include <QStringList>

namespace zento::testkit {

// AUTH_NET (the rooms' accounts) and INT_VARS (the Internet settings).
QStringList Radius_Account_Tables();
// ACCT_NET and the procedure ACCT_UPD_INS that stores one accounting record.
QStringList Radius_Accounting_Objects();
// Both.
QStringList Radius_Schema();

}  // namespace zento::testkit
