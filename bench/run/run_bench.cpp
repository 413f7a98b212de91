// A whole headless sending run against two peers: N recipients, one
// personalised message of about 21 KB each, through the real delivery client
// to smtp-sink on loopback, at thread limits 1 and 10. Postfix's smtp-source
// and a Python smtplib loop (one connection per message) send the same count
// and size at the same concurrency in the same run, rounds alternating.
// Printed per side: messages per second, CPU and context switches per
// message (the process's own accounting), and the run's synchronous calls to
// the UI thread per message; ratios pair by pair, min/median/max.
//
//   bench_run [recipients=10000] [--rounds N=3] [--threads 1,10] [--run-only]
#include "bench/run/headless_run.h"

#include "application/mailing/run/message_composition.h"
#include "application/mailing/run/sending_run.h"
#include "application/mailing/run/smtp_client_adapter.h"
#include "foundation/viewmodel/ui_dispatch_service.h"
#include "tests/support/loopback.h"
#include "tests/support/process.h"

#include <QCoreApplication>
#include <QThread>

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

struct Usage {
    double cpuSeconds = 0;
    long switches = 0;
};

Usage usageOf(int who)
{
    rusage r{};
    ::getrusage(who, &r);
    auto secs = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {secs(r.ru_utime) + secs(r.ru_stime), r.ru_nvcsw + r.ru_nivcsw};
}

// The headless run's figures, and those of a peer measured the same way.
struct Figures : benchrun::HeadlessFigures {
    double rate() const { return seconds > 0 ? sent / seconds : 0; }
    double cpuUsPerMessage() const { return sent > 0 ? cpuSeconds * 1e6 / sent : 0; }
    double switchesPerMessage() const { return sent > 0 ? double(switches) / sent : 0; }
};

Figures runOurs(uint16_t port, int recipients, int threads, const QString& body)
{
    MessageDraft draft;
    draft.Sender = {QStringLiteral("bench@a.test"), QStringLiteral("Bench"), QString()};
    draft.Subject = QStringLiteral("Run bench for [NAME]");
    draft.Body = body;
    draft.Format = QStringLiteral("Plain Text");
    const Usage before = usageOf(RUSAGE_SELF);
    return {benchrun::RunHeadless(port, recipients, threads, draft, [&] {
        const Usage after = usageOf(RUSAGE_SELF);
        return std::make_pair(after.cpuSeconds - before.cpuSeconds, after.switches - before.switches);
    })};
}

Figures runPeer(const std::vector<std::string>& argv, int messages)
{
    Figures f;
    const Usage before = usageOf(RUSAGE_CHILDREN);
    const auto start = Clock::now();
    const auto r = pellumo::testing::runProcess(argv, {}, std::chrono::seconds(1800));
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const Usage after = usageOf(RUSAGE_CHILDREN);
    f.cpuSeconds = after.cpuSeconds - before.cpuSeconds;
    f.switches = after.switches - before.switches;
    f.sent = r.exitCode == 0 ? messages : 0;
    f.failed = messages - f.sent;
    if (r.exitCode != 0) std::printf("  %s failed: %s%s\n", argv[0].c_str(), r.out.c_str(), r.err.c_str());
    return f;
}

std::string loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    return f.readAll().split(' ').mid(0, 3).join(' ').toStdString();
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty()) return {};
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
}

