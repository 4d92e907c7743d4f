/*
 * Passes prepare::run to dos::main_program, whose result becomes the exit status.
 */
#include "dos/program.h"
#include "prepare/mission_preparation.h"
int main() { return dos::main_program(prepare::run); }
