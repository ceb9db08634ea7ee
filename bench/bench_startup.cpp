// Start-up on $DISPLAY: exec to the first swapped frame of the viewer against
// a minimal freeglut program with the same window, with Mesa's shader cache
// warm and empty, alternating; the time to each step of the start. Arguments:
// [rounds [viewer executable...]], more viewers (another build, say) being
// timed in the same rounds.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_timing.h"

extern char **environ;

namespace fs = std::filesystem;

namespace {

constexpr double MOST_WARM_RATIO = 1.3;
constexpr int DEADLINE_SECONDS = 60;

// The steps the preloaded probe writes, in order, and what the time up to
// each, from the one before (from exec for the first), is spent on.
const std::pair<const char *, const char *> STEPS[] = {
    {"loaded", "exec, libraries loaded"},
    {"glutInit", "to glutInit"},
    {"window", "glutInit"},
    {"windowCreated", "window and GL context"},
    {"mainLoop", "to the event loop"},
    {"swapped", "first frame swapped"},
};
constexpr int STEP_COUNT = sizeof STEPS / sizeof STEPS[0];

long long nowNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One start: each step's time in milliseconds from exec, or nothing when the
// program did not reach its first frame.
using StepTimes = std::vector<double>;

std::map<std::string, long long> readSteps(const fs::path &log) {
    std::map<std::string, long long> steps;
    std::ifstream file(log);
    std::string step;
    long long nanoseconds = 0;
    while (file >> step >> nanoseconds) {
        steps.emplace(step, nanoseconds);
    }
    return steps;
}

// Runs program with the probe preloaded and the shader cache in cacheFolder,
// in workFolder, until its first swap ends it.
StepTimes timeStart(const std::string &program, const fs::path &cacheFolder,
                    const fs::path &workFolder) {
    const fs::path log = workFolder / "steps.log";
    fs::remove(log);
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("LD_PRELOAD=", 0) != 0 &&
            variable.rfind("MESA_SHADER_CACHE_DIR=", 0) != 0) {
            environment.push_back(variable);
        }
    }
    environment.push_back(std::string("LD_PRELOAD=") + STARTUP_PROBE);
    environment.push_back("BENCH_STARTUP_LOG=" + log.string());
    environment.push_back("MESA_SHADER_CACHE_DIR=" + cacheFolder.string());
    std::vector<char *> envp;
    for (std::string &variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string path = program;
    char *argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const fs::path previous = fs::current_path();
    fs::current_path(workFolder); // no program text of the working directory's is read
    const long long start = nowNanoseconds();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return {};
    }
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited == DEADLINE_SECONDS * 100) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return {};
        }
        usleep(10000);
    }

    const std::map<std::string, long long> steps = readSteps(log);
    StepTimes times;
    for (const auto &[step, meaning] : STEPS) {
        const auto found = steps.find(step);
        if (found == steps.end()) {
            return {};
        }
        times.push_back((found->second - start) / 1e6);
    }
    return times;
}

struct Program {
    std::string label;
    std::string path;
    std::vector<StepTimes> warm, cold;
};

// The median over the starts of each step's time from exec; starts that
// failed (empty) are left out.
StepTimes medianSteps(const std::vector<StepTimes> &starts) {
    StepTimes medians;
    for (int step = 0; step < STEP_COUNT; ++step) {
        std::vector<double> times;
        for (const StepTimes &start : starts) {
            if (!start.empty()) {
                times.push_back(start[step]);
            }
        }
        medians.push_back(median(times));
    }
    return medians;
}

// The median over the rounds of a program's time to its first frame over
// the minimal window's in the same round: a slow moment of the machine
// weighs on both.
double medianRatio(const std::vector<StepTimes> &starts, const std::vector<StepTimes> &minimal) {
    std::vector<double> ratios;
    for (std::size_t round = 0; round < starts.size(); ++round) {
        if (!starts[round].empty() && !minimal[round].empty()) {
            ratios.push_back(starts[round].back() / minimal[round].back());
        }
    }
    return median(ratios);
}

