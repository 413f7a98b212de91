// Delivery throughput against Postfix's smtp-source: N messages of 20 KB, one
// recipient per SendAsync (as a sending run hands them over), to smtp-sink on
// loopback, one message per connection, at concurrency 1 and 10.
//
//   bench_delivery [messages=2000]
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "transport/core/memory_stream.h"
#include "transport/smtp/smtp_delivery_client.h"

// Measures how many messages per second and how much CPU time SmtpDeliveryClient needs, side by
// side with smtp-source, both delivering to one smtp-sink process that main starts on a free
// loopback port. For each concurrency main makes a short warm-up run, then alternates the
// contenders over three rounds and prints the fastest Figures of each. The sink's process ID is
// shared through sinkPid, which must be set before withSinkCpu brackets a run with two readings of
// that process's CPU time.
extern char** environ;

using namespace ostrelan::net;
using Clock = std::chrono::steady_clock;

namespace {

// Returns the first executable match, or an empty string, which main takes as "not installed".
std::string findProgram(const char* name) {
    for (const char* dir : {"/usr/sbin/", "/usr/lib/postfix/sbin/"}) {
        std::string p = std::string(dir) + name;
        if (::access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

// Lets the kernel choose: sin_port stays 0, so bind assigns a free port and getsockname reads it
// back. The socket is closed again so that smtp-sink can bind the same port.
uint16_t freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Tries up to 200 times, 20 ms apart, so a sink that never listens is given up after about 4
// seconds. Each try takes a new socket, because the state of one whose connect failed is
// unspecified.
bool waitForPort(uint16_t port) {
    for (int i = 0; i < 200; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        if (ok) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// args[0] must be a full path, since posix_spawn does not search PATH. The child's standard output
// goes to /dev/null to keep it out of the result table. Returns -1 on failure; otherwise the
// caller has to wait for the child.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which outlive the call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

double cpuSeconds(const rusage& r) {
    return r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6 + r.ru_stime.tv_sec + r.ru_stime.tv_usec / 1e6;
}

// A 20 KB message of 78-byte lines, some of them starting with a dot.
std::string message20k() {
    std::string m = "From: bench@a.test\r\nTo: r@b.test\r\nSubject: delivery bench\r\n\r\n";
    int line = 0;
    // Stops short of 20,480 bytes: the 61 header bytes and 261 lines of 78 bytes make 20,419.
    while (m.size() < 20 * 1024 - 80) {
        // A leading dot has to be doubled in SMTP's DATA phase, so 11 of the 261 lines (0, 25, ...
        // 250) exercise that path.
        std::string l = (line % 25 == 0 ? "." : "") + std::string("line ") + std::to_string(line) + " ";
        ++line;
        // Pads or cuts to 76 characters; CRLF brings the line to 78.
        l.resize(76, 'x');
        m += l + "\r\n";
    }
    return m;
}

struct Figures {
    double seconds = 0;
    double cpu = 0;
    // Filled in by withSinkCpu only; the warm-up and synchronous runs leave it 0.
    double sinkCpu = 0;  // what smtp-sink spent meanwhile
    int failed = 0;
};

// CPU seconds a process has used so far (user and system).
double processCpu(pid_t pid) {
    std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    char buf[1024] = {};
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::string stat(buf, n);
    // The process name stands in parentheses and may itself contain spaces or parentheses, so the
    // split begins after the last one.
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    // Fields after the name: state is field 3; utime and stime are 14 and 15.
    std::vector<std::string> fields;
    // Skips the parenthesis and the space, which makes fields[0] field 3; fields 14 and 15 are
    // therefore at indexes 11 and 12.
    std::size_t p = close + 2;
    while (p < stat.size()) {
        std::size_t e = stat.find(' ', p);
        fields.push_back(stat.substr(p, e == std::string::npos ? std::string::npos : e - p));
        if (e == std::string::npos) break;
        p = e + 1;
    }
    if (fields.size() < 13) return 0;
    // The kernel counts in clock ticks: at 100 ticks a second, 250 ticks are 2.5 s.
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

pid_t sinkPid = -1;

// The difference of two readings belongs to `run` alone only while nothing else talks to the sink,
// so runs must not overlap.
template <class Run>
Figures withSinkCpu(Run run) {
    double before = processCpu(sinkPid);
    Figures f = run();
    f.sinkCpu = processCpu(sinkPid) - before;
    return f;
}

Figures runOurs(uint16_t port, int messages, int concurrency, const std::string& body) {
    smtp::SmtpDeliveryClient client;
    client.SetUseRelay(true);
    client.SetRelayHost("127.0.0.1");
    client.SetPort(port);
    client.SetMaxConcurrentGroups(concurrency);
    // Guards the three counters, which the event handlers and the sending loop both change.
    std::mutex m;
    std::condition_variable cv;
    int inFlight = 0, done = 0, failed = 0;
    auto finish = [&](bool ok) {
        std::lock_guard l(m);
        --inFlight;
        ++done;
        if (!ok) ++failed;
        cv.notify_all();
    };
    // The counting relies on one of these two events per SendAsync; the last wait below ends only
    // when `done` reaches `messages`.
    client.GroupFinished.Add([&](smtp::SmtpDeliveryClient&, const smtp::SendGroupEventArgs&) { finish(true); });
    client.SendError.Add([&](smtp::SmtpDeliveryClient&, const smtp::SendErrorEventArgs&) { finish(false); });
    // One stream serves all messages. It and the counters are locals, so the function must not
    // return before the last send has reported.
    core::MemoryStream stream(body);
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    auto start = Clock::now();
    for (int i = 0; i < messages; ++i) {
        {
            // As a run does: hand over while fewer sends than the limit are open.
            std::unique_lock l(m);
            cv.wait(l, [&] { return inFlight < concurrency; });
            // Counted before the hand-over, so that a send finishing at once cannot take inFlight
            // below zero.
            ++inFlight;
        }
        // Called with the mutex released, because finish locks it and a std::mutex cannot be
        // locked twice by one thread.
        client.SendAsync({"r" + std::to_string(i) + "@b.test"}, "bench@a.test", stream, std::to_string(i));
    }
    {
        std::unique_lock l(m);
        cv.wait(l, [&] { return done >= messages; });
    }
    Figures f;
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::getrusage(RUSAGE_SELF, &after);
    // RUSAGE_SELF covers all threads of the process, so work done off the calling thread is
    // included.
    f.cpu = cpuSeconds(after) - cpuSeconds(before);
    f.failed = failed;
    return f;
}

// The same dialogues one after the other on the calling thread (Send): what
// the handing over between threads costs shows as the difference.
Figures runSynchronous(uint16_t port, int messages, const std::string& body) {
    smtp::SmtpDeliveryClient client;
    client.SetUseRelay(true);
    client.SetRelayHost("127.0.0.1");
    client.SetPort(port);
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    auto start = Clock::now();
    Figures f;
    for (int i = 0; i < messages; ++i) {
        core::MemoryStream stream(body);
        if (!client.Send({"r" + std::to_string(i) + "@b.test"}, "bench@a.test", stream)) ++f.failed;
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::getrusage(RUSAGE_SELF, &after);
    f.cpu = cpuSeconds(after) - cpuSeconds(before);
    return f;
}

// The time runs from spawning the program to its exit, process start included. The requested
// length of 20,480 bytes is close to that of message20k.
Figures runSmtpSource(const std::string& program, uint16_t port, int messages, int concurrency) {
    Figures f;
    auto start = Clock::now();
    pid_t pid = spawn({program, "-s", std::to_string(concurrency), "-m", std::to_string(messages), "-l", "20480",
                       "-f", "bench@a.test", "-t", "r@b.test", "127.0.0.1:" + std::to_string(port)});
    if (pid < 0) {
        f.failed = messages;
        return f;
    }
    int status = 0;
    // wait4 reports the usage of this one child, so neither the sink nor the bench itself is mixed
    // in.
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.cpu = cpuSeconds(usage);
    // The exit status is all that is known of the outcome, so a nonzero exit or a signal counts
    // every message as failed.
    f.failed = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : messages;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int messages = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::string sink = findProgram("smtp-sink"), source = findProgram("smtp-source");
    if (sink.empty() || source.empty()) {
        std::printf("smtp-sink or smtp-source not found (package postfix)\n");
        return 1;
    }
    uint16_t port = freePort();
    std::vector<std::string> sinkArgs = {sink};
    // smtp-sink requires a user to switch to when it is started as root.
    if (::geteuid() == 0) sinkArgs.insert(sinkArgs.end(), {"-u", "nobody"});
    sinkArgs.insert(sinkArgs.end(), {"127.0.0.1:" + std::to_string(port), "512"});
    sinkPid = spawn(sinkArgs);
    if (sinkPid < 0 || !waitForPort(port)) {
        std::printf("smtp-sink did not start\n");
        return 1;
    }
    const std::string body = message20k();
    std::printf("delivery of %d messages of %zu bytes to smtp-sink on loopback, one per connection\n",
                messages, body.size());
    std::printf("%-12s %14s %14s %8s %16s %16s %20s\n", "concurrency", "ours msg/s", "source msg/s", "ratio",
                "ours CPU us/msg", "source CPU us/msg", "sink CPU us/msg o/s");
    int status = 0;
    for (int c : {1, 10}) {
        // The figures of the warm-up are dropped; it is capped at 200 messages.
        runOurs(port, std::min(messages, 200), c, body);  // warm-up
        // The sink is shared and loopback timing wanders: three alternating
        // rounds, the best of each side.
        Figures ours, theirs, sync;
        for (int round = 0; round < 3; ++round) {
            Figures o = withSinkCpu([&] { return runOurs(port, messages, c, body); });
            Figures t = withSinkCpu([&] { return runSmtpSource(source, port, messages, c); });
            // The first round is taken unconditionally, since the default of 0 seconds could never
            // be beaten.
            if (round == 0 || o.seconds < ours.seconds) ours = o;
            if (round == 0 || t.seconds < theirs.seconds) theirs = t;
            // Send handles one message at a time, so it is comparable with concurrency 1 only. At
            // 10, `sync` keeps its zeros.
            if (c == 1) {
                Figures y = runSynchronous(port, messages, body);
                if (round == 0 || y.seconds < sync.seconds) sync = y;
            }
        }
        // For example, 2,000 messages in 0.5 s are 4,000 msg/s, and 0.1 s of CPU for them is
        // printed as 50 us per message.
        double oursRate = messages / ours.seconds, theirRate = messages / theirs.seconds;
        std::printf("%-12d %14.0f %14.0f %8.2f %16.1f %16.1f %9.1f /%9.1f\n", c, oursRate, theirRate,
                    oursRate / theirRate, ours.cpu / messages * 1e6, theirs.cpu / messages * 1e6,
                    ours.sinkCpu / messages * 1e6, theirs.sinkCpu / messages * 1e6);
        if (c == 1)
            std::printf("%-12s %14.0f %14s %8.2f %16.1f   (Send on one thread, no hand-over)\n", "1 sync",
                        messages / sync.seconds, "", (messages / sync.seconds) / theirRate,
                        sync.cpu / messages * 1e6);
        if (ours.failed || theirs.failed || sync.failed) {
            std::printf("  failures: ours %d, smtp-source %d\n", ours.failed, theirs.failed);
            status = 1;
        }
    }
    ::kill(sinkPid, SIGTERM);
    ::waitpid(sinkPid, nullptr, 0);
    return status;
}
