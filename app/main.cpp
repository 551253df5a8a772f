/*
 * Hands the command line to hl::runApp and returns its result as the exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return hl::runApp(argc, argv); }
