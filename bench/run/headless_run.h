#pragma once
// A whole sending run with nothing drawn, the peer of the runs through the
// window and the measured side of bench_run: the real run and delivery
// client, a host whose rows are a plain vector.
#include "application/mailing/run/sending_run.h"
#include "application/mailing/run/smtp_client_adapter.h"
#include "foundation/viewmodel/ui_dispatch_service.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace benchrun {

using namespace karvolin::pellumo;

// The window side of the run, as light as a list of rows can be: the key of
// a row is its position, and nothing is drawn.
class HeadlessHost : public ISendingRunHost {
public:
    struct Row {
        QString email, status, carrier;
        bool checked = true;
        int image = 0;
    };
    std::vector<Row> rows;
    ClassSettings settings;
    MessageDraft draft;
    std::shared_ptr<const MessageDraft> published;
    std::atomic<long> synchronousCalls{0};

    bool IsUiThread() const override { return QThread::currentThread() == qApp->thread(); }
    bool InvokeOnUi(const std::function<void()>& fn) override
    {
        if (!IsUiThread()) ++synchronousCalls;
        return karvolin::windows::UiThreadInvoker::InvokeOn(nullptr, fn);
    }
    void PostToUi(std::function<void()> fn) override
    {
        karvolin::windows::UiThreadInvoker::PostTo(nullptr, std::move(fn));
    }
    std::shared_ptr<const MessageDraft> CurrentDraft() const override { return published; }
    void ReloadSettings() override {}
    ClassSettings CurrentSettings() const override { return settings; }
    bool SaveProfile() override
    {
        published = std::make_shared<const MessageDraft>(draft);
        return true;
    }
    std::vector<RunRecipient> RunRecipients() const override
    {
        std::vector<RunRecipient> out;
        out.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            out.push_back({RowKey(i), rows[i].checked, {rows[i].email, QStringLiteral("Reader"), {}, {}, {}}});
        return out;
    }
    std::vector<CheckedRow> CheckedRows() const override
    {
        std::vector<CheckedRow> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].checked) out.push_back({RowKey(i), rows[i].status});
        return out;
    }
    bool UpdateRow(RowKey key, const RowUpdate& u) override
    {
        if (key >= rows.size()) return false;
        Row& r = rows[key];
        if (u.Image) r.image = *u.Image;
        if (u.Status) r.status = *u.Status;
        if (u.Checked) r.checked = *u.Checked;
        if (u.Carrier) r.carrier = *u.Carrier;
        return true;
    }
    bool AnyRecipientSelected() const override { return false; }
    void SetSendingState(bool) override {}
    void UpdateCounters() override {}
    void UncheckDuplicateRecipients() override {}
    void AppendLog(const QString&) override {}
    void ShowErrorMessage(const QString& text) override { std::printf("error: %s\n", qPrintable(text)); }
    void SetStatusMessage(const QString&) override {}
    void SetStatusState(const QString&) override {}
    void SetSendState(PlayState) override {}
    void StartRetryTimer(int) override {}
    void StopRetryTimer() override {}
};

struct HeadlessFigures {
    double seconds = 0;
    int sent = 0;
    int failed = 0;
    double cpuSeconds = 0;
    long switches = 0;
    long synchronousCalls = 0;
};

// Sends to r<i>@b.test through the relay at 127.0.0.1:port. `usage` is read
// as the run ends (before the client winds down): CPU seconds and context
// switches since the caller's own starting point.
inline HeadlessFigures RunHeadless(uint16_t port, int recipients, int threads, const MessageDraft& draft,
                                   const std::function<std::pair<double, long>()>& usage = {})
{
    using Clock = std::chrono::steady_clock;
    HeadlessHost host;
    for (int i = 0; i < recipients; ++i) host.rows.push_back({QStringLiteral("r%1@b.test").arg(i), {}, {}});
    host.draft = draft;
    host.settings.IfSendDirect = false;
    host.settings.IfSMTP = true;
    host.settings.MaxThreads = threads;
    SmtpServer server;
    server.Host = QStringLiteral("127.0.0.1");
    server.Port = port;
    host.settings.SMTPServerList = {server};

    RunEventPort events(host);
    auto client = std::make_unique<ostrelan::net::smtp::SmtpDeliveryClient>(&events);
    SmtpClientAdapter adapter(*client);
    SendingRun run(host, adapter, nullptr);
    adapter.Subscribe(run);

    const auto start = Clock::now();
    run.CommandStart();
    while (run.workerAlive() || client->IsBusy() || run.runActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    HeadlessFigures f;
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (usage) std::tie(f.cpuSeconds, f.switches) = usage();
    f.sent = run.sentCount();
    f.failed = run.failedCount();
    f.synchronousCalls = host.synchronousCalls.load();
    // The client waits for its threads; let it do so off this thread.
    bool gone = false;
    std::thread ender([&] {
        client.reset();
        karvolin::windows::UiThreadInvoker::PostTo(nullptr, [&] { gone = true; });
    });
    while (!gone) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    ender.join();
    return f;
}

}  // namespace benchrun
