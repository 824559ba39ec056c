// The settings variables: the rows of INT_VARS, STR_VARS, TIMESTAMP_VARS and FLOAT_VARS
// that hold every system-wide setting, loaded into Settings at start and written back in
// groups by the settings windows.

#include "database/data_module.h"
#include "database/column_values.h"

#include "core/events/event_codes.h"
#include "core/rooms/global_lists.h"
#include "core/keys/key_template.h"
#include "core/link_settings.h"
#include "core/notices/radius_control.h"
#include "core/events/language.h"
#include "core/settings.h"
#include "core/services/debug_log.h"
#include "database/fb/fb_result_set.h"
#include "database/services/radius_notices.h"
#include "database/setting_protection.h"
#include "platform/date_time.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zento {

// The settings table of a row; Tdm1::TSetting_Row holds it, so it is no file-local name.
namespace setting_rows {
// The numeric order counts: Write_Settings uses the enumerator as an index 0..3 into its array of
// prepared statements. Another table needs a larger array there and a case in Table_Name.
enum class Var_Table { Int, Str, Timestamp, Float };
}  // namespace setting_rows

using setting_rows::Var_Table;

namespace {

// Characters a value of STR_VARS holds (widened from the 50 of the table's first form
// by the schema upgrade, database/schema_upgrade.cpp, so that the 80-character texts fit).
constexpr int Str_Value_Width = 100;


// SQL cannot bind a table name as a parameter, so the text returned here is pasted into the
// statements. It comes from this fixed list and not from a caller's string.
const char* Table_Name(Var_Table table) {
  switch (table) {
    case Var_Table::Int: return "INT_VARS";
    case Var_Table::Str: return "STR_VARS";
    case Var_Table::Timestamp: return "TIMESTAMP_VARS";
    case Var_Table::Float: return "FLOAT_VARS";
  }
  return "";
}

// MATCHING makes VAR_NAME decide between update and insert, so a save need not know whether the
// row exists yet. The parameters are bound in the order name, value.
QString Upsert_Sql(Var_Table table) {
  return QStringLiteral("update or insert into %1 (VAR_NAME, VAR_VALUE) values (?, ?) matching (VAR_NAME)")
      .arg(QLatin1String(Table_Name(table)));
}

// The rows of one settings table by name; when a name is there twice the first row
// counts, as a look-up by name finds it.
class Setting_Rows {
 public:
  // Reads the whole table in one pass, so that the many look-ups of a load cost no further
  // queries. On a failure midway the rows fetched so far stay in rows_; the caller has to drop
  // them, as Load_Settings does.
  bool Read(FbAttachment& database, FbTransaction& transaction, Var_Table table, FbError& error) {
    FbStatement select(database, QStringLiteral("DB_Vars"));
    if (!select.prepare(transaction, QStringLiteral("select VAR_NAME, VAR_VALUE from %1")
                                         .arg(QLatin1String(Table_Name(table))))) {
      error = select.lastError();
      return false;
    }
    std::unique_ptr<FbResultSet> cursor = select.openCursor(transaction);
    if (!cursor) {
      error = select.lastError();
      return false;
    }
    while (cursor->next()) {
      // The name is trimmed because the look-ups use the bare name; blanks around a stored name
      // would otherwise make the row look missing.
      const QString name = cursor->row().value(0).toString().trimmed();
      if (!rows_.contains(name)) rows_.insert(name, cursor->row().value(1));
    }
    // The loop ends in the same way at the last row and on a fetch error; only this check tells a
    // complete table from a broken read.
    if (cursor->lastError().isSet()) {
      error = cursor->lastError();
      return false;
    }
    return true;
  }

  // The stored value, or null for a missing row or a null value.
  const FbValue* Value(const QString& name) const {
    // The pointer leads into rows_ itself, so it holds only until the object is changed, assigned
    // or destroyed.
    const auto found = rows_.constFind(name);
    return found == rows_.cend() || found->isNull() ? nullptr : &*found;
  }
  // Differs from Value for a row that holds null: this gives true while Value gives a null
  // pointer. Read_Str needs the difference, because a cleared text is stored as null.
  bool Has_Row(const QString& name) const { return rows_.contains(name); }

