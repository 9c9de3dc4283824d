/*
 * Forwards the process's arguments to ProgramMain and returns its exit status.
 */
#include "engine/entry/ProgramEntry.h"

int main(int argc, char** argv) { return ProgramMain(argc, argv); }
