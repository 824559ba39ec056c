#pragma once
// The event log window's worker: a thread of its own with its own attachment (opened at
// its first job with the main connection's parameters), on which the window's queries,
// page reads and deletes run one after another. It keeps the window of rows
// (log_row_window.h) of the open query; every job hands a copy of that window back to
// the receiver's thread, where its done handler runs. Created and used on the main
// thread.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <cstdint>
#include <functional>
#include <memory>

#include "admin/log_row_window.h"
#include "database/event_export.h"
#include "database/event_log_reader.h"
#include "database/fb/fb_connect_params.h"
#include "database/log_filter.h"

namespace zento {

struct TLog_Job_Result {
  bool Ok = true;
  QString Error;
  QList<TLog_Row> Rows;  // newest first
  bool At_Newest = true;
  bool At_Oldest = true;
  int32_t Max_AA_Seen = 0;
  int64_t Deleted = 0;  // the delete's rows, -1 on its error
  bool Has_Staff_Id = true;  // an opened archive has the employee column
  TEvent_Export_Result Export;
};

// What the export reports while it runs, on the receiver's thread.
struct TLog_Export_Progress {
  enum class TKind { Debug, Rows, Indexing, Erasing } Kind = TKind::Rows;
  QString Line;
  int64_t Rows = 0;
  int Step = 0;
};

class TEvent_Log_Worker {
 public:
  using Done = std::function<void(const TLog_Job_Result& result)>;
  // receiver: the main thread's object the done handlers run on (and die with).
  TEvent_Log_Worker(const FbConnectParams& params, QObject* receiver);
  ~TEvent_Log_Worker();
  TEvent_Log_Worker(const TEvent_Log_Worker&) = delete;
  TEvent_Log_Worker& operator=(const TEvent_Log_Worker&) = delete;

  // The query of the filter, its newest rows.
  void Open_Query(const TLog_Filter& filter, int data_column, Done done);
  // Pages of the open query: further down (older), up (newer), its oldest and newest.
  void Page_Older(Done done);
  void Page_Newer(Done done);
  void Jump_Oldest(Done done);
  void Jump_Newest(Done done);
  // Closes the open query (its rows go).
  void Close_Query();
  // Deletes the filter's rows up to max_aa; the open query is closed.
  void Delete(const TLog_Filter& filter, int32_t max_aa, Done done);

  // The queries from now on read the archive (its own attachment), until Close_Archive.
  void Open_Archive(const FbConnectParams& params, Done done);
  void Close_Archive();
  // Exports the period into a new archive and deletes it from the main database; the
  // texts are those given (the event texts by code 0..127, the room texts by AA).
  void Export(const FbConnectParams& archive, const TLog_Filter& period, QList<QString> event_texts,
              QHash<int32_t, QString> room_texts, std::function<void(const TLog_Export_Progress&)> progress,
              Done done);

  // Jobs handed out whose done handler has not run yet.
  int Pending() const { return pending_; }

 private:
  struct TState;
  void Post(std::function<TLog_Job_Result(TState& state)> job, Done done);
  // From the worker thread: a call on the receiver's thread.
  void Post_Back(std::function<void()> call);

  QObject* receiver_;
  QThread thread_;
  QObject* context_;  // lives on the worker thread
  std::unique_ptr<TState> state_;  // the worker thread's only
  int pending_ = 0;
};

}  // namespace zento
