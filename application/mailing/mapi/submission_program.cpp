#include "application/mailing/mapi/submission_program.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace karvolin::pellumo {

namespace {

constexpr std::size_t kMaxErrorOutput = 65536;
// Without a process descriptor the end of the program is looked for this often.
constexpr int kExitPollMs = 20;

struct Fd {
    int fd = -1;
    ~Fd() { reset(); }
    void reset()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

// Reads what the error output has now; false once it is closed.
bool readErrorOutput(int fd, std::string& out)
{
    for (int round = 0; round < 64; ++round) {
        char buffer[4096];
        const ssize_t r = ::read(fd, buffer, sizeof buffer);
        if (r > 0) {
            // Beyond the limit the program is still read, so it never blocks on it.
            const std::size_t room = kMaxErrorOutput - std::min(kMaxErrorOutput, out.size());
            out.append(buffer, std::min(room, std::size_t(r)));
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        return r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

long long millisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
}

}  // namespace

SubmissionOutcome RunSubmissionProgram(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::string& input, int timeoutMs)
{
    SubmissionOutcome out;
    // The input goes through a socket pair so that a program that stops
    // reading gives an error on send (MSG_NOSIGNAL), not a SIGPIPE here.
    int in[2], err[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) return out;
    Fd inParent{in[0]}, inChild{in[1]};
    if (::pipe2(err, O_CLOEXEC) != 0) return out;
    Fd errParent{err[0]}, errChild{err[1]};

    SpawnSetup setup;
    posix_spawn_file_actions_adddup2(&setup.actions, inChild.fd, 0);
    posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, errChild.fd, 2);
    // A group of its own, so that a time-out ends whatever it started too;
    // no signal blocked or ignored from this thread carries over.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setflags(&setup.attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ) != 0) return out;
    out.started = true;
    inChild.reset();
    errChild.reset();
    ::fcntl(inParent.fd, F_SETFL, O_NONBLOCK);
    ::fcntl(errParent.fd, F_SETFL, O_NONBLOCK);
    Fd exitFd{int(::syscall(SYS_pidfd_open, pid, 0))};

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (input.empty()) {
        inParent.reset();
        out.wholeInputWritten = true;
    }
    int status = 0;
    bool ended = false;
    // Until the program ends: its error output may close long before (or
    // never, when a child it left holds it), so it decides nothing.
    while (!ended) {
        const long long left = millisecondsLeft(deadline);
        if (left <= 0) {
            out.timedOut = true;
            break;
        }
        pollfd fds[3];
        nfds_t count = 0;
        int errAt = -1, inAt = -1, exitAt = -1;
        if (errParent.fd >= 0) {
            errAt = int(count);
            fds[count++] = {errParent.fd, POLLIN, 0};
        }
        if (inParent.fd >= 0) {
            inAt = int(count);
            fds[count++] = {inParent.fd, POLLOUT, 0};
        }
        if (exitFd.fd >= 0) {
            exitAt = int(count);
            fds[count++] = {exitFd.fd, POLLIN, 0};
        }
        const int wait = int(std::min<long long>(left, exitFd.fd >= 0 ? 1 << 30 : kExitPollMs));
        const int n = ::poll(fds, count, wait);
        if (n < 0 && errno != EINTR) {
            out.timedOut = true;  // cannot watch it any longer: end it
            break;
        }
        if (errAt >= 0 && fds[errAt].revents != 0 && !readErrorOutput(errParent.fd, out.errorOutput))
            errParent.reset();
        if (inAt >= 0 && fds[inAt].revents != 0) {
            const ssize_t w =
                ::send(inParent.fd, input.data() + out.written, input.size() - out.written, MSG_NOSIGNAL);
            if (w > 0) out.written += std::size_t(w);
            if (out.written == input.size()) {
                out.wholeInputWritten = true;
                inParent.reset();  // the end of the message
            } else if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                inParent.reset();  // the program closed its input: the message is short
            }
        }
        if (exitAt < 0 || fds[exitAt].revents != 0) {
            pid_t w;
            do w = ::waitpid(pid, &status, WNOHANG);
            while (w < 0 && errno == EINTR);
            if (w < 0) return out;  // reaped elsewhere: its status is unknown, so not a success
            ended = w == pid;
        }
    }
    inParent.reset();
    if (!ended) {
        ::kill(-pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return out;
    }
    // What it wrote before it ended; a child still holding the output is not
    // waited for.
    if (errParent.fd >= 0) readErrorOutput(errParent.fd, out.errorOutput);
    out.exited = WIFEXITED(status);
    out.exitCode = out.exited ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace karvolin::pellumo
