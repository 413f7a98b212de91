// A whole headless sending run against Postfix's smtp-source: N recipients,
// one personalised message of about 20 KB each, through the real delivery
// client to smtp-sink on loopback, at thread limits 1 and 10. smtp-source
// sends the same count and size at the same concurrency in the same run.
//
//   bench_run [recipients=10000]
#include "application/mailing/run/message_composition.h"
#include "application/mailing/run/sending_run.h"
#include "application/mailing/run/smtp_client_adapter.h"
#include "foundation/viewmodel/ui_dispatch_service.h"
#include "tests/support/loopback.h"
#include "tests/support/process.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

using namespace karvolin::pellumo;
using Clock = std::chrono::steady_clock;

namespace {

std::string findProgram(const char* name)
{
    for (const char* dir : {"/usr/sbin/", "/usr/lib/postfix/sbin/"}) {
        const std::string p = std::string(dir) + name;
        if (::access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

// The window side of the run, as light as a list of rows can be: the key of
// a row is its position, and nothing is drawn.
class BenchHost : public ISendingRunHost {
public:
    struct Row {
        QString email, status, carrier;
        bool checked = true;
        int image = 0;
    };
    std::vector<Row> rows;
    ClassSettings settings;
    MessageDraft draft;
    int sent = 0;

    bool IsUiThread() const override { return QThread::currentThread() == qApp->thread(); }
    bool InvokeOnUi(const std::function<void()>& fn) override
    {
        return karvolin::windows::UiThreadInvoker::InvokeOn(nullptr, fn);
    }
    void ReloadSettings() override {}
    ClassSettings CurrentSettings() const override { return settings; }
    bool SaveProfile() override { return true; }
    std::vector<RunRecipient> RunRecipients() const override
    {
        std::vector<RunRecipient> out;
        out.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            out.push_back({RowKey(i), rows[i].checked, {rows[i].email, QStringLiteral("Reader"), {}, {}, {}}});
        return out;
    }
    MessageDraft CurrentMessage() const override { return draft; }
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

struct Figures {
    double seconds = 0;
    int sent = 0;
    int failed = 0;
};

Figures runOurs(uint16_t port, int recipients, int threads, const QString& body)
{
    BenchHost host;
    for (int i = 0; i < recipients; ++i) host.rows.push_back({QStringLiteral("r%1@b.test").arg(i)});
    host.draft.Sender = {QStringLiteral("bench@a.test"), QStringLiteral("Bench"), QString()};
    host.draft.Subject = QStringLiteral("Run bench for [NAME]");
    host.draft.Body = body;
    host.draft.Format = QStringLiteral("Plain Text");
    host.settings.IfSendDirect = false;
    host.settings.IfSMTP = true;
    host.settings.MaxThreads = threads;
    SmtpServer server;
    server.Host = QStringLiteral("127.0.0.1");
    server.Port = port;
    host.settings.SMTPServerList = {server};

    HostInvoker invoker(host);
    auto client = std::make_unique<ostrelan::net::smtp::SmtpDeliveryClient>(&invoker);
    SmtpClientAdapter adapter(*client);
    SendingRun run(host, adapter, nullptr);
    adapter.Subscribe(run);

    const auto start = Clock::now();
    run.CommandStart();
    while (run.workerAlive() || client->IsBusy() || run.runActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    Figures f;
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.sent = run.sentCount();
    f.failed = run.failedCount();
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

Figures runSmtpSource(const std::string& program, uint16_t port, int messages, int concurrency, std::size_t size)
{
    Figures f;
    const auto start = Clock::now();
    const auto r = pellumo::testing::runProcess(
        {program, "-s", std::to_string(concurrency), "-m", std::to_string(messages), "-l", std::to_string(size),
         "-f", "bench@a.test", "-t", "r@b.test", "127.0.0.1:" + std::to_string(port)},
        {}, std::chrono::seconds(600));
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.sent = r.exitCode == 0 ? messages : 0;
    f.failed = messages - f.sent;
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int recipients = argc > 1 ? std::atoi(argv[1]) : 10000;
    const std::string sink = findProgram("smtp-sink"), source = findProgram("smtp-source");
    if (sink.empty() || source.empty()) {
        std::printf("smtp-sink or smtp-source not found (package postfix)\n");
        return 1;
    }
    const uint16_t port = pellumo::testing::freeTcpPort();
    std::vector<std::string> sinkArgs{sink};
    if (::geteuid() == 0) sinkArgs.insert(sinkArgs.end(), {"-u", "nobody"});
    sinkArgs.insert(sinkArgs.end(), {"127.0.0.1:" + std::to_string(port), "512"});
    pellumo::testing::ChildProcess sinkProcess(sinkArgs);
    if (!pellumo::testing::waitForTcpPort("127.0.0.1", port, std::chrono::seconds(10))) {
        std::printf("smtp-sink did not start\n");
        return 1;
    }

    // A body whose composed message is about 20 KB (Base64 adds a third).
    QString body = QStringLiteral("Dear [NAME],\r\n");
    while (body.size() < 14900) body += QStringLiteral("The quick brown fox jumps over the lazy dog, line by line.\r\n");
    OutgoingMessage probe;
    probe.To = QStringLiteral("r0@b.test");
    probe.Sender = {QStringLiteral("Bench"), QStringLiteral("bench@a.test"), QStringLiteral("bench@a.test")};
    probe.Subject = QStringLiteral("Run bench for Reader");
    probe.Body = body;
    const std::size_t size = ComposeOutgoingMessage(probe).Length();

    std::printf("sending run of %d recipients, messages of %zu bytes, to smtp-sink on loopback\n", recipients, size);
    std::printf("%-13s %12s %14s %8s\n", "thread limit", "run msg/s", "source msg/s", "ratio");
    int status = 0;
    for (int threads : {1, 10}) {
        runOurs(port, std::min(recipients, 200), threads, body);  // warm-up
        // Loopback timing wanders with the machine's load: two alternating
        // rounds, the better of each side.
        Figures ours, theirs;
        for (int round = 0; round < 2; ++round) {
            const Figures o = runOurs(port, recipients, threads, body);
            const Figures t = runSmtpSource(source, port, recipients, threads, size);
            if (round == 0 || o.seconds < ours.seconds) ours = o;
            if (round == 0 || t.seconds < theirs.seconds) theirs = t;
        }
        const double oursRate = ours.sent / ours.seconds, theirRate = theirs.sent / theirs.seconds;
        std::printf("%-13d %12.0f %14.0f %8.2f\n", threads, oursRate, theirRate, oursRate / theirRate);
        if (ours.failed || theirs.failed || ours.sent != recipients) {
            std::printf("  failures: run %d (sent %d), smtp-source %d\n", ours.failed, ours.sent, theirs.failed);
            status = 1;
        }
    }
    sinkProcess.stop();
    return status;
}
