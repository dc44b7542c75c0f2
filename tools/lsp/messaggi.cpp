/*
 * Reads and writes Language Server Protocol messages over a pair of streams. leggi_messaggio pulls
 * lines through leggi_riga, which takes bytes straight from the stream buffer, and finds a
 * Content-Length header anywhere in a line with trova_lunghezza. The blank line that closes a
 * header block decides the outcome: the body is read, or skipped as too large, or the block is
 * refused. Header state is held in locals until that blank line, so one call returns at most one
 * message. scrivi_messaggio frames a JSON value with its byte length and flushes.
 */
#include "tools/lsp/messaggi.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace progetto1::strumento::lsp {

namespace {

// Lower case, because trova_lunghezza folds each byte of the line to lower case before comparing.
// The colon is part of the match.
constexpr std::string_view kLunghezza = "content-length:";
// A header line longer than this is no header: only its tail is kept, long
// enough to hold a "Content-Length" header that follows stray bytes.
constexpr std::size_t kRigaMassima = 4096;
constexpr std::size_t kCodaTenuta = 256;

// The next line without its end; none at the end of the input with nothing read.
std::optional<std::string> leggi_riga(std::istream& in) {
  // Bytes come from the buffer directly, so the stream's state changes only when the input ends.
  std::streambuf* b = in.rdbuf();
  std::string riga;
  bool letto = false;
  for (;;) {
    const int c = b->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // If the input ends after some bytes, those bytes are returned as a last line with no end.
      if (!letto) return std::nullopt;
      break;
    }
    letto = true;
    if (c == '\n') break;
    riga += static_cast<char>(c);
    // Past 4096 bytes the line is cut to its last 256. A 4097-byte line keeps bytes 3841 to 4096,
    // so a line that never ends still needs bounded memory.
    if (riga.size() > kRigaMassima) riga.erase(0, riga.size() - kCodaTenuta);
  }
  // Drops the CR of a CR LF end. A CR anywhere else stays.
  if (!riga.empty() && riga.back() == '\r') riga.pop_back();
  return riga;
}

std::size_t trova_lunghezza(std::string_view riga) {
  if (riga.size() < kLunghezza.size()) return std::string_view::npos;
  // Returns the offset of the first case-insensitive match, so "X-Content-Length: 5" matches at 2
  // and its value is read after the colon.
  for (std::size_t i = 0; i + kLunghezza.size() <= riga.size(); ++i) {
    std::size_t k = 0;
    while (k < kLunghezza.size() &&
           std::tolower(static_cast<unsigned char>(riga[i + k])) == kLunghezza[k]) {
      ++k;
    }
    if (k == kLunghezza.size()) return i;
  }
  return std::string_view::npos;
}

}  // namespace

// A blank line before any header is skipped as a gap. In a block, the last Content-Length wins,
// and a later good value clears an earlier bad one.
Letto leggi_messaggio(std::istream& in) {
  // GCC 12 takes an optional's value here for uninitialised: a flag instead.
  bool con_lunghezza = false;
  std::size_t lunghezza = 0;
  bool valore_guasto = false;
  bool intestazioni = false;
  while (const std::optional<std::string> riga = leggi_riga(in)) {
    if (riga->empty()) {
      if (!intestazioni) continue;  // blank lines between messages
      if (!con_lunghezza) {
        return {Letto::Tipo::kScartato, "",
                valore_guasto ? "intestazione Content-Length con un valore che non è un numero"
                              : "blocco di intestazioni senza Content-Length"};
      }
      // An out-of-range length arrives here as SIZE_MAX. It is skipped in 1 MiB pieces until the
      // input runs out, so the call then returns kFine.
      if (lunghezza > kCorpoMassimo) {
        std::size_t resto = lunghezza;
        while (resto > 0 && in) {
          const std::size_t pezzo = std::min<std::size_t>(resto, 1u << 20);
          in.ignore(static_cast<std::streamsize>(pezzo));
          const auto passati = static_cast<std::size_t>(in.gcount());
          resto -= passati;
          // A short skip means the input ended inside the body, so the result is kFine.
          if (passati < pezzo) return {};
        }
        return {Letto::Tipo::kScartato, "",
                "messaggio di " + std::to_string(lunghezza) + " byte, oltre il massimo di " +
                    std::to_string(kCorpoMassimo)};
      }
      std::string corpo(lunghezza, '\0');
      in.read(corpo.data(), static_cast<std::streamsize>(corpo.size()));
      // A short read likewise means the input ended inside the body.
      if (static_cast<std::size_t>(in.gcount()) != corpo.size()) return {};
      return {Letto::Tipo::kMessaggio, std::move(corpo), ""};
    }
    const std::size_t dove = trova_lunghezza(*riga);
    if (dove == std::string::npos) {
      // Another header ("Content-Type"), or stray bytes: only a length counts.
      intestazioni = intestazioni || riga->find(':') != std::string::npos;
      continue;
    }
    intestazioni = true;
    std::string_view v = std::string_view(*riga).substr(dove + kLunghezza.size());
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    std::size_t n = 0;
    const auto [fine, errore] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Taken only when every byte is a digit. "12abc", "-3", "+5" and an empty value all go to the
    // last branch.
    if (errore == std::errc() && fine == v.data() + v.size() && !v.empty()) {
      con_lunghezza = true;
      lunghezza = n;
      valore_guasto = false;
    } else if (errore == std::errc::result_out_of_range) {
      con_lunghezza = true;
      lunghezza = std::numeric_limits<std::size_t>::max();
    } else {
      // A bad value cancels any length read earlier in the same block.
      con_lunghezza = false;
      valore_guasto = true;
    }
  }
  return {};
}

void scrivi_messaggio(std::ostream& out, const nlohmann::json& messaggio) {
  // Invalid UTF-8 in strings is replaced instead of throwing. The length sent is the byte size of
  // this compact dump.
  const std::string corpo =
      messaggio.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  out << "Content-Length: " << corpo.size() << "\r\n\r\n" << corpo;
  out.flush();
}

}  // namespace progetto1::strumento::lsp
