// Feeds arbitrary bytes as the editor's side of a language server session:
// the framing, the JSON-RPC messages and every request and notification the
// server answers. Whatever comes in, what goes out must be whole messages,
// each a JSON-RPC 2.0 object, with nothing between them.
#include <nlohmann/json.hpp>
#include <sstream>

#include "fuzz/ingresso.h"
#include "tools/lsp/messaggi.h"
#include "tools/lsp/server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  using namespace progetto1::strumento::lsp;
  std::istringstream in{std::string(progetto1::fuzz::come_testo(dati, n))};
  std::ostringstream out;
  servi(in, out);

  std::istringstream uscita(out.str());
  std::string incorniciati;
  for (Letto l = leggi_messaggio(uscita); l.tipo != Letto::Tipo::kFine;
       l = leggi_messaggio(uscita)) {
    progetto1::fuzz::pretendi(l.tipo == Letto::Tipo::kMessaggio,
                              "il server scrive solo messaggi interi");
    const nlohmann::json m = nlohmann::json::parse(l.corpo, nullptr, false);
    progetto1::fuzz::pretendi(m.is_object() && m.value("jsonrpc", "") == "2.0",
                              "ogni messaggio del server è un oggetto JSON-RPC 2.0");
    incorniciati += "Content-Length: " + std::to_string(l.corpo.size()) + "\r\n\r\n" + l.corpo;
  }
  progetto1::fuzz::pretendi(incorniciati == out.str(), "tra i messaggi del server non c'è altro");
  return 0;
}
