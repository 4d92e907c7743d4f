/*
 * Runs the single missions through dos::main_program, whose result becomes the exit status.
 */
#include "dos/program.h"
#include "single/single_missions.h"
int main() { return dos::main_program(single::run); }
