#include "application/mailing/run/run_ui_queue.h"

namespace karvolin::pellumo {

RunUiQueue::RunUiQueue(Poster post, Applier apply)
    : post_(std::move(post)), apply_(std::move(apply)), frame_(std::make_unique<QTimer>())
{
    frame_->setSingleShot(true);
    QObject::connect(frame_.get(), &QTimer::timeout, [this] { Drain(); });
}

std::shared_ptr<RunUiQueue> RunUiQueue::Create(Poster post, Applier apply)
{
    return std::shared_ptr<RunUiQueue>(new RunUiQueue(std::move(post), std::move(apply)));
}

void RunUiQueue::drainSoon()
{
    if (frame_->isActive()) return;
    const qint64 since = sinceDrain_.isValid() ? sinceDrain_.elapsed() : periodMs_;
    if (since >= periodMs_) {
        Drain();
        return;
    }
    frame_->start(int(periodMs_ - since));
}

void RunUiQueue::postDrainLocked(std::unique_lock<std::mutex>& lock)
{
    if (drainPosted_ || closed_) return;
    drainPosted_ = true;
    std::weak_ptr<RunUiQueue> self = weak_from_this();
    lock.unlock();
    // One drain per turn however much is told meanwhile.
    post_([self] {
        if (auto q = self.lock()) q->drainSoon();
    });
}

void RunUiQueue::push(RunUiEntry&& entry, bool keyed)
{
    std::unique_lock lock(mutex_);
    if (closed_) return;
    if (keyed) lastOfRow_[entry.key] = entries_.size();
    entries_.push_back(std::move(entry));
    postDrainLocked(lock);
}

void RunUiQueue::Row(RowKey key, const RowUpdate& update)
{
    RunUiEntry e;
    e.kind = RunUiEntry::Kind::Row;
    e.key = key;
    e.update = update;
    push(std::move(e), true);
}

void RunUiQueue::Progress(RowKey key, const QString& tag, qint64 sent, qint64 total)
{
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        const auto last = lastOfRow_.find(key);
        if (last != lastOfRow_.end() && entries_[last->second].kind == RunUiEntry::Kind::Progress) {
            RunUiEntry& e = entries_[last->second];
            e.sent = sent;
            e.total = total;
            return;
        }
    }
    RunUiEntry e;
    e.kind = RunUiEntry::Kind::Progress;
    e.key = key;
    e.text = tag;
    e.sent = sent;
    e.total = total;
    push(std::move(e), true);
}

void RunUiQueue::Log(const QString& text)
{
    RunUiEntry e;
    e.kind = RunUiEntry::Kind::Log;
    e.text = text;
    push(std::move(e), false);
}

void RunUiQueue::Call(std::function<void()> call)
{
    RunUiEntry e;
    e.kind = RunUiEntry::Kind::Call;
    e.call = std::move(call);
    push(std::move(e), false);
}

void RunUiQueue::Drain()
{
    if (draining_) {
        skipped_ = true;
        return;
    }
    frame_->stop();
    sinceDrain_.start();
    std::vector<RunUiEntry> batch;
    {
        std::lock_guard lock(mutex_);
        drainPosted_ = false;
        if (closed_) return;
        batch.swap(entries_);
        lastOfRow_.clear();
    }
    if (batch.empty()) return;
    draining_ = true;
    try {
        apply_(batch);
    } catch (...) {
        draining_ = false;
        skipped_ = false;
        throw;
    }
    draining_ = false;
    // What came while an entry held the UI thread in a dialog of its own
    // (its drain call found this one still running).
    if (!skipped_) return;
    skipped_ = false;
    std::unique_lock lock(mutex_);
    drainPosted_ = false;
    if (!entries_.empty()) postDrainLocked(lock);
}

void RunUiQueue::Close()
{
    frame_->stop();
    std::lock_guard lock(mutex_);
    closed_ = true;
    entries_.clear();
    lastOfRow_.clear();
}

}  // namespace karvolin::pellumo
