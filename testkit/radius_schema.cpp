#include "testkit/radius_schema.h"

namespace zento::testkit {

QStringList Radius_Account_Tables() {
  return {
      QStringLiteral("create table AUTH_NET (AA integer not null primary key, "
                     "USERNAME varchar(16) character set WIN1253 not null unique, PSWD varchar(10) not null)"),
      QStringLiteral("create table INT_VARS (VAR_NAME varchar(30) not null, VAR_VALUE integer)"),
  };
}

QStringList Radius_Accounting_Objects() {
  return {
      QStringLiteral("create table ACCT_NET (SESSION varchar(16) character set WIN1253 not null, "
                     "AA integer not null, BYTES_IN bigint default 0, BYTES_OUT bigint default 0, "
                     "DT_START timestamp default current_timestamp, DT_END timestamp default current_timestamp, "
                     "primary key (SESSION, AA))"),
      QStringLiteral("create procedure ACCT_UPD_INS (S_STR varchar(16) character set WIN1253, ROOM_AA integer, "
                     "B_IN bigint, B_OUT bigint) as begin "
                     "update ACCT_NET set BYTES_IN = :B_IN, BYTES_OUT = :B_OUT, DT_END = current_timestamp "
                     "where SESSION = :S_STR and AA = :ROOM_AA; "
                     "if (row_count = 0 and ROOM_AA is not null) then "
                     "insert into ACCT_NET (SESSION, AA, BYTES_IN, BYTES_OUT) values (:S_STR, :ROOM_AA, :B_IN, :B_OUT); "
                     "end"),
  };
}

QStringList Radius_Schema() { return Radius_Account_Tables() + Radius_Accounting_Objects(); }

}  // namespace zento::testkit
