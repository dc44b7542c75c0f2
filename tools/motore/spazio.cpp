/*
 * Builds and caches the check of a pair made of a line text and one train text of the same line in
 * the same folder. `Spazio` holds the texts the editor opened in `aperti_` and the finished checks
 * in `verificate_`, keyed by the line text's path, or the train text's when there is no line text.
 * `coppia` parses the file's name, looks for the partner first among open texts and then on disk,
 * and reads each text from the editor or from disk. It returns the cached check when every text is
 * unchanged, else runs `verifica_coppia`, which puts its own warnings (characters outside
 * Windows-1252, a missing partner) ahead of the package's. `chiudi` drops checks none of whose
 * texts is still open.
 */
#include "tools/motore/spazio.h"

#include <algorithm>
#include <vector>

#include "model/cp1252.h"
#include "model/pacchetto.h"
#include "tools/terminale/percorsi.h"
#include "tools/terminale/scrittura.h"

namespace progetto1::strumento {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffissoLinea = kSuffissoTestoLinea;
constexpr std::string_view kSuffissoTreno = kSuffissoTestoTreno;

// A line text checked without its train: a train text with no records.
constexpr std::string_view kTrenoVuoto = "[generale]\r\n";
// The train number given to the check along with `kTrenoVuoto`; diagnostics on that empty train
// are removed afterwards.
constexpr std::string_view kNumeroSenzaTreno = "1";

// The partner of a text in its folder, on disk: the line text of a train
// text, the first train text of the line (by name) for a line text.
std::optional<fs::path> compagno_su_disco(const fs::path& file, const NomeTesto& n) {
  if (n.testo == catalogo::Testo::kTreno) {
    const fs::path linea =
        file.parent_path() / percorso(n.nome_linea + std::string(kSuffissoLinea));
    // An error reading the entry counts as no line text.
    std::error_code ec;
    return fs::is_regular_file(linea, ec) ? std::optional<fs::path>(linea) : std::nullopt;
  }
  // A folder that cannot be read to its end gives the texts read before:
  // every step takes an error code, as a range-for's would throw.
  std::vector<fs::path> candidati;
  std::error_code ec;
  // Stops at the first error, keeping the candidates found so far.
  for (fs::directory_iterator it(file.parent_path(), ec), fine; !ec && it != fine;
       it.increment(ec)) {
    const std::optional<NomeTesto> m = nome_testo(it->path());
    std::error_code ec_voce;
    if (m && m->testo == catalogo::Testo::kTreno && m->nome_linea == n.nome_linea &&
        it->is_regular_file(ec_voce)) {
      candidati.push_back(it->path());
    }
  }
  if (candidati.empty()) return std::nullopt;
  // Lexicographic path order, so the train numbered "10" comes before "2".
  return *std::min_element(candidati.begin(), candidati.end());
}

// The first character of utf8 that Windows-1252 has not, as the diagnostic
// at its place; the package would write "?".
std::optional<Diagnostica> carattere_fuori_codifica(const std::string& file,
                                                    const std::string& utf8,
                                                    const std::string& byte) {
  // Converting back from the Windows-1252 bytes shows what was lost: if the round trip gives the
  // same text, every character fitted.
  const std::string tornato = da_cp1252(byte);
  if (tornato == utf8) return std::nullopt;
  std::size_t i = 0;
  while (i < tornato.size() && i < utf8.size() && tornato[i] == utf8[i]) ++i;
  // Back to the start of the character that differs.
  while (i > 0 && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) --i;
  Diagnostica d;
  d.file = file;
  d.gravita = Gravita::kAvviso;
  d.id = id_avviso(Avviso::kCarattereNonCp1252);
  // Lines are 1-based: the newlines before the character, plus one.
  d.riga =
      1 + static_cast<long>(std::count(utf8.begin(), utf8.begin() + static_cast<long>(i), '\n'));
  const std::size_t a_capo = i == 0 ? std::string::npos : utf8.rfind('\n', i - 1);
  const std::size_t inizio = a_capo == std::string::npos ? 0 : a_capo + 1;
  d.colonna = 1;
  for (std::size_t k = inizio; k < i; ++k) {
    if ((static_cast<unsigned char>(utf8[k]) & 0xC0) != 0x80) ++d.colonna;
  }
  d.messaggio =
      "carattere che Windows-1252, la codifica dei testi del pacchetto, non ha: il pacchetto "
      "scriverebbe \"?\"";
  return d;
}

TestoCoppia da_editor(const fs::path& file, const std::string& utf8) {
  // An open text is marked `aperto`, and its bytes are what the package would write for it.
  return {file, utf8, a_cp1252(utf8), true};
}

// A text on disk is shown as its editor would show it: as UTF-8 when it
// was saved so, else as Windows-1252.
TestoCoppia da_disco(const fs::path& file, std::string byte) {
  std::string utf8 = salvato_in_utf8(byte) ? byte : da_cp1252(byte);
  return {file, std::move(utf8), std::move(byte), false};
}

// Every field counts, contents included, so any edit or a partner that appears or vanishes forces
// a new check.
bool stessi_testi(const Coppia& a, const Coppia& b) {
  const auto uguali = [](const TestoCoppia& x, const TestoCoppia& y) {
    return x.file == y.file && x.aperto == y.aperto && x.byte == y.byte && x.utf8 == y.utf8;
  };
  return uguali(a.linea, b.linea) && uguali(a.treno, b.treno) && a.nome_linea == b.nome_linea &&
         a.numero_treno == b.numero_treno;
}

void verifica_coppia(Coppia& c) {
  const std::string file_linea = testo(c.linea.file);
  const bool con_linea = !c.linea.file.empty();
  const bool con_treno = !c.treno.file.empty();
  // Without a train text the empty train gets a name derived from the line's, so its diagnostics
  // can be told apart below.
  const std::string file_treno = con_treno ? testo(c.treno.file) : file_linea + "#treno";
  std::vector<Diagnostica> proprie;
  for (const TestoCoppia* t : {&c.linea, &c.treno}) {
    // Texts read from disk are not checked for Windows-1252 characters.
    if (!t->aperto || t->file.empty()) continue;
    if (auto d = carattere_fuori_codifica(testo(t->file), t->utf8, t->byte)) {
      proprie.push_back(std::move(*d));
    }
  }
  if (!con_linea || !con_treno) {
    Diagnostica d;
    d.file = con_linea ? file_linea : file_treno;
    d.gravita = Gravita::kAvviso;
    d.id = "testo-mancante";
    d.messaggio = con_linea ? "nella cartella non c'è un testo del treno di questa linea (" +
                                  c.nome_linea +
                                  "_NUMERO-.txt): il testo della linea è verificato con un "
                                  "treno vuoto"
                            : "nella cartella non c'è il testo della linea " + c.nome_linea +
                                  std::string(kSuffissoLinea) + ": senza non si verifica il treno";
    proprie.push_back(std::move(d));
  }
  // Without a line text no check runs, and `esito` holds only this function's own warnings.
  if (con_linea) {
    c.esito = verifica(c.linea.byte, con_treno ? std::string_view(c.treno.byte) : kTrenoVuoto,
                       a_cp1252(c.nome_linea),
                       a_cp1252(con_treno ? c.numero_treno : std::string(kNumeroSenzaTreno)),
                       file_linea, file_treno);
    // Diagnostics on the empty train refer to no file the editor has, so they are dropped.
    std::erase_if(c.esito.diagnostiche,
                  [&](const Diagnostica& d) { return !con_treno && d.file == file_treno; });
  }
  c.esito.diagnostiche.insert(c.esito.diagnostiche.begin(), proprie.begin(), proprie.end());
}

}  // namespace

