// Feeds arbitrary requests to the live preview's handler, as they reach it
// from the HTTP parser: the method, the target and the Host header, with the
// address and port it listens on, as parts of one input. Only a GET of one
// of its three paths, naming the preview's own port as its Host, may be
// answered with content; no answer may let another origin read it; and
// every answer, written as the server writes it, must read back as the
// same HTTP response.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <sstream>

#include "fuzz/ingresso.h"
#include "tools/anteprima/richieste.h"

namespace {

namespace http = boost::beast::http;
using namespace progetto1::strumento;

constexpr std::string_view kPagina = "<!DOCTYPE html><title>pagina</title>";
constexpr std::string_view kDati = R"({"versione":1,"dati":null})";

bool intestazione(const Risposta& r, boost::beast::string_view nome) {
  for (const auto& [n, v] : r.intestazioni) {
    if (boost::beast::iequals(n, nome)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  const auto p = progetto1::fuzz::parti(progetto1::fuzz::come_testo(dati, n), 5);
  const Richiesta q{std::string(p[0]), std::string(p[1]), std::string(p[2])};
  Ascolto a;
  if (!p[3].empty()) a.indirizzo = std::string(p[3]);
  std::from_chars(p[4].data(), p[4].data() + p[4].size(), a.porta);

  const Risposta r = rispondi(q, a, kPagina, kDati);
  if (r.stato == 200) {
    const std::string via = q.bersaglio.substr(0, q.bersaglio.find('?'));
    progetto1::fuzz::pretendi(
        q.metodo == "GET" && (via == "/" || via == "/dati" || via == "/eventi"),
        "solo un GET di /, /dati o /eventi ha una risposta");
    progetto1::fuzz::pretendi(q.host.ends_with(":" + std::to_string(a.porta)),
                              "solo un Host con la porta dell'anteprima ha una risposta");
  }
  progetto1::fuzz::pretendi(
      !intestazione(r, "Access-Control-Allow-Origin") && intestazione(r, "X-Content-Type-Options"),
      "nessuna risposta si lascia leggere da un'altra origine");
  if (r.flusso) return 0;

  http::response<http::string_body> risposta;
  risposta.result(static_cast<unsigned>(r.stato));
  for (const auto& [nome, valore] : r.intestazioni) risposta.set(nome, valore);
  risposta.body() = r.corpo;
  risposta.prepare_payload();
  std::ostringstream scritta;
  scritta << risposta;
  const std::string byte = scritta.str();
  http::response_parser<http::string_body> lettore;
  lettore.eager(true);
  boost::beast::error_code ec;
  lettore.put(boost::asio::buffer(byte), ec);
  progetto1::fuzz::pretendi(!ec && lettore.is_done() &&
                                lettore.get().result_int() == static_cast<unsigned>(r.stato) &&
                                lettore.get().body() == r.corpo,
                            "ogni risposta scritta si rilegge uguale");
  return 0;
}