 private:
  QHash<QString, FbValue> rows_;
};

// Readers of INT_VARS: each keeps the default for a missing row or a null value.
int32_t Read_Int(const Setting_Rows& rows, const QString& name, int32_t default_value) {
  // ok stays false when there is no value to convert, so a missing row, a null and a failed
  // conversion all end at the default by the same path.
  const FbValue* value = rows.Value(name);
  bool ok = false;
  const int64_t number = value ? value->toInt64(&ok) : 0;
  return ok ? static_cast<int32_t>(number) : default_value;
}
// A flag that is on only for the stored value 1.
bool Read_Flag(const Setting_Rows& rows, const QString& name, bool default_value) {
  // The default travels as 1 or 0 through Read_Int. A stored 2 is therefore off here, but on in
  // Read_Flag_NZ.
  return Read_Int(rows, name, default_value ? 1 : 0) == 1;
}
// A flag that is on for any value but 0.
bool Read_Flag_NZ(const Setting_Rows& rows, const QString& name, bool default_value) {
  return Read_Int(rows, name, default_value ? 1 : 0) != 0;
}
// T is deduced from the default, which is the settings field itself, so one reader serves integer
// and enumeration fields of different types.
template <typename T>
T Read_As(const Setting_Rows& rows, const QString& name, T default_value) {
  return static_cast<T>(Read_Int(rows, name, default_value));
}
// The field's name is also the name of its row, so renaming a member of TSettings would cut it off
// from its stored value. The macros expect the locals s and ints of Load_Settings, and they pass
// the present value as the default: a missing row leaves the field as it was.
#define READ_FLAG(field) s.field = Read_Flag(ints, QStringLiteral(#field), s.field)
#define READ_FLAG_NZ(field) s.field = Read_Flag_NZ(ints, QStringLiteral(#field), s.field)
#define READ_INT(field) s.field = Read_As(ints, QStringLiteral(#field), s.field)

// A text of STR_VARS: a found value replaces the default when it is not empty, or when
// the setting accepts an empty text; it is cut to the width the program keeps.
QString Read_Str(const Setting_Rows& rows, const QString& name, const QString& default_value, int width,
                 bool accept_empty) {
  // A missing row is settled first, before the empty-text rule: even a setting that accepts an
  // empty text keeps its default when it was never stored.
  if (!rows.Has_Row(name)) return default_value;
  const FbValue* value = rows.Value(name);
  const QString text = value ? value->toString() : QString();
  if (text.isEmpty() && !accept_empty) return default_value;
  // A width of 0 means uncut. With width 13, a stored text of 20 characters comes back as its
  // first 13.
  return width > 0 ? text.left(width) : text;
}

// The programming-card pattern (MKEY_PATT): 16 hexadecimal digits. A row of another form
// keeps the built-in pattern and says so in the debug log, without the value, which is
// part of the programming master key.
std::array<uint8_t, 8> Read_Card_Pattern(const Setting_Rows& rows, const std::array<uint8_t, 8>& default_value) {
  const QString name = QStringLiteral("MKEY_PATT");
  if (!rows.Has_Row(name)) return default_value;
  const FbValue* value = rows.Value(name);
  const QString text = value ? value->toString().trimmed() : QString();
  // Static, so that the expression is compiled once. The fixed count of 16 digits is also what
  // makes the copy further down fit its array.
  static const QRegularExpression hex_digits(QStringLiteral("^[0-9A-Fa-f]{16}$"));
  if (!hex_digits.match(text).hasMatch()) {
    Debug_Line(QStringLiteral("Settings: STR_VARS %1 is not 16 hexadecimal digits; the built-in "
                                 "programming-card pattern stays").arg(name));
    return default_value;
  }
  // Two digits make one byte, so the 16 digits give exactly the 8 bytes of the array:
  // "00112233445566FF" becomes 00 11 22 33 44 55 66 FF. A longer text would write past the end of
  // pattern, which is why the form is checked first.
  const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
  std::array<uint8_t, 8> pattern{};
  std::copy(bytes.begin(), bytes.end(), pattern.begin());
  return pattern;
}

// The control key of the RADIUS service's datagrams (RAD_CTLKEY): 16 characters of the
// Latin-1 range. A row of another form keeps the built-in key and says so in the debug
// log, without the value.
QString Read_Radius_Control_Key(const Setting_Rows& rows, const QString& default_value) {
  const QString name = QStringLiteral("RAD_CTLKEY");
  if (!rows.Has_Row(name)) return default_value;
  const FbValue* value = rows.Value(name);
  const QString text = value ? value->toString().trimmed() : QString();
  // An empty result is the sign that the text cannot serve as a key. The field itself is not kept;
  // the setting holds the trimmed text.
  if (Radius_Control_Key_Field(text).isEmpty()) {
    Debug_Line(QStringLiteral("Settings: STR_VARS %1 is not a key of 16 characters; the built-in "
                              "control key of the RADIUS service stays").arg(name));
    return default_value;
  }
  return text;
}

// A missing row, a null and a value that is no timestamp all give the default, as in Read_Int.
TDateTime Read_Timestamp(const Setting_Rows& rows, const QString& name, TDateTime default_value) {
  const FbValue* value = rows.Value(name);
  bool ok = false;
  const TDateTime stamp = value ? value->toDateTime(&ok) : 0;
  return ok ? stamp : default_value;
}

TDateTime Time_Part(TDateTime value) { return std::fabs(value - std::trunc(value)); }
// Cuts towards zero, so 45000.75 gives 45000, midnight of the same day.
TDateTime Date_Part(TDateTime value) { return std::trunc(value); }

// The stored charge: cents, the fraction of a cent cut off (0.499 gives 49). The small
// allowance keeps a charge such as 1.15, which is 114.99999... times 100 in binary, at 115.
int32_t Charge_To_Cents(double charge) {
  const double cents = charge * 100;
  // The allowance follows the sign, so a negative amount is treated as the mirror image: -1.15
  // gives -115 and not -114.
  return static_cast<int32_t>(std::trunc(cents + (cents >= 0 ? 1e-6 : -1e-6)));
}

// The way back from Charge_To_Cents: 115 gives 1.15, and saving that again gives 115, so repeated
// loads and saves do not make the charge drift.
double Cents_To_Charge(int32_t cents) { return std::round(static_cast<double>(cents)) / 100.0; }

// DATA0_LANG and DATA1_LANG: two different languages of 0..2; a pair out of range
// becomes English and Greek, an equal pair the language and another one.
void Normalise_Data_Languages(int& d0, int& d1) {
  // The range is tested first, so the equal-pair branch sees only 0..2. Examples: (3, 1) becomes
  // (0, 1), (0, 0) becomes (0, 1), (1, 1) becomes (1, 0) and (2, 2) becomes (2, 1). In an equal
  // pair the first language stays and the second gives way.
  if (d0 > 2 || d1 > 2 || d0 < 0 || d1 < 0) {
    d0 = 0;
    d1 = 1;
  } else if (d0 == d1) {
    d1 = d0 == 0 ? 1 : (d0 == 1 ? 0 : 1);
  }
}

// PC_IP must be one of the computer's IPv4 addresses; else the first that is neither
// "0.0.0.0" nor "127.0.0.1", and the broadcast address when there is none.
QString Checked_PC_IP(const QString& pc_ip, const QStringList& local_addresses) {
  if (local_addresses.contains(pc_ip)) return pc_ip;
  // The order of the list decides: with several usable addresses the earliest one wins. An empty
  // list falls through to the broadcast address.
  for (const QString& address : local_addresses)
    if (address != QLatin1String("0.0.0.0") && address != QLatin1String("127.0.0.1")) return address;
  return QStringLiteral("255.255.255.255");
}

// The order must match the cases of Port_Of, as both are used with the same index. The first two
// are also the ports whose number is stored; Save_Port_Settings relies on that with its test for
// an index below 2.
const char* const Port_Names[] = {"TCP_PORT", "CLI_PORT", "GPI_PORT", "UDP_PORT"};

// A template, so that one switch serves both the load, which needs a port it can change, and the
// save, which holds the settings as const; auto& carries the constness through.
template <typename Settings_Type>
auto& Port_Of(Settings_Type& s, int index) {
  switch (index) {
    case 0: return s.TCP_PORT;
    case 1: return s.CLI_PORT;
    case 2: return s.GPI_PORT;
    default: return s.UDP_PORT;
  }
}

// The settings datagram to the RADIUS service, through the main window.
void Send_Radius_Settings_Notice() {
  Radius_Notices().Send_Radius_Notice();
}

// Load_Settings and Save_IO_Settings both take the row names from here, which keeps them in step.
// Kinds 1 to 3 have names of their own; kind 4 gives IONAME_4, and so on up to 9.
QString Io_Kind_Row_Name(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("PHOTA_L");
    case 2: return QStringLiteral("TV_L");
    case 3: return QStringLiteral("SPAIR_L");
    default: return QStringLiteral("IONAME_%1").arg(kind);
  }
}

