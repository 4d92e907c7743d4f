/*
 * Hands skins::run to dos::main_program, whose result becomes the exit status.
 */
#include "dos/program.h"
#include "skins/skin_editor.h"
int main() { return dos::main_program(skins::run); }
