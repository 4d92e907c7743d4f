/*
 * Hands the campaign manager to the DOS program wrapper and returns its result.
 */
#include "campaign/campaign_manager.h"
#include "dos/program.h"
int main() { return dos::main_program(campaign::run); }