// Names whose stored empty text is taken as it is (the others keep their default).
bool Accepts_Empty_Text(const QString& name) {
  // A cleared text is stored as null by Row::Str. For these names the null loads as an empty text,
  // so clearing an SMTP user lasts. For a name outside the list, such as PLC_IN1, the null leaves
  // the value already in Settings.
  static const QStringList names{QStringLiteral("PC_IP"),      QStringLiteral("SMTP_SRV"),
                                 QStringLiteral("SMTP_USER"),  QStringLiteral("SMTP_PSWD"),
                                 QStringLiteral("SMTP_RECIP"), QStringLiteral("SMTP_SEND"),
                                 QStringLiteral("SMTP_REPLY"), QStringLiteral("SMTP_SUPP")};
  return names.contains(name);
}

}  // namespace

// One row a group save writes. A Timestamp row of 0 is deleted instead.
struct Tdm1::TSetting_Row {
  Var_Table Table;
  QString Name;
  FbValue Value;

  // These makers fix the table that belongs to each kind of value, so a caller cannot pair a text
  // with INT_VARS by mistake.
  static TSetting_Row Int(const QString& name, int32_t value) { return {Var_Table::Int, name, FbValue(value)}; }
  // Written as exactly 1 or 0, so Read_Flag and Read_Flag_NZ both read it back as it was saved.
  static TSetting_Row Flag(const QString& name, bool value) { return Int(name, value ? 1 : 0); }
  // An empty text is stored as null.
  static TSetting_Row Str(const QString& name, const QString& text) {
    return {Var_Table::Str, name, text.isEmpty() ? FbValue() : FbValue(text)};
  }
  static TSetting_Row Stamp(const QString& name, TDateTime value) {
    // The null value is the mark by which Write_Settings knows that the row is to be deleted and
    // not written.
    return {Var_Table::Timestamp, name, value == 0 ? FbValue() : FbValue::timestamp(value)};
  }
};

namespace {
using Row = Tdm1::TSetting_Row;
// The counterparts of READ_FLAG and READ_INT: they need a local s and use the member's name as the
// row's name. The cast lets unsigned and narrow fields share the 32-bit row value.
#define ROW_FLAG(field) Row::Flag(QStringLiteral(#field), s.field)
#define ROW_INT(field) Row::Int(QStringLiteral(#field), static_cast<int32_t>(s.field))
}  // namespace

// Run first by the loads and group saves. It clears the previous error, so that settings_error_
// speaks of the present call. With need_version the call is also refused while start_version_ is 1
// or less.
bool Tdm1::Settings_Connected(bool need_version) {
  settings_error_.clear();
  if (!DB_INIT) {
    settings_error_ = FbError::local(QStringLiteral("The database is not connected."));
    return false;
  }
  if (need_version && start_version_ <= 1) {
    settings_error_ = FbError::local(QStringLiteral("The database has not been upgraded yet (version %1).")
                                         .arg(start_version_));
    return false;
  }
  return true;
}

// Writes the rows in one transaction: either the whole group is stored or none of it. A false
// result leaves the reason in settings_error_.
bool Tdm1::Write_Settings(const std::vector<TSetting_Row>& rows) {
  for (const TSetting_Row& row : rows) {
    // The lengths are checked before the transaction starts, so a text that is too long costs no
    // database work and the message can name the setting. For SMTP_PSWD the length measured is
    // that of the protected form, which is what the row holds.
    if (row.Table == Var_Table::Str && row.Value.toString().size() > Str_Value_Width) {
      settings_error_ = FbError::local(
          row.Name == QLatin1String("SMTP_PSWD")
              ? QStringLiteral("The SMTP password is too long to be stored (at most 60 bytes).")
              : QStringLiteral("The text of %1 is too long to be stored (at most %2 characters).")
                    .arg(row.Name)
                    .arg(Str_Value_Width));
      return false;
    }
  }
  FbTransaction transaction(database1_, FbTransactionOptions::writeNoWait(), QStringLiteral("DB_Vars_Write"));
  if (!transaction.start()) {
    settings_error_ = transaction.lastError();
    return false;
  }
  // One statement for each table, indexed by Var_Table and prepared when its first row comes up. A
  // group of fifty INT_VARS rows thus prepares once and executes fifty times.
  std::unique_ptr<FbStatement> upserts[4];
  std::unique_ptr<FbStatement> delete_stamp;
  for (const TSetting_Row& row : rows) {
    FbStatement* statement = nullptr;
    // The name comes first in both statements. The delete takes nothing more; the upsert gets the
    // value added behind it.
    FbParams params{row.Name};
    // Only for timestamps does null mean removal. A null in STR_VARS is an ordinary value, an
    // empty text, and is written as such.
    const bool deletes = row.Table == Var_Table::Timestamp && row.Value.isNull();
    if (deletes) {
      if (!delete_stamp) {
        delete_stamp = std::make_unique<FbStatement>(database1_, QStringLiteral("DB_Tim"));
        if (!delete_stamp->prepare(transaction, QStringLiteral("delete from TIMESTAMP_VARS where VAR_NAME = ?"))) {
          settings_error_ = delete_stamp->lastError();
          return false;
        }
      }
      statement = delete_stamp.get();
    } else {
      auto& upsert = upserts[static_cast<int>(row.Table)];
      if (!upsert) {
        upsert = std::make_unique<FbStatement>(database1_, QStringLiteral("DB_Vars"));
        if (!upsert->prepare(transaction, Upsert_Sql(row.Table))) {
          settings_error_ = upsert->lastError();
          return false;
        }
      }
      statement = upsert.get();
      params.push_back(row.Value);
    }
    if (!statement->execute(transaction, params)) {
      settings_error_ = statement->lastError();
      return false;  // the transaction rolls back as it goes
    }
  }
  if (!transaction.commit()) {
    settings_error_ = transaction.lastError();
    return false;
  }
  return true;
}

