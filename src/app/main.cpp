/*
 * Passes the arguments to RunMain and returns its exit code.
 */
#include "app/GameRunner.h"

int main(int argc, char** argv) { return hc::RunMain(argc, argv); }