std::optional<NomeTesto> nome_testo(const fs::path& file) {
  const std::string n = testo(file.filename());
  // The line suffix is tested first, and a name that is only the suffix matches neither form.
  if (n.size() > kSuffissoLinea.size() && n.ends_with(kSuffissoLinea)) {
    return NomeTesto{catalogo::Testo::kLinea, n.substr(0, n.size() - kSuffissoLinea.size()), ""};
  }
  if (n.size() > kSuffissoTreno.size() && n.ends_with(kSuffissoTreno)) {
    const std::string base = n.substr(0, n.size() - kSuffissoTreno.size());
    // The last underscore splits the line name from the number: "A_B_12" gives line "A_B", train
    // "12"; no underscore, or one at either end, is no text.
    const std::size_t trattino = base.rfind('_');
    if (trattino == std::string::npos || trattino == 0 || trattino + 1 == base.size()) {
      return std::nullopt;
    }
    return NomeTesto{catalogo::Testo::kTreno, base.substr(0, trattino), base.substr(trattino + 1)};
  }
  return std::nullopt;
}

// An empty path never matches, even when `file` is empty.
const TestoCoppia* Coppia::di(const fs::path& file) const {
  if (!linea.file.empty() && linea.file == file) return &linea;
  if (!treno.file.empty() && treno.file == file) return &treno;
  return nullptr;
}

