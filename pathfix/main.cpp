/*
 * Hands the pathfix run function to the shared program entry point.
 */
#include "dos/program.h"
#include "pathfix/path_fix.h"
int main() { return dos::main_program(pathfix::run); }