// Returns false in two different situations. Without a connection or a transaction, Settings is
// left untouched; when a table could not be read, the rest is still loaded and applied.
// settings_error_ then holds the error of the last table that failed.
bool Tdm1::Load_Settings() {
  if (!Settings_Connected(true)) return false;
  FbTransaction transaction(database1_, FbTransactionOptions::readOnlyCommitted(), QStringLiteral("DB_Vars_Read"));
  if (!transaction.start()) {
    settings_error_ = transaction.lastError();
    return false;
  }
  // A table that cannot be read leaves its settings at their defaults; the others load.
  Setting_Rows stamps, ints, strs, floats;
  bool complete = true;
  const auto read = [&](Setting_Rows& rows, Var_Table table) {
    FbError error;
    if (!rows.Read(database1_, transaction, table, error)) {
      complete = false;
      settings_error_ = error;
      // Drops what was fetched before the failure. Otherwise a table would be applied in part,
      // with stored values for some settings and defaults for others.
      rows = Setting_Rows();
    }
  };
  read(stamps, Var_Table::Timestamp);
  read(ints, Var_Table::Int);
  read(strs, Var_Table::Str);
  read(floats, Var_Table::Float);
  // The rows are in memory by now and nothing was written, so the outcome of this commit does not
  // matter.
  transaction.commit();

  TSettings& s = Settings;
  // --- times
  s.L_TIME = Read_Timestamp(stamps, QStringLiteral("L_TIME"), s.L_TIME);
  s.R_TIME = Read_Timestamp(stamps, QStringLiteral("R_TIME"), s.R_TIME);
  s.B_TIME = Time_Part(Read_Timestamp(stamps, QStringLiteral("B_TIME"), s.B_TIME));
  // 86400000 is the number of milliseconds in a day: 0.25 (06:00) gives 21600000. Rounding can
  // lift a time just before midnight to the full 86400000, which the remainder turns into 0.
  s.B_TIME_Ms = static_cast<uint32_t>(std::llround(s.B_TIME * 86400000.0)) % 86400000u;
  // The default is 0 and not the present value, because a date of 0 is saved by deleting its row:
  // a missing row means no date.
  s.FIAS_DATE = Date_Part(Read_Timestamp(stamps, QStringLiteral("FIAS_DATE"), 0));

  // --- INT_VARS, in the order of the settings window
  READ_FLAG(B_EMPTY);
  READ_INT(B_DAYS);
  READ_FLAG(P_SHOW);
  READ_FLAG(P_M_OVER);
  // The field is unsigned while the row is read as a signed 32-bit number. The casts keep the
  // bits, so a value with the top bit set is negative in the table and comes back unchanged.
  s.GS_SHOW = static_cast<uint32_t>(Read_Int(ints, QStringLiteral("GS_SHOW"), static_cast<int32_t>(s.GS_SHOW)));
  READ_INT(MAX_EVE);
  READ_INT(DIV_VAL);
  READ_INT(EKS_DEL);
  READ_INT(ADEL_KEY);
  READ_INT(STF_CLR);
  READ_FLAG(LOG_KEYS);
  READ_INT(AUTO_ROW);
  READ_INT(CLE_RAD);
  READ_INT(CUS_RAD);
  READ_FLAG(TEMP_SHOW);
  READ_INT(MUTESND);
  READ_FLAG(PROT_SYNC);
  READ_FLAG(PROT_LOCK);
  // Rows count from 1 and the array from 0: FIAS_IP1 belongs to element 0. HOTEL and MASTER below
  // follow the same pattern.
  for (int i = 0; i < 4; ++i)
    s.FIAS_IP[i] = Read_As(ints, QStringLiteral("FIAS_IP%1").arg(i + 1), s.FIAS_IP[i]);
  READ_INT(FIAS_PORT);
  READ_FLAG(F_E_N_F);
  READ_FLAG(ERASE_ACT);
  READ_INT(AUTO_SECS);
  READ_FLAG(AUTO_LOG);
  READ_FLAG(PU_GSSHOW);
  READ_FLAG(DISFIRE);
  READ_FLAG(DISBATH);
  READ_FLAG(DISRADAR);
  READ_FLAG(DISBALKO);
  READ_FLAG(FIAS_CKEYS);
  READ_FLAG(FIAS_DIRTY);
  READ_FLAG(FIAS_DISTU);
  READ_FLAG(CLONE_ENAB);
  READ_FLAG(DELKEYENAB);
  READ_INT(THER_SECS);
  READ_FLAG(THER_INTE);
  READ_FLAG(MST_CLEAN);
  READ_FLAG(AFT_VACANT);
  READ_FLAG(FIAS_CROOM);
  READ_FLAG(AUTO_MOVE);
  READ_INT(MOD_KIND);
  READ_FLAG(BAL_RAD);
  READ_FLAG(MINIMA_SHO);
  READ_FLAG(P_INS_BLUE);
  READ_FLAG(P_MASR_DIS);
  READ_FLAG(P_MASC_YEL);
  READ_FLAG(P_NETC_GRE);
  READ_FLAG(P_NETR_DIS);
  READ_FLAG_NZ(EMAIL_HAS);
  READ_FLAG_NZ(MON_IO);
  READ_FLAG_NZ(NORMAL_IO);
  READ_FLAG_NZ(CONTR_YES);
  READ_FLAG_NZ(LOCK_RN);
  // Seconds in the row, milliseconds in memory (32 bits: delays above 65 s stay right).
  s.BAL_DEL_Ms = Read_Int(ints, QStringLiteral("BAL_DEL"), 15) * 1000;
  READ_FLAG(BAR_CHKOUT);
  READ_FLAG(DO_FC);
  READ_FLAG(ZESTO_SHOW);
  READ_INT(DEF_PROSBA);
  for (int i = 0; i < 3; ++i) s.HOTEL[i] = Read_As(ints, QStringLiteral("HOTEL%1").arg(i + 1), s.HOTEL[i]);
  for (int i = 0; i < 8; ++i) s.MASTER[i] = Read_As(ints, QStringLiteral("MASTER%1").arg(i + 1), s.MASTER[i]);
  READ_FLAG(IO1_SAVE_L);
  READ_FLAG(IO2_SAVE_L);
  READ_FLAG(IO3_SAVE_L);
  READ_FLAG(IO2_AUTO_O);
  READ_FLAG(MULTI_USER);
  READ_FLAG_NZ(SMTP_SSL);
  // Internet access; the charge is held in cents.
  READ_INT(INTER_TYPE);
  READ_INT(INTER_VUN);
  READ_INT(INTER_TUN);
  // The default is given in cents: a missing row makes the charge 0.50, whatever the field held
  // before.
  s.INTER_POSO = Cents_To_Charge(Read_Int(ints, QStringLiteral("INTER_POSO"), 50));
  READ_INT(INTER_SESS);
  READ_INT(INTER_IDLE);
  // Ports: the two that can be changed by their names; GPI_PORT and UDP_PORT are fixed.
  s.TCP_PORT.Port = Read_As(ints, QStringLiteral("TCP_PORT"), s.TCP_PORT.Port);
  s.CLI_PORT.Port = Read_As(ints, QStringLiteral("CLI_PORT"), s.CLI_PORT.Port);
  // Set on each load and not read from a row; only the _E and _R flags of these two ports come
  // from the table.
  s.GPI_PORT.Port = 30704;
  s.UDP_PORT.Port = 30718;
  for (int i = 0; i < 4; ++i) {
    TPort_Setting& port = Port_Of(s, i);
    const QString name = QLatin1String(Port_Names[i]);
    port.Exclusive_Addr = Read_Flag_NZ(ints, name + QStringLiteral("_E"), port.Exclusive_Addr);
    port.Reuse_Addr = Read_Flag_NZ(ints, name + QStringLiteral("_R"), port.Reuse_Addr);
  }
  READ_FLAG_NZ(CLI_TLS);
  // PMS link
  READ_FLAG(LOG_FIAS);
  READ_FLAG(PMS_CLSMAN);
  READ_FLAG(SND_TOUCH);
  READ_FLAG(PMSLALA);
  READ_FLAG(PMSLOG_LA);
  READ_FLAG(PMSSHOW_LA);
  READ_FLAG(PMSTRACK3);
  READ_FLAG(PMSKAEACH);
  READ_FLAG(PMSGONE);
  READ_FLAG(PMS_KR_KO);
  READ_FLAG(PMS_KRASGC);
  // Written out because the row's name holds a plus sign, which a C++ member name cannot, so the
  // macro does not fit.
  s.PMS_G_PLUS = Read_Flag(ints, QStringLiteral("PMS_G+"), s.PMS_G_PLUS);
  READ_FLAG(PMS_GF);
  READ_FLAG(PMS_KR_SI);
  READ_FLAG(PMS_GI_WS);
  READ_FLAG(PMS_GO_WS);
  READ_FLAG(PMS_GC_WS);
  READ_INT(FIAS_TIMEO);
  READ_INT(FIAS_TIMEG);
  READ_INT(FIAS_TIMEP);
  // Read into plain ints so that the range check sees the stored number. Cast to eight bits first,
  // 256 would pass as 0 and -1 as 255.
  int d0 = Read_Int(ints, QStringLiteral("DATA0_LANG"), s.DATA0_LANG);
  int d1 = Read_Int(ints, QStringLiteral("DATA1_LANG"), s.DATA1_LANG);
  Normalise_Data_Languages(d0, d1);
  s.DATA0_LANG = static_cast<uint8_t>(d0);
  s.DATA1_LANG = static_cast<uint8_t>(d1);

  // --- STR_VARS
  const auto text = [&](const QString& name, const QString& current, int width) {
    // Decides by the row's name whether an empty text counts, so the calls below need to give just
    // the name, the present value and the width.
    return Read_Str(strs, name, current, width, Accepts_Empty_Text(name));
  };
  for (int kind = 1; kind <= 9; ++kind) s.IO_Kind_Names[kind] = text(Io_Kind_Row_Name(kind), s.IO_Kind_Names[kind], 13);
  s.PC_IP = text(QStringLiteral("PC_IP"), s.PC_IP, 15);
  for (int i = 1; i <= 5; ++i) s.S_Names[i] = text(QStringLiteral("S%1").arg(i), s.S_Names[i], 13);
  // The five S names are also the names of device kinds 5 to 9: S1 goes to index 5 and S5 to index
  // 9. This must follow the loop above, which fills them.
  for (int i = 1; i <= 5; ++i) s.Device_Kind_Names[static_cast<std::size_t>(4 + i)] = s.S_Names[i];
  for (int i = 1; i <= 8; ++i) {
    s.PLC_IN[i] = text(QStringLiteral("PLC_IN%1").arg(i), s.PLC_IN[i], 20);
    s.PLC_OUT[i] = text(QStringLiteral("PLC_OUT%1").arg(i), s.PLC_OUT[i], 20);
  }
  s.SMTP_SRV = text(QStringLiteral("SMTP_SRV"), s.SMTP_SRV, 80);
  s.SMTP_PORT = text(QStringLiteral("SMTP_PORT"), s.SMTP_PORT, 5);
  s.SMTP_USER = text(QStringLiteral("SMTP_USER"), s.SMTP_USER, 80);
  // Taken uncut, because the protected form must be whole to be turned back; only the plain
  // password is cut to 80. The default is an empty text, so a missing row clears the password in
  // memory.
  s.SMTP_PSWD = Unprotect_Setting_Secret(text(QStringLiteral("SMTP_PSWD"), QString(), 0)).left(80);
  s.SMTP_RECIP = text(QStringLiteral("SMTP_RECIP"), s.SMTP_RECIP, 80);
  s.SMTP_SEND = text(QStringLiteral("SMTP_SEND"), s.SMTP_SEND, 80);
  s.SMTP_REPLY = text(QStringLiteral("SMTP_REPLY"), s.SMTP_REPLY, 80);
  s.SMTP_SUPP = text(QStringLiteral("SMTP_SUPP"), s.SMTP_SUPP, 80);
  s.MKEY_PATT = Read_Card_Pattern(strs, s.MKEY_PATT);
  s.RAD_CTLKEY = Read_Radius_Control_Key(strs, s.RAD_CTLKEY);
  s.TCP_PORT.Bind_Address = text(QStringLiteral("TCP_PORT_L"), s.TCP_PORT.Bind_Address, 0);
  s.CLI_PORT.Bind_Address = text(QStringLiteral("CLI_PORT_L"), s.CLI_PORT.Bind_Address, 0);

  // --- FLOAT_VARS
  if (const FbValue* limit = floats.Value(QStringLiteral("ZESTO_ORIO"))) s.ZESTO_ORIO = limit->toDouble();

  // From here on, state is derived from the loaded fields. These calls must stay behind the reads,
  // and a new setting that one of them uses has to be read above this line.
  Compute_Clean_State_Tables(s);
  Set_Log_Data_Languages(s.DATA0_LANG, s.DATA1_LANG);
  Apply_GS_SHOW(s.GS_SHOW);
  Build_Key_Template20();
  // Only in memory: the row keeps what the operator stored.
  s.PC_IP = Checked_PC_IP(s.PC_IP, Local_IP_List);
  // Placed after the PC_IP check, so that the settings are in their final state when they are
  // published.
  Publish_Link_Settings();
  return complete;
}

