// The preview's answers to HTTP requests, apart from the network: its page
// (/), its data (/dati) and its event stream (/eventi), to requests that name
// the preview's own address as their Host; nothing else, and no path of a
// request ever reaches the file system.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace progetto1::strumento {

struct Richiesta {
  std::string metodo;     // "GET"
  std::string bersaglio;  // the request target, "/dati"
  std::string host;       // the Host header as sent; empty when missing
};

struct Risposta {
  int stato = 200;
  std::vector<std::pair<std::string, std::string>> intestazioni;
  std::string corpo;
  // /eventi: the headers now, the events as they come; corpo is empty.
  bool flusso = false;
};

// Where the preview listens, for the Host headers it accepts:
// 127.0.0.1:PORTA and localhost:PORTA, and indirizzo:PORTA when it listens
// on another address.
struct Ascolto {
  std::string indirizzo = "127.0.0.1";
  unsigned short porta = 0;
};

// 403 for a foreign Host (a page of another site that a DNS name turned to
// 127.0.0.1), 405 for a method other than GET, 404 for any other
// target; no answer allows another origin to read it.
Risposta rispondi(const Richiesta& r, const Ascolto& a, std::string_view pagina,
                  std::string_view dati);

}  // namespace progetto1::strumento
