/*
 * Reads framed JSON-RPC messages in `servi`, parses each body and hands every JSON object to
 * `Server::tratta`, which applies the protocol's lifecycle and then routes requests to `richiesta`
 * and notifications to `notifica`. Notifications keep the `Spazio` in step with the texts the
 * editor holds and publish the diagnostics of both texts of the pair. Requests answer hover,
 * completion, outline and code actions from that same `Spazio`. The position encoding, markdown
 * and snippet choices made at "initialize" apply to every later answer, and `uri_` keeps the exact
 * URI each open file came by.
 */
#include "tools/lsp/server.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/lsp/messaggi.h"
#include "tools/lsp/posizioni.h"
#include "tools/lsp/risposte.h"
#include "tools/lsp/uri.h"
#include "tools/motore/spazio.h"

namespace progetto1::strumento::lsp {

namespace {

namespace fs = std::filesystem;

// JSON-RPC's and the protocol's error codes.
constexpr int kErroreDiAnalisi = -32700;
constexpr int kRichiestaNonValida = -32600;
constexpr int kMetodoSconosciuto = -32601;
constexpr int kParametriNonValidi = -32602;
constexpr int kNonInizializzato = -32002;

// The protocol's "Full" sync kind: every didChange is asked to carry the whole text, although
// `cambia` also accepts ranges.
constexpr int kSincroniaIntera = 1;

class Server {
 public:
  // The stream is held by reference, so it must outlive the server.
  explicit Server(std::ostream& out) : out_(out) {}

  // False once "exit" came.
  bool tratta(const Json& m) {
    // Points into `m`, so it is valid only while `m` lives; a present `"id": null` still counts as
    // an id here.
    const Json* id = m.contains("id") ? &m["id"] : nullptr;
    if (!m.contains("method") || !m["method"].is_string()) {
      // An answer to a request of ours (none are made) or no message at all.
      if (id == nullptr || m.contains("result") || m.contains("error")) return true;
      errore(*id, kRichiestaNonValida, "richiesta senza \"method\"");
      return true;
    }
    const std::string metodo = m["method"];
    if (metodo == "exit") return false;
    // "exit" is handled above, so it ends the loop even before initialization; before it, requests
    // get -32002 and notifications are dropped.
    if (!iniziato_ && metodo != "initialize") {
      if (id != nullptr) errore(*id, kNonInizializzato, "il server non è ancora inizializzato");
      return true;
    }
    // After "shutdown", requests are refused but notifications such as didClose are still applied.
    if (chiuso_ && id != nullptr) {
      errore(*id, kRichiestaNonValida, "il server è stato chiuso con \"shutdown\"");
      return true;
    }
    // Params of the wrong type are not rejected here; the first `at` or `get` on them throws and
    // lands in the catch below.
    const Json parametri = m.value("params", Json::object());
    try {
      if (id != nullptr) {
        richiesta(*id, metodo, parametri);
      } else {
        notifica(metodo, parametri);
      }
    } catch (const Json::exception& e) {
      // Parameters that are not what the protocol says.
      if (id != nullptr) errore(*id, kParametriNonValidi, e.what());
    }
    return true;
  }

  bool chiuso() const { return chiuso_; }

