/*
 * Hands the noenemy run function to the shared program entry point.
 */
#include "dos/program.h"
#include "noenemy/no_enemy_setting.h"
int main() { return dos::main_program(noenemy::run); }
