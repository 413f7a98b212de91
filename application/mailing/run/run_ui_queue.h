#pragma once
// The run's one ordered way to the UI thread for everything that needs no
// answer: row states, log lines, progress, counter changes and the run's own
// UI steps. Any thread tells it; the UI thread drains it in one turn of its
// event loop, in the order told, so nothing waits for the UI thread and the
// window still sees the worker's order. Drains come at most once a display
// frame (DrainPeriodMs): a busy run wakes the UI thread a hundred times a
// second, not several times per message.
//
// Progress of a row told while its last entry is still progress replaces
// that entry: a row gets at most one progress update per drain, however
// fast the blocks go out.
#include "application/mailing/run/sending_run_host.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace karvolin::pellumo {

struct RunUiEntry {
    enum class Kind : quint8 { Row, Progress, Log, Call };
    Kind kind = Kind::Call;
    RowKey key = 0;
    RowUpdate update;             // Row
    qint64 sent = 0, total = 0;   // Progress
    QString text;                 // Log; Progress: the tag
    std::function<void()> call;   // Call
};

class RunUiQueue : public std::enable_shared_from_this<RunUiQueue> {
public:
    using Poster = std::function<void(std::function<void()>)>;
    using Applier = std::function<void(std::vector<RunUiEntry>&)>;
    static constexpr int DrainPeriodMs = 10;

    // `post` takes a call to the UI thread (a later turn of its loop);
    // `apply` runs there with each drained batch, in order.
    static std::shared_ptr<RunUiQueue> Create(Poster post, Applier apply);

    // Any thread.
    void Row(RowKey key, const RowUpdate& update);
    void Progress(RowKey key, const QString& tag, qint64 sent, qint64 total);
    void Log(const QString& text);
    void Call(std::function<void()> call);

    // UI thread: applies what was told so far. Commands call it before they
    // look at rows, so that they see every state told before them. Within a
    // drain (a modal dialog opened by an entry) it does nothing; the rest
    // follows once that drain is over.
    void Drain();
    // Nothing told from here on is applied.
    void Close();
    // UI thread: the least time between two drains of what was told.
    void SetDrainPeriodMs(int ms) { periodMs_ = ms; }

private:
    RunUiQueue(Poster post, Applier apply);
    void push(RunUiEntry&& entry, bool keyed);
    void postDrainLocked(std::unique_lock<std::mutex>& lock);
    // The posted drain: now, or when a frame has passed since the last.
    void drainSoon();

    Poster post_;
    Applier apply_;
    std::mutex mutex_;
    std::vector<RunUiEntry> entries_;
    // The index of each row's last entry in entries_, for merging progress.
    std::unordered_map<RowKey, std::size_t> lastOfRow_;
    bool drainPosted_ = false;
    bool closed_ = false;
    // UI thread only.
    bool draining_ = false;
    bool skipped_ = false;  // a drain was asked for within a drain
    int periodMs_ = DrainPeriodMs;
    QElapsedTimer sinceDrain_;
    std::unique_ptr<QTimer> frame_;
};

}  // namespace karvolin::pellumo