  void errore(const Json& id, int codice, const std::string& messaggio) {
    scrivi_messaggio(
        out_,
        {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", codice}, {"message", messaggio}}}});
  }
  // Framing and parse failures have no id to echo, so they are answered with `"id": null`.
  void illeggibile(const std::string& messaggio) { errore(nullptr, kErroreDiAnalisi, messaggio); }

 private:
  void rispondi(const Json& id, const Json& risultato) {
    scrivi_messaggio(out_, {{"jsonrpc", "2.0"}, {"id", id}, {"result", risultato}});
  }

  void richiesta(const Json& id, const std::string& metodo, const Json& p) {
    if (metodo == "initialize") {
      rispondi(id, inizializza(p));
      // Set after answering, so a second "initialize" is answered again and reads the capabilities
      // afresh.
      iniziato_ = true;
    } else if (metodo == "shutdown") {
      chiuso_ = true;
      rispondi(id, nullptr);
    } else if (metodo == "textDocument/hover") {
      const Documento d = documento(p);
      // A non-file URI, or a file name that is neither a line nor a train text, gives a null
      // result; `coppia` reads the file from disk if it is not open.
      const auto c = d.file ? spazio_.coppia(*d.file) : nullptr;
      rispondi(id, c ? hover(*c, *d.file, p.at("position"), codifica_, markdown_) : Json(nullptr));
    } else if (metodo == "textDocument/completion") {
      const Documento d = documento(p);
      const std::optional<NomeTesto> n = d.file ? nome_testo(*d.file) : std::nullopt;
      // Completion and the outline use only the editor's own text, so a file never opened gives an
      // empty array even if it exists on disk.
      const std::string* t = d.file ? spazio_.testo(*d.file) : nullptr;
      rispondi(id, n && t != nullptr
                       ? completamento(n->testo, *t, p.at("position"), codifica_, snippet_)
                       : Json::array());
    } else if (metodo == "textDocument/documentSymbol") {
      const Documento d = documento(p);
      const std::optional<NomeTesto> n = d.file ? nome_testo(*d.file) : std::nullopt;
      const std::string* t = d.file ? spazio_.testo(*d.file) : nullptr;
      rispondi(id, n && t != nullptr ? simboli(n->testo, *t, codifica_) : Json::array());
    } else if (metodo == "textDocument/codeAction") {
      const Documento d = documento(p);
      const auto c = d.file ? spazio_.coppia(*d.file) : nullptr;
      rispondi(id,
               c ? azioni(*c, *d.file, d.uri, p.at("range"), codifica_, uri_di()) : Json::array());
    } else {
      errore(id, kMetodoSconosciuto, "metodo sconosciuto: " + metodo);
    }
  }

  void notifica(const std::string& metodo, const Json& p) {
    if (metodo == "textDocument/didOpen") {
      const Documento d = documento(p);
      if (!d.file) return;
      // Kept so diagnostics go back under the editor's own spelling of the URI (say "c%3A"), not
      // the one `uri_percorso` would build.
      uri_[*d.file] = d.uri;
      spazio_.apri(*d.file, p.at("textDocument").at("text").get<std::string>());
      pubblica(*d.file);
    } else if (metodo == "textDocument/didChange") {
      const Documento d = documento(p);
      const std::string* prima = d.file ? spazio_.testo(*d.file) : nullptr;
      // A change to a text never opened has no base to apply ranges to, so it is ignored.
      if (prima == nullptr) return;
      std::string t = *prima;
      // Changes apply in order, each to the text the previous one left; they work on a copy, so
      // one that throws leaves the stored text unchanged.
      for (const Json& cambio : p.at("contentChanges")) cambia(t, cambio);
      spazio_.apri(*d.file, std::move(t));
      pubblica(*d.file);
    } else if (metodo == "textDocument/didSave") {
      // The partner may have been saved by another program.
      const Documento d = documento(p);
      if (d.file) pubblica(*d.file);
    } else if (metodo == "textDocument/didClose") {
      const Documento d = documento(p);
      if (!d.file) return;
      // Only this document's list is cleared; the partner keeps the diagnostics last published for
      // it.
      spazio_.chiudi(*d.file);
      scrivi_messaggio(out_, {{"jsonrpc", "2.0"},
                              {"method", "textDocument/publishDiagnostics"},
                              {"params", {{"uri", d.uri}, {"diagnostics", Json::array()}}}});
      // Erased only after the clear, which uses `d.uri` directly.
      uri_.erase(*d.file);
    }
    // Other notifications ("initialized", "$/cancelRequest"...) ask nothing.
  }

  Json inizializza(const Json& p) {
    // The first encoding the editor offers that the server knows; UTF-16
    // when it offers none.
    const Json capacita = p.value("capabilities", Json::object());
    // Names that are not strings or not known are skipped; if none fits, the encoding stays at its
    // current value, UTF-16 by default.
    if (capacita.contains("general") && capacita["general"].contains("positionEncodings")) {
      for (const Json& nome : capacita["general"]["positionEncodings"]) {
        const std::optional<Codifica> c =
            nome.is_string() ? codifica(nome.get<std::string>()) : std::nullopt;
        if (c) {
          codifica_ = *c;
          break;
        }
      }
    }
    // Markdown unless the editor names the formats it shows and markdown is
    // not among them.
    const Json formati = capacita.value("textDocument", Json::object())
                             .value("hover", Json::object())
                             .value("contentFormat", Json::array({"markdown"}));
    // The default array stands for an editor that names no formats, so it gets markdown;
    // `["plaintext"]` turns it off.
    markdown_ = std::find(formati.begin(), formati.end(), "markdown") != formati.end();
    // Snippets only when the editor says so explicitly.
    snippet_ = capacita.contains("textDocument") && capacita["textDocument"]
                                                        .value("completion", Json::object())
                                                        .value("completionItem", Json::object())
                                                        .value("snippetSupport", false);
    return {
        {"capabilities",
         {{"positionEncoding", nome_codifica(codifica_)},
          {"textDocumentSync", {{"openClose", true}, {"change", kSincroniaIntera}, {"save", true}}},
          {"hoverProvider", true},
          {"completionProvider", Json::object()},
          {"documentSymbolProvider", true},
          {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}}}},
        {"serverInfo", {{"name", "scenario"}}}};
  }

  struct Documento {
    std::string uri;
    std::optional<fs::path> file;  // none for a URI that is not a file's
  };
  // A missing "textDocument" or "uri" throws here and is answered as invalid parameters.
  static Documento documento(const Json& p) {
    Documento d;
    d.uri = p.at("textDocument").at("uri").get<std::string>();
    d.file = percorso_uri(d.uri);
    return d;
  }

  UriDi uri_di() const {
    // Captures `this`, so the function must not outlive the server.
    return [this](const fs::path& f) {
      const auto it = uri_.find(f);
      return it != uri_.end() ? it->second : uri_percorso(f);
    };
  }

  // A change as the editor sends it: the whole text, or a range replaced
  // (an editor may send that although the server asks for whole texts).
  void cambia(std::string& t, const Json& cambio) const {
    const std::string nuovo = cambio.at("text").get<std::string>();
    if (!cambio.contains("range")) {
      t = nuovo;
      return;
    }
    const auto byte = [&](const Json& pos) {
      const long riga = numero_posizione(pos.at("line"));
      std::size_t inizio = 0;
      // Skips `riga` newlines; e.g. t = "ab\ncd", riga 1 gives inizio 3.
      for (long i = 0; i < riga && inizio != std::string::npos; ++i) {
        inizio = t.find('\n', inizio);
        if (inizio != std::string::npos) ++inizio;
      }
      // A negative line, or one past the last, puts the position at the end of the text.
      if (riga < 0 || inizio == std::string::npos) return t.size();
      std::size_t fine = t.find('\n', inizio);
      if (fine == std::string::npos) fine = t.size();
      // A "\r" before the newline is not part of the line, so the column is measured within "cd"
      // for "cd\r\n".
      if (fine > inizio && t[fine - 1] == '\r') --fine;
      const std::string_view r(t.data() + inizio, fine - inizio);
      return inizio + byte_unita(r, numero_posizione(pos.at("character")), codifica_);
    };
    const std::size_t da = byte(cambio.at("range").at("start"));
    // An end before the start becomes an empty range at the start, so the change is an insertion.
    const std::size_t a = std::max(da, byte(cambio.at("range").at("end")));
    t.replace(da, a - da, nuovo);
  }

  void pubblica(const fs::path& file) {
    const auto c = spazio_.coppia(file);
    if (!c) return;
    // Both texts of the pair are republished, so editing a train text refreshes the line text's
    // diagnostics too; an empty path means that partner is absent.
    for (const TestoCoppia* t : {&c->linea, &c->treno}) {
      if (t->file.empty()) continue;
      scrivi_messaggio(out_, {{"jsonrpc", "2.0"},
                              {"method", "textDocument/publishDiagnostics"},
                              {"params",
                               {{"uri", uri_di()(t->file)},
                                {"diagnostics", diagnostiche(*c, t->file, codifica_, uri_di())}}}});
    }
  }

  std::ostream& out_;
  Spazio spazio_;
  std::map<fs::path, std::string> uri_;  // the URI the editor opened each file by
  Codifica codifica_ = Codifica::kUtf16;
  bool snippet_ = false;
  bool markdown_ = true;
  bool iniziato_ = false;
  bool chiuso_ = false;
};

}  // namespace

// The loop ends at end of input or "exit"; every other failure is answered and reading goes on.
int servi(std::istream& in, std::ostream& out) {
  Server s(out);
  for (;;) {
    const Letto l = leggi_messaggio(in);
    if (l.tipo == Letto::Tipo::kFine) break;
    if (l.tipo == Letto::Tipo::kScartato) {
      s.illeggibile(l.motivo);
      continue;
    }
    // Parsing without exceptions marks a malformed body as discarded instead of throwing.
    const Json m = Json::parse(l.corpo, nullptr, false);
    if (m.is_discarded()) {
      s.illeggibile("messaggio che non è JSON");
      continue;
    }
    if (!m.is_object()) {
      s.errore(nullptr, kRichiestaNonValida, "messaggio che non è un oggetto JSON-RPC");
      continue;
    }
    if (!s.tratta(m)) break;
  }
  // 0 only if "shutdown" came before the loop ended.
  return s.chiuso() ? 0 : 1;
}

}  // namespace progetto1::strumento::lsp