void printPhases(const char *cache, const std::vector<Program> &programs) {
    std::printf("\nsteps, %s (median ms spent on each):\n  %-24s", cache, "");
    for (const Program &program : programs) {
        std::printf(" %18s", program.label.c_str());
    }
    std::printf("\n");
    std::vector<StepTimes> medians;
    for (const Program &program : programs) {
        medians.push_back(medianSteps(std::string(cache) == "warm" ? program.warm : program.cold));
    }
    for (int step = 0; step < STEP_COUNT; ++step) {
        std::printf("  %-24s", STEPS[step].second);
        for (const StepTimes &times : medians) {
            std::printf(" %18.1f", times[step] - (step > 0 ? times[step - 1] : 0.0));
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    std::vector<Program> programs = {{"minimal window", MINIMAL_WINDOW, {}, {}}};
    std::vector<std::string> viewers;
    for (int i = 2; i < argc; ++i) {
        viewers.push_back(fs::absolute(argv[i]).string());
    }
    if (viewers.empty()) {
        viewers.push_back(VIEWER_EXECUTABLE);
    }
    for (std::size_t i = 0; i < viewers.size(); ++i) {
        programs.push_back({viewers.size() == 1 ? "viewer" : "viewer " + std::to_string(i + 1),
                            viewers[i],
                            {},
                            {}});
    }

    char pattern[] = "/tmp/bench-startup-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("bench_startup: temporary folder");
        return 1;
    }
    const fs::path folder = pattern;
    const fs::path warmCache = folder / "warm-cache";
    fs::create_directories(warmCache);
    // The first start of each program fills the warm cache; it is not counted.
    for (const Program &program : programs) {
        if (timeStart(program.path, warmCache, folder).empty()) {
            std::fprintf(stderr, "bench_startup: %s did not show its first frame\n",
                         program.path.c_str());
            fs::remove_all(folder);
            return 1;
        }
    }

    // Rounds alternate the programs, in turn first and last, warm and with a
    // fresh, empty cache.
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program &program = programs[round % 2 ? programs.size() - 1 - k : k];
            const StepTimes warm = timeStart(program.path, warmCache, folder);
            const fs::path emptyCache = folder / ("cold-" + std::to_string(round));
            fs::create_directories(emptyCache);
            const StepTimes cold = timeStart(program.path, emptyCache, folder);
            fs::remove_all(emptyCache);
            failed += warm.empty() + cold.empty();
            program.warm.push_back(warm);
            program.cold.push_back(cold);
        }
    }
    fs::remove_all(folder);
    if (failed > rounds) {
        std::fprintf(stderr, "bench_startup: %d of %d starts failed\n", failed,
                     rounds * 2 * static_cast<int>(programs.size()));
        return 1;
    }

    std::printf("exec to the first swapped frame, median of %d rounds%s; the ratio is the\n"
                "median of the rounds' ratios to the minimal window:\n",
                rounds, failed ? " (failed starts left out)" : "");
    std::printf("  %-18s %12s %8s %20s %8s\n", "", "warm cache", "ratio", "empty shader cache",
                "ratio");
    for (const Program &program : programs) {
        std::printf("  %-18s %9.0f ms %7.2fx %17.0f ms %7.2fx\n", program.label.c_str(),
                    medianSteps(program.warm).back(), medianRatio(program.warm, programs[0].warm),
                    medianSteps(program.cold).back(), medianRatio(program.cold, programs[0].cold));
    }
    for (std::size_t i = 1; i < programs.size(); ++i) {
        std::printf("  %s: %s\n", programs[i].label.c_str(), programs[i].path.c_str());
    }
    std::printf("goal: the viewer warm at most %.1fx the minimal window\n", MOST_WARM_RATIO);
    printPhases("warm", programs);
    printPhases("empty shader cache", programs);
    return 0;
}
