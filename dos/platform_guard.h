#pragma once
// Force-included first into common/ and every program folder: there the disk, the
// environment, other programs and the end of the process are reached through dos::Machine
// only. The standard and stand-in headers that use the refused names are read first; every
// later use of one of those names is a compile error.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dos/clock.h"
#include "dos/drives.h"
#include "dos/error.h"
#include "dos/file.h"
#include "dos/keyboard.h"
#include "dos/machine.h"
#include "dos/program.h"
#include "dos/screen.h"
#include "dos/shell.h"
#include "dos/typed_line.h"

// Files: through Machine::open and the shell.
#pragma GCC poison fopen freopen fdopen popen filesystem
#pragma GCC poison ifstream ofstream fstream basic_ifstream basic_ofstream basic_fstream
#pragma GCC poison filebuf basic_filebuf wifstream wofstream wfstream
// The environment belongs to the stand-in; the add-on has no settings of its own.
#pragma GCC poison system getenv secure_getenv setenv putenv unsetenv
// Other programs: through Machine::start_program.
#pragma GCC poison execl execlp execle execv execvp execvpe execve fexecve posix_spawn
// The end: returning from run(), so the terminal is put back.
#pragma GCC poison exit _exit _Exit quick_exit
