// The Language Server Protocol's framing: each message a header block
// ("Content-Length: N", CR LF, an empty line) and N bytes of JSON-RPC 2.0.
#pragma once

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace progetto1::strumento::lsp {

// A body larger than this is no editor's: it is passed over unread.
inline constexpr std::size_t kCorpoMassimo = 128u * 1024u * 1024u;

struct Letto {
  enum class Tipo {
    kMessaggio,  // corpo holds the body
    kScartato,   // a header block that could not be used, passed over; motivo says why
    kFine,       // the input ended, or ended inside a body
  };
  Tipo tipo = Tipo::kFine;
  std::string corpo;
  std::string motivo;  // Italian
};

// The next message. Bytes that are no header before a "Content-Length"
// header are passed over, so that a body of the wrong length loses only its
// own message.
Letto leggi_messaggio(std::istream& in);

void scrivi_messaggio(std::ostream& out, const nlohmann::json& messaggio);

}  // namespace progetto1::strumento::lsp
