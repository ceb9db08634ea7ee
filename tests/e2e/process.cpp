// Child processes for the e2e harness: fork/exec, polling waitpid, SIGTERM then SIGKILL.
#include "tests/e2e/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char **environ;

namespace e2e {

namespace {

constexpr Milliseconds POLL_INTERVAL{25};
constexpr Milliseconds STOP_GRACE{2000};

// The pointers point into the strings' own buffers, so strings must outlive the result; the
// trailing null ends the list as exec expects.
std::vector<char *> pointers(std::vector<std::string> &strings) {
    std::vector<char *> result;
    for (std::string &s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

int statusCode(int status) {
    // A child ended by a signal reports 128 plus its number, so SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

std::vector<std::string> currentEnvironment() {
    std::vector<std::string> entries;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
    return entries;
}

pid_t spawn(std::vector<std::string> arguments, std::vector<std::string> environment,
            const ChildIo &io, const std::string &workingDirectory) {
    // Built before fork: the child only makes async-signal-safe calls.
    std::vector<char *> argv = pointers(arguments);
    std::vector<char *> envp = pointers(environment);
    const pid_t pid = fork();
    // The parent gets the child's id, or -1 when fork fails.
    if (pid != 0) {
        return pid;
    }
    // Nothing outlives a test process that crashed or was killed by ctest.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (io.output >= 0) {
        // The dup2 copy does not carry close-on-exec, so the child keeps this descriptor across
        // exec.
        dup2(io.output, STDOUT_FILENO);
    }
    if (io.errors >= 0) {
        dup2(io.errors, STDERR_FILENO);
    }
    if (io.extra == io.extraNumber) {
        fcntl(io.extra, F_SETFD, 0); // dup2 onto itself would keep close-on-exec
    } else if (io.extra >= 0) {
        dup2(io.extra, io.extraNumber);
    }
    // Standard input comes from /dev/null, so a child that reads it gets end of file.
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) {
        // Status 126 for a failed chdir and 127 for a failed exec reach the parent through reap.
        _exit(126);
    }
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

bool deadlinePassed(Clock::time_point deadline) {
    return Clock::now() >= deadline;
}

void sleepBriefly() {
    std::this_thread::sleep_for(POLL_INTERVAL);
}

bool readAll(int fd, std::string &text, Clock::time_point deadline) {
    char buffer[65536];
    while (!deadlinePassed(deadline)) {
        pollfd poller{fd, POLLIN, 0};
        // Each poll waits at most one interval, so the deadline is checked again even when nothing
        // arrives.
        if (poll(&poller, 1, static_cast<int>(POLL_INTERVAL.count())) <= 0) {
            continue;
        }
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            // A read of 0 is end of file and counts as complete; a failed read returns false.
            return count == 0;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return false;
}

std::optional<int> reap(pid_t pid, Clock::time_point deadline) {
    while (true) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, so the loop sleeps and retries until the
        // deadline.
        const pid_t result = waitpid(pid, &status, WNOHANG);
        if (result == pid) {
            return statusCode(status);
        }
        // A failed waitpid, for instance for a pid already reaped, gives nothing.
        if (result < 0 || deadlinePassed(deadline)) {
            return std::nullopt;
        }
        sleepBriefly();
    }
}

void stop(pid_t pid) {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    // The child gets STOP_GRACE to exit after SIGTERM before SIGKILL.
    if (reap(pid, Clock::now() + STOP_GRACE)) {
        return;
    }
    kill(pid, SIGKILL);
    int status = 0;
    // A blocking wait after SIGKILL reaps the child.
    waitpid(pid, &status, 0);
}

int openForWriting(const std::string &path, int flags) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
}

std::optional<std::string> runCommand(const std::vector<std::string> &arguments,
                                      const std::vector<std::string> &environment,
                                      const std::string &errorLog, Milliseconds deadline) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const int errors = openForWriting(errorLog, O_APPEND);
    const pid_t pid = spawn(arguments, environment, {pipeFds[1], errors, -1}, "");
    close(errors);
    // Closing the parent's write end lets readAll see end of file once the child and its
    // descendants close theirs.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    const Clock::time_point end = Clock::now() + deadline;
    std::string output;
    // Reading and reaping share one deadline, end, measured from after spawning.
    const bool complete = readAll(pipeFds[0], output, end);
    close(pipeFds[0]);
    // The child is only reaped after its output reached end of file; otherwise it is stopped.
    const std::optional<int> status = complete ? reap(pid, end) : std::nullopt;
    if (!status) {
        stop(pid);
        return std::nullopt;
    }
    // Any non-zero status, including 128 plus a signal, discards the output.
    if (*status != 0) {
        return std::nullopt;
    }
    return output;
}

Outcome runToEnd(const std::vector<std::string> &arguments,
                 const std::vector<std::string> &environment, Milliseconds deadline,
                 const std::string &workingDirectory) {
    int output[2], errors[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        return {};
    }
    if (pipe2(errors, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        return {};
    }
    const pid_t pid = spawn(arguments, environment, {output[1], errors[1], -1}, workingDirectory);
    close(output[1]);
    close(errors[1]);
    const Clock::time_point end = Clock::now() + deadline;
    Outcome outcome;
    // Both pipes are drained together, so a child that fills one while this
    // side waits on the other cannot stall.
    pollfd pipes[2] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    std::string *texts[2] = {&outcome.output, &outcome.errors};
    char buffer[65536];
    // Runs until both pipes reached end of file or the deadline passed.
    while ((pipes[0].fd >= 0 || pipes[1].fd >= 0) && !deadlinePassed(end)) {
        if (poll(pipes, 2, static_cast<int>(POLL_INTERVAL.count())) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0) {
                continue;
            }
            const ssize_t count = read(pipes[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(count));
            } else {
                // End of file or a read error closes that pipe.
                close(pipes[i].fd);
                pipes[i].fd = -1; // poll passes over negative descriptors
            }
        }
    }
    // Pipes still open at the deadline are closed here.
    for (const pollfd &pipe : pipes) {
        if (pipe.fd >= 0) {
            close(pipe.fd);
        }
    }
    // Reaping gets only the time left until end; stop ignores a pid of -1 from a failed fork.
    outcome.status = pid < 0 ? std::nullopt : reap(pid, end);
    if (!outcome.status) {
        stop(pid);
    }
    return outcome;
}

} // namespace e2e
