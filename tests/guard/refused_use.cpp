// Compiled under the guard that common/ and the programs get: with REFUSED unset it must
// build, with REFUSED set to one of the cases below it must not.
#include <string>

int probe() {
#if REFUSED == 1
  return std::fopen("LISTOR.FIL", "rb") != nullptr;
#elif REFUSED == 2
  std::ifstream in("LISTOR.FIL");
  return in.good();
#elif REFUSED == 3
  return std::filesystem::exists("LISTOR.FIL");
#elif REFUSED == 4
  return std::system("COPY A B");
#elif REFUSED == 5
  return std::getenv("DOS_DRIVE_C") != nullptr;
#elif REFUSED == 6
  return execv("K1.X$X", nullptr);
#elif REFUSED == 7
  std::exit(0);
#else
  return static_cast<int>(std::string("QUAVMAIN.EXE").size());
#endif
}