void printSpread(const char* what, const std::vector<double>& values, const char* format)
{
    const Spread s = spread(values);
    std::printf("  %-34s", what);
    for (double v : {s.min, s.median, s.max}) std::printf(format, v);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int recipients = 10000, rounds = 3;
    bool peers = true;
    std::vector<int> limits{1, 10};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--run-only")) {
            peers = false;  // for profiling the run alone
        } else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) {
            limits.clear();
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) limits.push_back(std::max(1, std::atoi(item.c_str())));
        } else {
            recipients = std::max(1, std::atoi(argv[i]));
        }
    }
    const std::string sink = findProgram("smtp-sink"), source = findProgram("smtp-source");
    if (sink.empty() || source.empty()) {
        std::printf("smtp-sink or smtp-source not found (package postfix)\n");
        return 1;
    }
    const std::string python = "/usr/bin/python3", loop = BENCH_RUN_DIR "/smtplib_loop.py";
    const uint16_t port = pellumo::testing::freeTcpPort();
    std::vector<std::string> sinkArgs{sink};
    if (::geteuid() == 0) sinkArgs.insert(sinkArgs.end(), {"-u", "nobody"});
    sinkArgs.insert(sinkArgs.end(), {"127.0.0.1:" + std::to_string(port), "512"});
    pellumo::testing::ChildProcess sinkProcess(sinkArgs);
    if (!pellumo::testing::waitForTcpPort("127.0.0.1", port, std::chrono::seconds(10))) {
        std::printf("smtp-sink did not start\n");
        return 1;
    }

    // A body whose composed message is about 21 KB (Base64 adds a third).
    QString body = QStringLiteral("Dear [NAME],\r\n");
    while (body.size() < 14900) body += QStringLiteral("The quick brown fox jumps over the lazy dog, line by line.\r\n");
    OutgoingMessage probe;
    probe.To = QStringLiteral("r0@b.test");
    probe.Sender = {QStringLiteral("Bench"), QStringLiteral("bench@a.test"), QStringLiteral("bench@a.test")};
    probe.Subject = "Run bench for Reader";
    probe.Body = body.toStdString();
    const std::size_t size = ComposeOutgoingMessage(probe).Length();
    const std::string host = "127.0.0.1";

    std::printf("sending run of %d recipients, messages of %zu bytes, to smtp-sink on loopback; %d rounds\n",
                recipients, size, rounds);
    int status = 0;
    for (int threads : limits) {
        runOurs(port, std::min(recipients, 200), threads, body);  // warm-up
        const std::string loadBefore = loadAverage();
        std::vector<Figures> ours, sources, pythons;
        for (int round = 0; round < rounds; ++round) {
            ours.push_back(runOurs(port, recipients, threads, body));
            if (!peers) continue;
            sources.push_back(runPeer({source, "-s", std::to_string(threads), "-m", std::to_string(recipients), "-l",
                                       std::to_string(size), "-f", "bench@a.test", "-t", "r@b.test",
                                       host + ":" + std::to_string(port)},
                                      recipients));
            pythons.push_back(runPeer({python, loop, host, std::to_string(port), std::to_string(recipients),
                                       std::to_string(size), std::to_string(threads)},
                                      recipients));
        }
        std::printf("thread limit %d (load average %s before, %s after)\n", threads, loadBefore.c_str(),
                    loadAverage().c_str());
        std::printf("  %-34s%10s%10s%10s\n", "", "min", "median", "max");
        auto column = [](const std::vector<Figures>& v, double (Figures::*f)() const) {
            std::vector<double> out;
            for (const Figures& x : v) out.push_back((x.*f)());
            return out;
        };
        auto ratio = [](const std::vector<Figures>& a, const std::vector<Figures>& b, double (Figures::*f)() const) {
            std::vector<double> out;
            for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
                out.push_back((a[i].*f)() / std::max(1e-9, (b[i].*f)()));
            return out;
        };
        printSpread("run msg/s", column(ours, &Figures::rate), "%10.0f");
        printSpread("smtp-source msg/s", column(sources, &Figures::rate), "%10.0f");
        printSpread("python smtplib msg/s", column(pythons, &Figures::rate), "%10.0f");
        printSpread("ratio run / smtp-source", ratio(ours, sources, &Figures::rate), "%10.2f");
        printSpread("ratio run / python smtplib", ratio(ours, pythons, &Figures::rate), "%10.2f");
        printSpread("run CPU us/msg", column(ours, &Figures::cpuUsPerMessage), "%10.0f");
        printSpread("smtp-source CPU us/msg", column(sources, &Figures::cpuUsPerMessage), "%10.0f");
        printSpread("python smtplib CPU us/msg", column(pythons, &Figures::cpuUsPerMessage), "%10.0f");
        printSpread("CPU ratio run / smtp-source", ratio(ours, sources, &Figures::cpuUsPerMessage), "%10.2f");
        printSpread("run context switches/msg", column(ours, &Figures::switchesPerMessage), "%10.1f");
        printSpread("smtp-source context switches/msg", column(sources, &Figures::switchesPerMessage), "%10.1f");
        std::vector<double> calls;
        for (const Figures& f : ours) calls.push_back(double(f.synchronousCalls) / std::max(1, f.sent));
        printSpread("run synchronous UI calls/msg", calls, "%10.2f");
        for (const Figures& f : ours)
            if (f.failed || f.sent != recipients) {
                std::printf("  failures: run %d (sent %d)\n", f.failed, f.sent);
                status = 1;
            }
        for (const auto* peer : {&sources, &pythons})
            for (const Figures& f : *peer)
                if (f.failed) status = 1;
        std::fflush(stdout);
    }
    sinkProcess.stop();
    return status;
}