// Writes the general group. Ports, I/O names, PLC names, SMTP and internet access have saves of
// their own and are not touched here.
bool Tdm1::Save_Settings() {
  if (!Settings_Connected(true)) return false;
  const TSettings& s = Settings;
  // Times are stored with today's date in front. Without it midnight would be 0, and Row::Stamp
  // would have the row deleted. Time_Part first removes a date that came with the loaded value:
  // 45000.5 saved on day 45010 becomes 45010.5.
  const TDateTime today = Date();
  std::vector<TSetting_Row> rows{
      Row::Stamp(QStringLiteral("L_TIME"), today + Time_Part(s.L_TIME)),
      Row::Stamp(QStringLiteral("R_TIME"), today + Time_Part(s.R_TIME)),
      Row::Stamp(QStringLiteral("B_TIME"), today + Time_Part(s.B_TIME)),
      Row::Stamp(QStringLiteral("FIAS_DATE"), Date_Part(s.FIAS_DATE)),
      ROW_FLAG(B_EMPTY), ROW_INT(B_DAYS), ROW_FLAG(P_SHOW), ROW_FLAG(P_M_OVER), ROW_INT(GS_SHOW),
      ROW_INT(MAX_EVE), ROW_INT(DIV_VAL), ROW_INT(EKS_DEL), ROW_INT(ADEL_KEY), ROW_INT(STF_CLR),
      ROW_FLAG(LOG_KEYS), ROW_INT(AUTO_ROW), ROW_INT(CLE_RAD), ROW_INT(CUS_RAD), ROW_FLAG(TEMP_SHOW),
      ROW_INT(MUTESND), ROW_FLAG(PROT_SYNC), ROW_FLAG(PROT_LOCK)};
  // The numbered names must be built in the same way as in Load_Settings, or the values would be
  // saved to rows that are not read.
  for (int i = 0; i < 4; ++i) rows.push_back(Row::Int(QStringLiteral("FIAS_IP%1").arg(i + 1), s.FIAS_IP[i]));
  for (Row row : {ROW_INT(FIAS_PORT), ROW_FLAG(F_E_N_F), ROW_FLAG(ERASE_ACT), ROW_INT(AUTO_SECS),
                  ROW_FLAG(AUTO_LOG), ROW_FLAG(PU_GSSHOW), ROW_FLAG(DISFIRE), ROW_FLAG(DISBATH),
                  ROW_FLAG(DISRADAR), ROW_FLAG(DISBALKO), ROW_FLAG(FIAS_CKEYS), ROW_FLAG(FIAS_DIRTY),
                  ROW_FLAG(FIAS_DISTU), ROW_FLAG(CLONE_ENAB), ROW_FLAG(DELKEYENAB), ROW_INT(THER_SECS),
                  ROW_FLAG(THER_INTE), ROW_FLAG(MST_CLEAN), ROW_FLAG(AFT_VACANT), ROW_FLAG(FIAS_CROOM),
                  ROW_INT(DATA0_LANG), ROW_INT(DATA1_LANG), ROW_FLAG(AUTO_MOVE), ROW_INT(MOD_KIND),
                  ROW_FLAG(BAL_RAD), ROW_FLAG(MINIMA_SHO), ROW_FLAG(P_INS_BLUE), ROW_FLAG(P_MASR_DIS),
                  ROW_FLAG(P_MASC_YEL), ROW_FLAG(P_NETC_GRE), ROW_FLAG(P_NETR_DIS), ROW_FLAG(EMAIL_HAS),
                  ROW_FLAG(MON_IO), ROW_FLAG(NORMAL_IO), ROW_FLAG(CONTR_YES), ROW_FLAG(LOCK_RN),
                  Row::Int(QStringLiteral("BAL_DEL"), s.BAL_DEL_Ms / 1000), ROW_FLAG(BAR_CHKOUT),
                  ROW_FLAG(DO_FC)})
    rows.push_back(row);
  // Kept in a variable and returned at the end, since the derived state below is refreshed even
  // when the write fails.
  const bool written = Write_Settings(rows);
  // The globals are the truth from the settings window on, written or not.
  Compute_Clean_State_Tables(Settings);
  Set_Log_Data_Languages(s.DATA0_LANG, s.DATA1_LANG);
  Apply_GS_SHOW(s.GS_SHOW);
  Build_Key_Template20();
  Publish_Link_Settings();
  return written;
}

