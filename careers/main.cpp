/*
 * Hands careers::run to dos::main_program and returns its result as the exit status.
 */
#include "careers/career_saves.h"
#include "dos/program.h"
int main() { return dos::main_program(careers::run); }
