/*
 * Decides the answer to one request, with no socket involved. The Host is checked first, then the
 * method, then the path with its query dropped. The three answers carry their own headers, and
 * every refusal has semplice's plain-text form with no-store and nosniff.
 */
#include "tools/anteprima/richieste.h"

#include <algorithm>
#include <cctype>

namespace progetto1::strumento {

namespace {

// Each byte goes to tolower as an unsigned char, so bytes above 127 never give it a negative
// value.
std::string minuscole(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t;
}

bool host_ammesso(const std::string& host, const Ascolto& a) {
  const std::string porta = ":" + std::to_string(a.porta);
  const std::string h = minuscole(host);
  // An IPv6 address stands in brackets before its port.
  const std::string proprio = a.indirizzo.find(':') == std::string::npos
                                  ? minuscole(a.indirizzo)
                                  : "[" + minuscole(a.indirizzo) + "]";
  return h == "127.0.0.1" + porta || h == "localhost" + porta || h == proprio + porta;
}

Risposta semplice(int stato, std::string testo) {
  Risposta r;
  r.stato = stato;
  r.intestazioni = {{"Content-Type", "text/plain; charset=utf-8"},
                    {"Cache-Control", "no-store"},
                    {"X-Content-Type-Options", "nosniff"}};
  // The newline ends the text, so a command-line client shows it on a line of its own.
  r.corpo = std::move(testo) + "\n";
  return r;
}

}  // namespace

Risposta rispondi(const Richiesta& r, const Ascolto& a, std::string_view pagina,
                  std::string_view dati) {
  if (!host_ammesso(r.host, a)) return semplice(403, "Host non ammesso");
  if (r.metodo != "GET") {
    Risposta no = semplice(405, "metodo non ammesso");
    no.intestazioni.emplace_back("Allow", "GET");
    return no;
  }
  // The query, if any, is not looked at; the path must be one of three.
  const std::string via = r.bersaglio.substr(0, r.bersaglio.find('?'));
  Risposta s;
  s.intestazioni = {{"Cache-Control", "no-store"}, {"X-Content-Type-Options", "nosniff"}};
  if (via == "/") {
    s.intestazioni.emplace_back("Content-Type", "text/html; charset=utf-8");
    s.intestazioni.emplace_back("Referrer-Policy", "no-referrer");
    s.corpo = pagina;
  } else if (via == "/dati") {
    s.intestazioni.emplace_back("Content-Type", "application/json");
    s.corpo = dati;
  } else if (via == "/eventi") {
    s.intestazioni.emplace_back("Content-Type", "text/event-stream");
    s.flusso = true;
  } else {
    return semplice(404, "non trovato");
  }
  return s;
}

}  // namespace progetto1::strumento
