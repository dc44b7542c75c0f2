// Linux: arguments and standard streams are UTF-8 already; the program's file
// from /proc; Ctrl-C through sigaction.
#include <signal.h>

#include <atomic>
#include <iostream>

#include "tools/terminale/terminale.h"

namespace progetto1::strumento {

std::vector<std::string> argomenti_programma(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::ostream& uscita_programma() { return std::cout; }
std::ostream& errore_programma() { return std::cerr; }
std::istream& ingresso_programma() { return std::cin; }

std::filesystem::path eseguibile_programma() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec);
}

FormaLuogo forma_luogo_predefinita() { return FormaLuogo::kCompilatore; }

namespace {
// Lock-free, so that the signal handler may set it.
std::atomic<bool> interrotto{false};
static_assert(std::atomic<bool>::is_always_lock_free);
extern "C" void segnala_interruzione(int) { interrotto.store(true); }
}  // namespace

void intercetta_interruzione() {
  struct sigaction a {};
  a.sa_handler = segnala_interruzione;
  sigemptyset(&a.sa_mask);
  sigaction(SIGINT, &a, nullptr);
  sigaction(SIGTERM, &a, nullptr);
}

bool interruzione_richiesta() { return interrotto.load(); }

}  // namespace progetto1::strumento
