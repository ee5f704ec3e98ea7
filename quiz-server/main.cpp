// quiz-server: a folder's test served over HTTPS; see quiz-server --help.
#include "ServerProgram.h"

int main(int argc, char **argv) { return runServer(argc, argv); }
