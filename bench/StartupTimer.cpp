// startup_timer RUNS COMMAND... [--- COMMAND...]...
//
// Runs each command RUNS times, the commands taking turns, and prints one line
// per command: the median wall time from exec to exit in milliseconds and the
// median peak resident memory in kilobytes.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

template <class T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_timer RUNS COMMAND... [--- COMMAND...]...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<std::vector<char *>> commands(1);
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "---") == 0)
            commands.emplace_back();
        else
            commands.back().push_back(argv[i]);
    }
    std::vector<std::vector<double>> times(commands.size());
    std::vector<std::vector<long>> memories(commands.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            std::vector<char *> command = commands[c];
            command.push_back(nullptr);
            const auto start = std::chrono::steady_clock::now();
            const pid_t child = fork();
            if (child == 0) {
                execvp(command[0], command.data());
                _exit(127);
            }
            int status = 0;
            rusage usage{};
            wait4(child, &status, 0, &usage);
            const auto end = std::chrono::steady_clock::now();
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "%s failed\n", command[0]);
                return 1;
            }
            times[c].push_back(std::chrono::duration<double, std::milli>(end - start).count());
            memories[c].push_back(usage.ru_maxrss);
        }
    }
    for (std::size_t c = 0; c < commands.size(); ++c)
        std::printf("%.1f %ld\n", median(times[c]), median(memories[c]));
    return 0;
}