// The lock is held over the connection check, the reading of the flag and the write, so the value
// stored is the one that was current under the lock.
bool Tdm1::Save_Multi_User() {
  std::lock_guard guard(Main_Lock);
  if (!Settings_Connected(false)) return false;
  return Set_Int_Var(QStringLiteral("MULTI_USER"), Settings.MULTI_USER ? 1 : 0);
}

bool Tdm1::Save_Hotel_Code() {
  if (!Settings_Connected(false)) return false;
  std::vector<TSetting_Row> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(Row::Int(QStringLiteral("HOTEL%1").arg(i + 1), Settings.HOTEL[i]));
  const bool written = Write_Settings(rows);
  // Not tied to the result of the write: the template follows the hotel code in memory, which has
  // already changed.
  Build_Key_Template20();
  return written;
}

bool Tdm1::Save_Master_Settings() {
  if (!Settings_Connected(false)) return false;
  std::vector<TSetting_Row> rows;
  for (int i = 0; i < 8; ++i) rows.push_back(Row::Int(QStringLiteral("MASTER%1").arg(i + 1), Settings.MASTER[i]));
  const bool written = Write_Settings(rows);
  // As with the hotel code, the template follows the values in memory even if the rows could not
  // be written.
  Build_Key_Template20();
  return written;
}

