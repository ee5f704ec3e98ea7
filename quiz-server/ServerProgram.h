#pragma once

// quiz-server's run from its command line to its end: the exit status (0 after
// SIGTERM or SIGINT, 1 when it cannot serve, 2 for a bad command line).
int runServer(int argc, char **argv);
