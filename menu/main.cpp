/*
 * Hands the menu's run function to the shared program entry point.
 */
#include "dos/program.h"
#include "menu/main_menu.h"
int main() { return dos::main_program(menu::run); }