// Stores the PMS link fields by themselves. The same rows are also written by Save_Settings, so a
// change to their names or form must be made in both places.
bool Tdm1::Save_FIAS_Settings() {
  if (!Settings_Connected(false)) return false;
  const TSettings& s = Settings;
  std::vector<TSetting_Row> rows{ROW_FLAG(PROT_SYNC), ROW_FLAG(PROT_LOCK)};
  for (int i = 0; i < 4; ++i) rows.push_back(Row::Int(QStringLiteral("FIAS_IP%1").arg(i + 1), s.FIAS_IP[i]));
  for (Row row : {ROW_INT(FIAS_PORT), ROW_FLAG(F_E_N_F), ROW_FLAG(FIAS_CKEYS), ROW_FLAG(FIAS_DIRTY),
                  ROW_FLAG(FIAS_DISTU), ROW_FLAG(FIAS_CROOM),
                  Row::Stamp(QStringLiteral("FIAS_DATE"), Date_Part(s.FIAS_DATE))})
    rows.push_back(row);
  const bool written = Write_Settings(rows);
  // Sent only once the transaction has been committed; after a failed write the service gets no
  // notice.
  if (written) Send_Radius_Settings_Notice();
  return written;
}

bool Tdm1::Save_Internet_Settings() {
  if (!Settings_Connected(true)) return false;
  const TSettings& s = Settings;
  // The charge is a double in memory and whole cents in INT_VARS, so it needs its own conversion
  // where the other five fields go through the macro.
  const bool written = Write_Settings({ROW_INT(INTER_TYPE), ROW_INT(INTER_VUN), ROW_INT(INTER_TUN),
                                       Row::Int(QStringLiteral("INTER_POSO"), Charge_To_Cents(s.INTER_POSO)),
                                       ROW_INT(INTER_SESS), ROW_INT(INTER_IDLE)});
  if (written) Send_Radius_Settings_Notice();
  return written;
}

bool Tdm1::Save_Port_Settings() {
  if (!Settings_Connected(false)) return false;
  const TSettings& s = Settings;
  std::vector<TSetting_Row> rows;
  for (int i = 0; i < 4; ++i) {
    const TPort_Setting& port = Port_Of(s, i);
    const QString name = QLatin1String(Port_Names[i]);
    // Only TCP_PORT and CLI_PORT have a row for the number. The other two get fixed numbers on
    // each load, so a row for them would have no effect.
    if (i < 2) rows.push_back(Row::Int(name, port.Port));
    rows.push_back(Row::Flag(name + QStringLiteral("_E"), port.Exclusive_Addr));
    rows.push_back(Row::Flag(name + QStringLiteral("_R"), port.Reuse_Addr));
  }
  rows.push_back(Row::Str(QStringLiteral("TCP_PORT_L"), s.TCP_PORT.Bind_Address));
  rows.push_back(Row::Str(QStringLiteral("CLI_PORT_L"), s.CLI_PORT.Bind_Address));
  rows.push_back(ROW_FLAG(CLI_TLS));
  return Write_Settings(rows);
}

bool Tdm1::Save_IO_Settings() {
  if (!Settings_Connected(false)) return false;
  const TSettings& s = Settings;
  std::vector<TSetting_Row> rows{ROW_FLAG(IO1_SAVE_L), ROW_FLAG(IO2_SAVE_L), ROW_FLAG(IO3_SAVE_L),
                                 ROW_FLAG(IO2_AUTO_O)};
  // Index 0 is not stored: kinds run from 1 to 9 and the S names from 1 to 5, the same bounds as
  // in Load_Settings.
  for (int kind = 1; kind <= 9; ++kind) rows.push_back(Row::Str(Io_Kind_Row_Name(kind), s.IO_Kind_Names[kind]));
  for (int i = 1; i <= 5; ++i) rows.push_back(Row::Str(QStringLiteral("S%1").arg(i), s.S_Names[i]));
  return Write_Settings(rows);
}

bool Tdm1::Save_PLC_Names() {
  if (!Settings_Connected(false)) return false;
  std::vector<TSetting_Row> rows;
  // Both arrays are used from 1 to 8, so here the number in the row's name equals the index,
  // unlike HOTEL and MASTER.
  for (int i = 1; i <= 8; ++i) {
    rows.push_back(Row::Str(QStringLiteral("PLC_IN%1").arg(i), Settings.PLC_IN[i]));
    rows.push_back(Row::Str(QStringLiteral("PLC_OUT%1").arg(i), Settings.PLC_OUT[i]));
  }
  return Write_Settings(rows);
}

bool Tdm1::Save_SMTP_Settings() {
  if (!Settings_Connected(false)) return false;
  const TSettings& s = Settings;
  const QString protected_password = Protect_Setting_Secret(s.SMTP_PSWD);
  // An empty result for a password that is not empty means that protecting it failed. Going on
  // would store null in its row and lose the password saved before. An empty password is allowed
  // and does store null.
  if (!s.SMTP_PSWD.isEmpty() && protected_password.isEmpty()) {
    settings_error_ = FbError::local(QStringLiteral("The SMTP password could not be protected."));
    return false;
  }
  return Write_Settings({Row::Str(QStringLiteral("SMTP_SRV"), s.SMTP_SRV),
                         Row::Str(QStringLiteral("SMTP_PORT"), s.SMTP_PORT),
                         Row::Str(QStringLiteral("SMTP_USER"), s.SMTP_USER),
                         Row::Str(QStringLiteral("SMTP_SEND"), s.SMTP_SEND),
                         Row::Str(QStringLiteral("SMTP_PSWD"), protected_password),
                         Row::Str(QStringLiteral("SMTP_RECIP"), s.SMTP_RECIP),
                         Row::Str(QStringLiteral("SMTP_REPLY"), s.SMTP_REPLY),
                         Row::Str(QStringLiteral("SMTP_SUPP"), s.SMTP_SUPP), ROW_FLAG(SMTP_SSL)});
}

