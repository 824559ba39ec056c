#pragma once
// The event log read and deleted on an attachment of its own. The event log window's
// worker opens it with the main connection's parameters: an attachment serialises its
// calls, so a long read on the main one would stall the main thread. The statements are
// those of event_log_pages.h. Reads run in read-only read-committed transactions, the
// delete in a write transaction of its own. One thread at a time.

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

#include "database/event_log_pages.h"
#include "database/fb/fb_connect_params.h"

namespace zento {

class FbAttachment;

class TEvent_Log_Reader {
 public:
  TEvent_Log_Reader();
  ~TEvent_Log_Reader();
  TEvent_Log_Reader(const TEvent_Log_Reader&) = delete;
  TEvent_Log_Reader& operator=(const TEvent_Log_Reader&) = delete;

  bool Open(const FbConnectParams& params);
  // An archive instead: its NEW_LOG with the texts stored at the export; Has_Staff_Id
  // says whether it has the employee column (archives before it have none).
  bool Open_Archive(const FbConnectParams& params);
  bool Is_Archive() const { return archive_; }
  bool Has_Staff_Id() const { return has_staff_id_; }
  void Close();
  bool Is_Open() const;

  // As Read_Log_Page and Read_Log_Page_Oldest; empty on an error (Last_Error()).
  QList<TLog_Row> Older(const TLog_Filter& filter, int data_column, int32_t before_aa, int limit);
  QList<TLog_Row> Newer(const TLog_Filter& filter, int data_column, int32_t after_aa, int limit);
  // As Delete_Log_Events: the rows deleted, -1 on an error (nothing deleted then).
  int64_t Delete(const TLog_Filter& filter, int32_t max_aa);

  // The error of the last failed call, empty after a good one.
  const QString& Last_Error() const { return error_; }

 private:
  QList<TLog_Row> Read(const QString& sql, const FbParams& params);

  std::unique_ptr<FbAttachment> attachment_;
  QString error_;
  bool archive_ = false;
  bool has_staff_id_ = false;
};

}  // namespace zento
