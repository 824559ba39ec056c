/*
 * Runs the event log's database jobs one after another on a worker thread and brings each result
 * back to the receiver's thread. The public methods wrap their work in a lambda over TState and
 * give it to Post, which queues it on context_; a second queued call then runs the done handler.
 * Open_Query builds the row window that the page jobs extend and copy out. Delete, Export and both
 * archive switches drop that window, so Open_Query must run again before paging yields rows.
 */
#include "admin/event_log_worker.h"

#include <QMetaObject>
#include <QPointer>

#include "platform/thread_handover.h"

namespace zento {

// After the constructor has set Params, only jobs on the worker thread touch this, one at a time,
// so it needs no lock. The destructor frees it once the thread has ended.
struct TEvent_Log_Worker::TState {
  FbConnectParams Params;
  TEvent_Log_Reader Live;
  TEvent_Log_Reader Archive;
  bool Archive_Shown = false;
  // Chosen anew at each call, so a window's reads would follow a change of Archive_Shown. The jobs
  // that change it therefore drop the window first.
  TEvent_Log_Reader& Reader() { return Archive_Shown ? Archive : Live; }
  TLog_Filter Filter;
  int Data_Column = 0;
  std::unique_ptr<TLog_Row_Window> Window;

  // The live reader is opened on demand, and a later job tries again after a failed open. An
  // archive is opened by Open_Archive alone; here a closed one is just an error.
  bool Connected(TLog_Job_Result& result) {
    if (Archive_Shown) {
      if (Archive.Is_Open()) return true;
      result.Ok = false;
      result.Error = Archive.Last_Error();
      return false;
    }
    if (Live.Is_Open() || Live.Open(Params)) return true;
    result.Ok = false;
    result.Error = Live.Last_Error();
    return false;
  }
  // The rows the window holds after a step, or the reader's error when a read failed.
  TLog_Job_Result Snapshot(TLog_Job_Result result) {
    // A failed read keeps the window: the result then carries Ok = false together with the rows
    // held so far.
    if (!Reader().Last_Error().isEmpty()) {
      result.Ok = false;
      result.Error = Reader().Last_Error();
    }
    // Without a window the result keeps its defaults: no rows and both ends reached, so a caller
    // has nothing to page for.
    if (Window) {
      result.Rows = Window->Rows();
      result.At_Newest = Window->At_Newest();
      result.At_Oldest = Window->At_Oldest();
      result.Max_AA_Seen = Window->Max_AA_Seen();
    }
    return result;
  }
  // The two lambdas read Filter and Data_Column when they are called, not when they are made, so
  // both must be set before the window's first read.
  void New_Window() {
    Window = std::make_unique<TLog_Row_Window>(
        [this](int32_t aa, int limit) { return Reader().Older(Filter, Data_Column, aa, limit); },
        [this](int32_t aa, int limit) { return Reader().Newer(Filter, Data_Column, aa, limit); });
  }
};

TEvent_Log_Worker::TEvent_Log_Worker(const FbConnectParams& params, QObject* receiver)
    : receiver_(receiver), context_(new QObject), state_(std::make_unique<TState>()) {
  state_->Params = params;
  thread_.setObjectName(QStringLiteral("event log"));
  // context_ has no parent, which moveToThread requires; calls queued on it from now on run in the
  // event loop of thread_.
  context_->moveToThread(&thread_);
  thread_.start();
}

TEvent_Log_Worker::~TEvent_Log_Worker() {
  // The order matters: the thread must have ended before context_ is deleted from this thread.
  // Jobs still queued on context_ then vanish with it, and their done handlers do not run.
  thread_.quit();
  Wait_For_Thread(&thread_);
  delete context_;
  state_.reset();  // the attachment goes here, after the thread has ended
}

// pending_ goes up here and down in the second queued call, both outside the worker thread, so a
// plain int is enough. A null done is allowed.
void TEvent_Log_Worker::Post(std::function<TLog_Job_Result(TState& state)> job, Done done) {
  ++pending_;
  TState* state = state_.get();
  QPointer<QObject> receiver(receiver_);
  auto* self = this;
  Handed_Over(state);
  // The lambda is mutable so that done can be moved on into the second one; in a const lambda the
  // move would turn into a copy.
  QMetaObject::invokeMethod(
      context_,
      [state, job = std::move(job), done = std::move(done), receiver, self]() mutable {
        Taken_Over(state);
        auto result = std::make_shared<TLog_Job_Result>(job(*state));
        Handed_Over(result.get());
        if (!receiver) return;
        QMetaObject::invokeMethod(
            receiver.data(),
            [result, done = std::move(done), self]() {
              Taken_Over(result.get());
              // Counted down before done runs, so a handler that asks Pending() no longer finds
              // its own job in the number.
              --self->pending_;
              if (done) done(*result);
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

// Calls queued here reach the receiver in the order they were posted, so an export's progress
// arrives before its done handler, whose call is posted after the job.
void TEvent_Log_Worker::Post_Back(std::function<void()> call) {
  QPointer<QObject> receiver(receiver_);
  if (!receiver) return;
  auto handed = std::make_shared<std::function<void()>>(std::move(call));
  Handed_Over(handed.get());
  QMetaObject::invokeMethod(
      receiver.data(),
      [handed]() {
        Taken_Over(handed.get());
        (*handed)();
      },
      Qt::QueuedConnection);
}

void TEvent_Log_Worker::Open_Archive(const FbConnectParams& params, Done done) {
  Post(
      [params](TState& state) {
        TLog_Job_Result result;
        state.Window.reset();
        if (!state.Archive.Open_Archive(params)) {
          result.Ok = false;
          result.Error = state.Archive.Last_Error();
          // After a failed open the next queries read the live log, even if another archive was
          // shown before.
          state.Archive_Shown = false;
          return result;
        }
        state.Archive_Shown = true;
        result.Has_Staff_Id = state.Archive.Has_Staff_Id();
        return result;
      },
      std::move(done));
}

void TEvent_Log_Worker::Close_Archive() {
  Post(
      [](TState& state) {
        state.Window.reset();
        state.Archive.Close();
        state.Archive_Shown = false;
        return TLog_Job_Result{};
      },
      nullptr);
}

void TEvent_Log_Worker::Export(const FbConnectParams& archive, const TLog_Filter& period, QList<QString> event_texts,
                               QHash<int32_t, QString> room_texts,
                               std::function<void(const TLog_Export_Progress&)> progress, Done done) {
  auto* self = this;
  Post(
      [self, archive, period, event_texts = std::move(event_texts), room_texts = std::move(room_texts),
       progress = std::move(progress)](TState& state) {
        state.Window.reset();
        // The step is copied into the queued call, because it runs after the exporter has gone on.
        auto report = [self, progress](TLog_Export_Progress step) {
          if (progress) self->Post_Back([progress, step] { progress(step); });
        };
        TEvent_Export exporter;
        // These callbacks hold references to this job's own texts and to report, so they are good
        // only while Run is working.
        exporter.Event_Text = [&event_texts](int code) {
          const int index = ((code % 128) + 128) % 128;
          // A list shorter than 128 gives an empty text for the missing codes: with 100 texts,
          // code 120 has none.
          return index < event_texts.size() ? event_texts[index] : QString();
        };
        exporter.Room_Text = [&room_texts](int32_t aa) { return room_texts.value(aa); };
        exporter.Debug = [&report](const QString& line) {
          report({TLog_Export_Progress::TKind::Debug, line, 0, 0});
        };
        exporter.Progress = [&report](int64_t rows) { report({TLog_Export_Progress::TKind::Rows, {}, rows, 0}); };
        exporter.Indexing = [&report](int step) { report({TLog_Export_Progress::TKind::Indexing, {}, 0, step}); };
        exporter.Erasing = [&report] { report({TLog_Export_Progress::TKind::Erasing, {}, 0, 0}); };
        TLog_Job_Result result;
        result.Export = exporter.Run(state.Params, archive, period);
        result.Ok = result.Export.Ok;
        result.Error = result.Export.Error;
        return result;
      },
      std::move(done));
}

void TEvent_Log_Worker::Open_Query(const TLog_Filter& filter, int data_column, Done done) {
  Post(
      [filter, data_column](TState& state) {
        TLog_Job_Result result;
        // Dropped before connecting, so a failed connection leaves no old rows to page through.
        state.Window.reset();
        if (!state.Connected(result)) return result;
        state.Filter = filter;
        state.Data_Column = data_column;
        state.New_Window();
        state.Window->Open();
        return state.Snapshot(result);
      },
      std::move(done));
}

void TEvent_Log_Worker::Page_Older(Done done) {
  Post(
      [](TState& state) {
        if (state.Window) state.Window->Extend_Older();
        return state.Snapshot({});
      },
      std::move(done));
}

void TEvent_Log_Worker::Page_Newer(Done done) {
  Post(
      [](TState& state) {
        if (state.Window) state.Window->Extend_Newer();
        return state.Snapshot({});
      },
      std::move(done));
}

void TEvent_Log_Worker::Jump_Oldest(Done done) {
  Post(
      [](TState& state) {
        if (state.Window) state.Window->Jump_Oldest();
        return state.Snapshot({});
      },
      std::move(done));
}

void TEvent_Log_Worker::Jump_Newest(Done done) {
  Post(
      [](TState& state) {
        // The newest page again: what it reads is the delete's bound from now on.
        if (state.Window) state.Window->Open();
        return state.Snapshot({});
      },
      std::move(done));
}

void TEvent_Log_Worker::Close_Query() {
  Post(
      [](TState& state) {
        state.Window.reset();
        return TLog_Job_Result{};
      },
      nullptr);
}

void TEvent_Log_Worker::Delete(const TLog_Filter& filter, int32_t max_aa, Done done) {
  Post(
      [filter, max_aa](TState& state) {
        TLog_Job_Result result;
        // The held rows may be among those deleted, so the window goes first, even if the delete
        // then fails.
        state.Window.reset();
        if (!state.Connected(result)) return result;
        result.Deleted = state.Reader().Delete(filter, max_aa);
        if (result.Deleted < 0) {
          result.Ok = false;
          result.Error = state.Reader().Last_Error();
        }
        return result;
      },
      std::move(done));
}

}  // namespace zento