// --- one setting at a time

namespace {

// FIRST 1 limits the answer to one row even when a name is stored twice.
QString Select_Value_Sql(Var_Table table) {
  return QStringLiteral("select first 1 VAR_VALUE from %1 where VAR_NAME = ?").arg(QLatin1String(Table_Name(table)));
}

}  // namespace

// Asks the database directly and does not look at Settings, so it also serves names that have no
// field there. The name is put in upper case, the form in which the rows are written, so callers
// may use either.
int32_t Tdm1::Get_Int_Var(const QString& name, int32_t default_value) {
  return Found_Int(QFind(Select_Value_Sql(Var_Table::Int), {name.toUpper()}), default_value);
}

double Tdm1::Get_Float_Var(const QString& name, double default_value) {
  return Found_Double(QFind(Select_Value_Sql(Var_Table::Float), {name.toUpper()}), default_value);
}

QString Tdm1::Get_Str_Var(const QString& name, const QString& default_value) {
  return Found_Text(QFind(Select_Value_Sql(Var_Table::Str), {name.toUpper()}), default_value);
}

TDateTime Tdm1::Get_Timestamp_Var(const QString& name, TDateTime default_value) {
  // Read as a double, since a TDateTime is a count of days with the time as its fraction.
  return Found_Double(QFind(Select_Value_Sql(Var_Table::Timestamp), {name.toUpper()}), default_value);
}

// Writes one row outside the group saves and changes nothing in Settings; a caller that keeps the
// value in memory has to set it there itself. The result is what QFind reports through ok.
bool Tdm1::Set_Int_Var(const QString& name, int32_t value) {
  bool ok = false;
  QFind(Upsert_Sql(Var_Table::Int), {name.toUpper(), value}, false, false, &ok);
  return ok;
}

bool Tdm1::Set_Float_Var(const QString& name, double value) {
  bool ok = false;
  QFind(Upsert_Sql(Var_Table::Float), {name.toUpper(), value}, false, false, &ok);
  return ok;
}

bool Tdm1::Set_Str_Var(const QString& name, const QString& text) {
  bool ok = false;
  // An empty text becomes null, the same rule as in Row::Str, so both ways of saving leave the
  // same row.
  QFind(Upsert_Sql(Var_Table::Str), {name.toUpper(), text.isEmpty() ? FbValue() : FbValue(text)}, false, false, &ok);
  return ok;
}

bool Tdm1::Set_Timestamp_Var(const QString& name, TDateTime value) {
  bool ok = false;
  // A time of 0 removes the row, as in the group saves; a later Get_Timestamp_Var then gives its
  // default.
  if (value == 0)
    QFind(QStringLiteral("delete from TIMESTAMP_VARS where VAR_NAME = ?"), {name.toUpper()}, false, false, &ok);
  else
    QFind(Upsert_Sql(Var_Table::Timestamp), {name.toUpper(), FbValue::timestamp(value)}, false, false, &ok);
  return ok;
}

// --- card serial

uint32_t Tdm1::Next_Card_Serial() {
  // Reads the last serial, adds one and stores it in a single transaction. A result of 0 means
  // failure, with the reason in settings_error_; callers must not use it as a serial.
  if (!Settings_Connected(false)) return 0;
  // Declared before the statements, so that on each early return they are destroyed first and the
  // transaction they worked in last.
  FbTransaction transaction(database1_, FbTransactionOptions::writeNoWait(), QStringLiteral("DB_INTS"));
  FbStatement select(database1_, QStringLiteral("DB_INTS"));
  FbStatement write(database1_, QStringLiteral("DB_INTS"));
  const auto failed = [&](const FbError& error) {
    settings_error_ = error;
    return uint32_t{0};
  };
  if (!transaction.start()) return failed(transaction.lastError());
  if (!select.prepare(transaction, QStringLiteral("select VAR_NAME, VAR_VALUE from INT_VARS where VAR_NAME in (?, ?)")))
    return failed(select.lastError());
  std::unique_ptr<FbResultSet> cursor =
      select.openCursor(transaction, {QStringLiteral("L_SERIAL"), QStringLiteral("H_SERIAL")});
  if (!cursor) return failed(select.lastError());
  // Missing rows (or nulls) count as 0; they are written below.
  uint32_t low = 0;
  uint32_t high = 0;
  while (cursor->next()) {
    const uint32_t value = static_cast<uint32_t>(cursor->row().value(1).toInt64());
    // The query does not order its rows, so the name tells which half has arrived.
    if (cursor->row().value(0).toString().trimmed() == QLatin1String("L_SERIAL"))
      low = value;
    else
      high = value;
  }
  if (cursor->lastError().isSet()) return failed(cursor->lastError());
  // Closes the read before the same two rows are written in this transaction.
  cursor.reset();
  // The serial is kept in two halves of 16 bits. With H_SERIAL 2 and L_SERIAL 65535 the sum is
  // 131072 + 65535 + 1 = 196608, stored as 3 and 0: the carry moves into the high half by itself.
  // With both at 65535 the 32 bits wrap to 0.
  uint32_t serial = (high << 16) + low + 1;
  if (serial == 0) serial = 1;  // key id 0 means "no key"
  // One prepared statement is run twice, once for each half. The chain stops at the first step
  // that fails, so lastError belongs to that step.
  if (!write.prepare(transaction, Upsert_Sql(Var_Table::Int)) ||
      !write.execute(transaction, {QStringLiteral("L_SERIAL"), static_cast<int32_t>(serial & 0xFFFF)}) ||
      !write.execute(transaction, {QStringLiteral("H_SERIAL"), static_cast<int32_t>(serial >> 16)}))
    return failed(write.lastError());
  // The serial is given out only after the commit; a number whose rows were not stored never
  // reaches a card.
  if (!transaction.commit()) return failed(transaction.lastError());
  return serial;
}

}  // namespace zento
