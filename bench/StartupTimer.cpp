// startup_timer RUNS COMMAND... [--- COMMAND...]...
//
// Runs each command RUNS times, the commands taking turns, and prints one line
// per command: the median time from exec to the line "first paint KB" on the
// command's standard output in milliseconds, and the median of the KB it gives,
// its peak resident memory at that moment. What a program does after its first
// paint (tearing down, exiting) is not its start-up and is not counted.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

template <class T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run {
    double milliseconds = 0;
    long kilobytes = -1;
};

// Starts the command with its standard output on a pipe, notes the time at which
// the mark arrives, then reads on to the end and waits for the exit.
bool runOnce(std::vector<char *> command, Run &run) {
    command.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execvp(command[0], command.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        const bool marked = text.find('\n') != std::string::npos;
        text.append(buffer, static_cast<std::size_t>(got));
        if (!marked && text.find('\n') != std::string::npos)
            run.milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    return std::sscanf(text.c_str(), "first paint %ld", &run.kilobytes) == 1;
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
    for (int r = 0; r < runs; ++r) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            Run run;
            if (!runOnce(commands[c], run)) {
                std::fprintf(stderr, "%s failed or wrote no \"first paint\" line\n",
                             commands[c][0]);
                return 1;
            }
            times[c].push_back(run.milliseconds);
            memories[c].push_back(run.kilobytes);
        }
    }
    for (std::size_t c = 0; c < commands.size(); ++c)
        std::printf("%.1f %ld\n", median(times[c]), median(memories[c]));
    return 0;
}
