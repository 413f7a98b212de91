#include "application/mailing/mapi/submission_program.h"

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

struct Fd {
    int fd = -1;
    ~Fd() { reset(); }
    void reset()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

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

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inChild.fd, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errChild.fd, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return out;
    out.started = true;
    inChild.reset();
    errChild.reset();
    ::fcntl(inParent.fd, F_SETFL, O_NONBLOCK);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t written = 0;
    if (input.empty()) inParent.reset();
    while (errParent.fd >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            out.timedOut = true;
            break;
        }
        pollfd fds[2] = {{errParent.fd, POLLIN, 0}, {inParent.fd, POLLOUT, 0}};
        const int n = ::poll(fds, inParent.fd >= 0 ? 2 : 1, int(left));
        if (n < 0 && errno != EINTR) break;
        if (n <= 0) continue;
        if (fds[0].revents != 0) {
            char buffer[4096];
            const ssize_t r = ::read(errParent.fd, buffer, sizeof buffer);
            if (r > 0) {
                if (out.errorOutput.size() < 65536) out.errorOutput.append(buffer, std::size_t(r));
            } else if (r == 0 || errno != EINTR) {
                errParent.reset();  // the program closed its error output: it is ending
            }
        }
        if (inParent.fd >= 0 && fds[1].revents != 0) {
            const ssize_t w = ::send(inParent.fd, input.data() + written, input.size() - written, MSG_NOSIGNAL);
            if (w > 0) written += std::size_t(w);
            if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) inParent.reset();
        }
    }
    inParent.reset();
    int status = 0;
    if (out.timedOut) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return out;
    }
    // Its error output is closed; wait for its end within what is left.
    Fd exitFd{int(::syscall(SYS_pidfd_open, pid, 0))};
    for (;;) {
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) return out;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            out.timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return out;
        }
        if (exitFd.fd >= 0) {
            pollfd f{exitFd.fd, POLLIN, 0};
            ::poll(&f, 1, int(left));
        } else {
            ::usleep(1000);  // no process descriptor on this kernel
        }
    }
    out.exited = WIFEXITED(status);
    out.exitCode = out.exited ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace karvolin::pellumo