// Only stores the text; nothing is checked until `coppia` is asked.
void Spazio::apri(const fs::path& file, std::string utf8) { aperti_[file] = std::move(utf8); }

void Spazio::chiudi(const fs::path& file) {
  aperti_.erase(file);
  // A check whose texts are all closed is not asked for again.
  std::erase_if(verificate_, [&](const auto& v) {
    const Coppia& c = *v.second;
    return !aperti_.contains(c.linea.file) && !aperti_.contains(c.treno.file);
  });
}

const std::string* Spazio::testo(const fs::path& file) const {
  const auto it = aperti_.find(file);
  return it == aperti_.end() ? nullptr : &it->second;
}

std::shared_ptr<const Coppia> Spazio::coppia(const fs::path& file) {
  const std::optional<NomeTesto> n = nome_testo(file);
  if (!n) return nullptr;
  const auto leggi = [&](const fs::path& f) -> std::optional<TestoCoppia> {
    if (const std::string* t = testo(f)) return da_editor(f, *t);
    if (std::optional<std::string> b = leggi_file_regolare(f)) return da_disco(f, std::move(*b));
    return std::nullopt;
  };
  // The partner: an open text first, then one on disk in the same folder.
  std::optional<fs::path> compagno;
  // Takes the first open text in path order of the other kind, with the same line name and in the
  // same folder.
  for (const auto& [f, t] : aperti_) {
    const std::optional<NomeTesto> m = nome_testo(f);
    if (m && m->testo != n->testo && m->nome_linea == n->nome_linea &&
        f.parent_path() == file.parent_path()) {
      compagno = f;
      break;
    }
  }
  if (!compagno) compagno = compagno_su_disco(file, *n);

  auto c = std::make_shared<Coppia>();
  c->nome_linea = n->nome_linea;
  const bool linea = n->testo == catalogo::Testo::kLinea;
  std::optional<TestoCoppia> questo = leggi(file);
  // A file neither open nor readable on disk is checked as an empty editor text.
  if (!questo) questo = da_editor(file, "");
  std::optional<TestoCoppia> altro = compagno ? leggi(*compagno) : std::nullopt;
  if (linea) {
    c->linea = std::move(*questo);
    if (altro) {
      c->treno = std::move(*altro);
      // The partner was chosen by its name as a train text, so its name parses again here.
      c->numero_treno = nome_testo(c->treno.file)->numero_treno;
    }
  } else {
    c->treno = std::move(*questo);
    c->numero_treno = n->numero_treno;
    if (altro) c->linea = std::move(*altro);
  }
  // Trains of the same line share the slot of their line text, so checking another train replaces
  // the previous check.
  const fs::path chiave = c->linea.file.empty() ? c->treno.file : c->linea.file;
  const auto vecchia = verificate_.find(chiave);
  if (vecchia != verificate_.end() && stessi_testi(*vecchia->second, *c)) return vecchia->second;
  verifica_coppia(*c);
  std::shared_ptr<const Coppia> fatta = std::move(c);
  // Shared as const, so a caller still holding a replaced check keeps it intact.
  verificate_[chiave] = fatta;
  return fatta;
}

}  // namespace progetto1::strumento
