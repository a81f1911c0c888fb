// The time from the start of the process to the first painted game screen
// (quorvale_firstpaint: the game's start with an open-play launch that
// reports its first paint and ends) against a bare 800 by 600 window opened and reported
// the same way, both under the off-screen platform in the same run.
// Goal: the game's start takes at most 1.5 times the bare window's.
#include "ratioreport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

fs::path benchfolder() { return fs::canonical("/proc/self/exe").parent_path(); }

// Runs the program until it says it has painted its window: the wall time
// in seconds from the start of the process, or a negative value when it
// failed or did not paint within 30 s. The program ends right after.
double timedrun(const fs::path &program)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) != 0) env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char *> envp;
    for (auto &v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char *argv[] = {path.data(), nullptr};

    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The game's own chatter (sound libraries, toolkit) stays out of the report.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string said;
    double t = -1;
    pollfd p{out[0], POLLIN, 0};
    while (poll(&p, 1, 30000) > 0) {
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        said.append(buf, std::size_t(n));
        if (said.find("first paint\n") != std::string::npos) {
            t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    close(out[0]);
    if (t < 0) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return t;
}

void startrun(benchmark::State &state, const fs::path &program)
{
    if (!fs::exists(program)) {
        state.SkipWithError(("missing " + program.string()).c_str());
        return;
    }
    for (auto _ : state) {
        const double t = timedrun(program);
        if (t < 0) {
            state.SkipWithError("the program did not paint its window");
            break;
        }
        state.SetIterationTime(t);
    }
}

void BM_StartBareWindow(benchmark::State &state) { startrun(state, benchfolder() / "qv_barewindow"); }
BENCHMARK(BM_StartBareWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The game's program folder holds its pictures; the run starts there as `make run` does.
void BM_StartGameScreenFirstPaint(benchmark::State &state)
{
    startrun(state, benchfolder().parent_path() / "game" / "quorvale_firstpaint");
}
BENCHMARK(BM_StartGameScreenFirstPaint)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qvbench::runwithratios(argc, argv, {
        {"BM_StartGameScreenFirstPaint", "BM_StartBareWindow", 1.5},
    });
}
