#pragma once
// A dataset over a select of the database. It runs on a connection and a read
// transaction that outlive it (the data module's, with the options the window names);
// opening starts the transaction when needed and leaves it open, the owner ends it. Rows
// are fetched as they are needed, not all at open; RecordCount asks the server with a
// count statement, once, and only when it is called.
//
// Posts and deletes run in a write transaction of their own ("write, nowait, rec_version,
// read_committed" unless told otherwise), committed at once: a row another attachment
// holds fails at once, and the record stays as the operator typed it. The statements are
// either given (InsertSQL, UpdateSQL, DeleteSQL, RefreshSQL, with ":NAME" for a field's
// value and ":OLD_NAME" for its value before the edit) or made from the field list, the
// table (UpdateTable) and its key (KeyField). Every value reaches them as a bound
// parameter; names in made statements are checked identifiers of the select's columns.
// The key also makes the bookmarks, so that they survive a refresh.
//
//   TQueryDataSet staff(attachment, transaction);
//   staff.SelectSQL = dm1->Staff_List_SQL();
//   staff.UpdateTable = "STAFF"; staff.KeyField = "AA";
//   staff.Open();

#include "database/data_set.h"
#include "database/fb/fb_error.h"
#include "database/fb/fb_message.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_transaction.h"
#include "database/fb/fb_value.h"

#include <QSet>

#include <functional>
#include <memory>

namespace zento {

class FbAttachment;
class FbResultSet;
class FbStatement;

class TQueryDataSet : public TDataSet {
 public:
  TQueryDataSet(FbAttachment& attachment, FbTransaction& transaction, const QString& object_name = QString(),
                QObject* parent = nullptr);
  ~TQueryDataSet() override;

  QString SelectSQL;
  FbParams Params;

  QString UpdateTable;
  QString KeyField;
  QString InsertSQL;
  QString UpdateSQL;
  QString DeleteSQL;
  QString RefreshSQL;
  // SMALLINT columns that hold a flag (0 or 1) and are shown as booleans.
  QStringList Boolean_Fields;
  FbTransactionOptions Write_Options = FbTransactionOptions::writeNoWait();
  // A protected edit: going into edit locks the record's row (by KeyField, in a write
  // transaction of Write_Options held until the post commits it, or the cancel or close
  // rolls it back). A row another attachment holds refuses the edit at once (the error's
  // isLockConflict()); without a wait option nothing here waits.
  bool Protected_Edit = false;

  // Runs the select and hands each row over as it is fetched, keeping none (a load of
  // many rows that needs each once); the dataset is closed afterwards. False on an error.
  bool For_Each_Row(const std::function<void(const FbRow&)>& each);
  // The current record as a row of the select's column names.
  FbRow Row() const;

  int RecordCount() override;
  bool IsSequenced() const override { return All_Fetched(); }
  bool CanModify() const override;

  // The statements a post or delete would run (the given ones, else those made from the
  // field list), with ":NAME" parameters; empty when there is none. A refresh statement
  // is made only for a select without parameters of its own.
  QString Insert_Statement(const TRecord& record) const;
  QString Update_Statement(const TRecord& old_record, const TRecord& record) const;
  QString Delete_Statement() const;
  QString Refresh_Statement() const;

  FbTransaction& Transaction() const { return transaction_; }
  const QString& Object_Name() const { return object_name_; }
  const FbError& Last_Error() const { return last_error_; }

 protected:
  bool Open_Data(QString& why) override;
  void Close_Data() override;
  bool Fetch_Rows(int wanted, std::vector<std::vector<FbValue>>& rows, QString& why) override;
  bool All_Fetched() const override { return all_fetched_; }
  bool Apply_Post(TPostKind kind, int index, const TRecord* old_record, TRecord& record, QString& why) override;
  bool Apply_Delete(int index, const TRecord& record, QString& why) override;
  TBookmark Bookmark_Of(const TRecord& record) const override;
  bool Start_Record_Edit(const TRecord& record, QString& why) override;
  void End_Record_Edit() override;

 private:
  bool Start_Select(QString& why);
  bool Fail(const FbError& error, QString& why);
  void Make_Fields(const QStringList& names, const std::vector<FbFieldType>& types);
  // Runs a statement with ":NAME" parameters taken from the records in `write`.
  bool Run_Write(FbTransaction& write, const QString& sql, const TRecord* old_record, const TRecord& record,
                 FbRow* returned, QString& why);
  bool Refresh_Record(FbTransaction& write, TRecord& record, QString& why);
  QString Column_Of(const TField& field) const;
  bool Writable_Column(const TField& field) const;
  const TField* Key() const;

  FbAttachment& attachment_;
  FbTransaction& transaction_;
  QString object_name_;
  std::unique_ptr<FbStatement> select_;
  std::unique_ptr<FbResultSet> cursor_;
  bool all_fetched_ = true;
  std::shared_ptr<const FbColumnNames> names_;
  QSet<const TField*> made_fields_;      // the fields made from the select's columns
  std::vector<TField*> column_fields_;   // the field of each select column
  std::vector<FbFieldType> column_types_;  // and its table and column
  int record_count_ = -1;
  FbError last_error_;
  std::unique_ptr<FbTransaction> edit_lock_;  // a protected edit's write transaction
};

// ":NAME" and ":OLD_NAME" parameters of a statement replaced by '?' outside quoted text;
// `names` gets the parameter names in order.
QString Positional_Parameters(const QString& sql, QStringList& names);
// A plain SQL name: a letter, then letters, digits, '_' or '$'.
bool Is_Plain_Identifier(const QString& name);

}  // namespace zento
