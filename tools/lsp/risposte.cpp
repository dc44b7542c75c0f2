/*
 * Builds the JSON results of the language server's requests (diagnostics, hover, completion,
 * document symbols and code actions) from a Coppia's texts and its EsitoVerifica. Each request
 * splits UTF-8 text with righe and turns editor columns into bytes with byte_unita, and bytes back
 * into columns with unita, in the agreed Codifica. Diagnostics and code actions both go through
 * diagnostica, so an action carries the same range and diagnostic that were published. Hover and
 * completion look records and headings up in the catalogue. A hover on a field also tells, through
 * nel_pacchetto, which cells the line's value reached.
 */
#include "tools/lsp/risposte.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "model/costanti.h"
#include "model/cp1252.h"
#include "model/numeri.h"
#include "tools/aiuto/pagina.h"
#include "tools/aiuto/pagine.h"
#include "tools/binari/significato.h"
#include "tools/terminale/percorsi.h"

namespace progetto1::strumento::lsp {

namespace {

namespace fs = std::filesystem;

// The protocol's kinds.
constexpr int kGravitaErrore = 1;
constexpr int kGravitaAvviso = 2;
constexpr int kCompletaParolaChiave = 14;
constexpr int kCompletaModulo = 9;
constexpr int kFormatoTesto = 1;
constexpr int kFormatoSnippet = 2;
constexpr int kSimboloNamespace = 3;
constexpr int kSimboloCampo = 8;
constexpr int kSimboloOggetto = 19;

Json posizione(long riga, long carattere) { return {{"line", riga}, {"character", carattere}}; }

Json intervallo(long riga, long da, long a) {
  return {{"start", posizione(riga, da)}, {"end", posizione(riga, a)}};
}

// A line number outside the text gives an empty line, so any range built on it collapses to column
// 0.
std::string_view riga_di(const std::vector<std::string_view>& r, long n) {
  return n >= 0 && n < static_cast<long>(r.size()) ? r[static_cast<std::size_t>(n)]
                                                   : std::string_view();
}

// Bytes [da, a) of line n as a protocol range.
Json intervallo_byte(const std::vector<std::string_view>& r, long n, std::size_t da, std::size_t a,
                     Codifica k) {
  const std::string_view riga = riga_di(r, n);
  return intervallo(n, unita(riga, da, k), unita(riga, a, k));
}

Json riga_intera(const std::vector<std::string_view>& r, long n, Codifica k) {
  return intervallo_byte(r, n, 0, riga_di(r, n).size(), k);
}

// Where a diagnostic stands: the field from its column, the whole line
// without one, the start of the text without a line.
Json luogo(const std::vector<std::string_view>& r, const Diagnostica& d, Codifica k) {
  // A diagnostic's line and column are 1-based. A line of 0 or less points at the start of the
  // text.
  if (d.riga <= 0) return intervallo(0, 0, 0);
  const long n = d.riga - 1;
  if (d.colonna <= 0) return riga_intera(r, n, k);
  const std::string_view riga = riga_di(r, n);
  // The column counts characters in the package's one-byte reading, so byte_carattere turns it
  // into a UTF-8 byte.
  const std::size_t b = byte_carattere(riga, d.colonna - 1);
  CampoRiga c = campo_da(riga, b);
  // If the field is empty (the column sits on a comma or on blanks), the range is the single
  // character at the column, or empty at the line's end.
  if (c.a <= c.da) {
    c.da = b;
    c.a = b < riga.size() ? byte_carattere(riga, d.colonna) : b;
  }
  return intervallo_byte(r, n, c.da, c.a, k);
}

std::string senza_spazi(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return "";
  // Trims blanks and tabs at both ends. A string of blanks alone gives an empty string.
  return std::string(s.substr(a, s.find_last_not_of(" \t") - a + 1));
}

std::optional<std::int32_t> numero(std::string_view s) {
  const std::string t = senza_spazi(s);
  std::int32_t v = 0;
  const auto [fine, errore] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Rejects empty text, trailing bytes and values outside int32.
  if (errore != std::errc() || fine != t.data() + t.size() || t.empty()) return std::nullopt;
  return v;
}

Json diagnostica(const Diagnostica& d, const std::vector<std::string_view>& r, Codifica k,
                 const Coppia& c, const UriDi& uri_di) {
  Json j = {{"range", luogo(r, d, k)},
            {"severity", d.gravita == Gravita::kErrore ? kGravitaErrore : kGravitaAvviso},
            {"code", d.id},
            {"source", "scenario"},
            {"message", d.messaggio}};
  Json correlate = Json::array();
  for (const Correlata& x : d.correlate) {
    // Related places in texts outside the pair are dropped. Each one kept covers a whole line,
    // turned from 1-based to 0-based.
    const TestoCoppia* t = c.di(percorso(x.file));
    if (t == nullptr) continue;
    correlate.push_back(
        {{"location",
          {{"uri", uri_di(t->file)}, {"range", riga_intera(righe(t->utf8), x.riga - 1, k)}}},
         {"message", x.messaggio}});
  }
  // Set only when at least one related place is kept.
  if (!correlate.empty()) j["relatedInformation"] = std::move(correlate);
  return j;
}

// The heading a line of a text comes under; none before the first.
const catalogo::Sezione* sezione_di(catalogo::Testo t, const std::vector<std::string_view>& r,
                                    long n) {
  // Walks up from line n, clamped to the last line, to the nearest line whose first field is a
  // heading. A negative n finds none.
  for (long i = std::min<long>(n, static_cast<long>(r.size()) - 1); i >= 0; --i) {
    const std::string_view riga = r[static_cast<std::size_t>(i)];
    const std::string primo = senza_spazi(riga.substr(0, riga.find(',')));
    if (!catalogo::e_intestazione(t, primo)) continue;
    for (const catalogo::Sezione& s : catalogo::sezioni()) {
      // Matched case-insensitively after conversion to Windows-1252. A heading with no section
      // entry lets the walk go on upward.
      if (s.testo == t && minuscole(a_cp1252(primo)) == minuscole(s.intestazione)) return &s;
    }
  }
  return nullptr;
}

const catalogo::Record* record_della_riga(catalogo::Testo t, std::string_view riga) {
  // The key is the line's first field, trimmed and converted to Windows-1252.
  return catalogo::record_della_chiave(t, a_cp1252(senza_spazi(riga.substr(0, riga.find(',')))));
}

// What the package made of a record's line in the cells: the cell of its
// position, who holds it now and what it holds, and the runs of cells the
// line lays its value on.
void nel_pacchetto(aiuto::Pagina& p, const Coppia& c, const fs::path& file, long riga,
                   const catalogo::Record& r, std::string_view testo_riga) {
  const EsitoVerifica& e = c.esito;
  const std::string nome = testo(file);
  std::optional<std::size_t> questa;
  for (std::size_t i = 0; i < e.righe_sorgente.size(); ++i) {
    // If several source rows name this file and 1-based line, the last one wins.
    if (e.righe_sorgente[i].file == nome && e.righe_sorgente[i].riga == riga + 1) questa = i;
  }
  std::vector<std::string> voci;
  // The record's position: its first field counted in metres along the line.
  std::optional<std::int32_t> pos;
  if (!r.campi.empty() && r.campi.front().descrizione.starts_with("posizione")) {
    const std::size_t da = testo_riga.find(',');
    if (da != std::string_view::npos) {
      const std::size_t a = testo_riga.find(',', da + 1);
      // With a second comma the value stops there. With only one comma the rest of the line is the
      // value.
      pos = numero(testo_riga.substr(da + 1, a == std::string_view::npos ? a : a - da - 1));
    }
  }
  // A negative position gets no cell report.
  if (pos && *pos >= 0) {
    const long n = cella_di(*pos);
    std::string v = "posizione " + std::to_string(*pos) + " m (km " + chilometri(*pos) +
                    " dall'origine): cella " + std::to_string(n) + ", da " +
                    std::to_string(inizio_cella(n)) + " m a " +
                    std::to_string(inizio_cella(n + 1) - 1) + " m";
    if (const std::optional<Tratta> t = tratta_di(*pos, e.stazioni)) {
      v += "; progressiva " + chilometri(t->progressiva) + " a " + std::to_string(t->inizio) + " m";
    }
    voci.push_back(v);
    if (n >= 0 && n < static_cast<long>(e.celle.size())) {
      const Provenienza* chi = nullptr;
      for (const Provenienza& x : e.provenienze) {
        // The last "genere" run that covers cell n tells who holds the cell.
        if (x.campo == "genere" && x.prima <= n && n <= x.ultima) chi = &x;
      }
      // The holder is this line only when its source row is the one found above.
      if (chi != nullptr && questa && chi->riga == *questa) {
        voci.push_back("la cella " + std::to_string(n) + " porta questo record");
      } else if (chi != nullptr) {
        const RigaSorgente& s = e.righe_sorgente[chi->riga];
        voci.push_back("la cella " + std::to_string(n) + " porta il record della riga " +
                       std::to_string(s.riga) + " di " + testo(percorso(s.file).filename()) +
                       ": `" + senza_spazi(s.testo) + "`");
      }
      const std::vector<Significato> s =
          significato_cella(n, e.celle[static_cast<std::size_t>(n)], e.stazioni);
      voci.push_back("nella cella " + std::to_string(n) + ": " +
                     (s.empty() ? std::string("nulla") : testo_significati(s)));
    } else {
      // With no cells at all, the range reads "da 0 a -1".
      voci.push_back("la cella " + std::to_string(n) + " è fuori dal percorso (celle da 0 a " +
                     std::to_string(static_cast<long>(e.celle.size()) - 1) + ")");
    }
  }
  if (questa) {
    // The runs of each field, in the order of the fields.
    std::vector<std::pair<std::string, std::vector<std::string>>> campi;
    for (const Provenienza& x : e.provenienze) {
      if (x.riga != *questa || x.campo == "genere") continue;
      // Runs are grouped only while a field's entries follow one another, so a field interrupted
      // by another field gets a second entry.
      if (campi.empty() || campi.back().first != x.campo) campi.push_back({x.campo, {}});
      campi.back().second.push_back(std::to_string(x.prima) +
                                    (x.ultima > x.prima ? "–" + std::to_string(x.ultima) : ""));
    }
    for (const auto& [campo, strisce] : campi) {
      std::string v =
          "questa riga dà " + campo +
          (strisce.size() == 1 && strisce[0].find("–") == std::string::npos ? " alla cella "
                                                                            : " alle celle ");
      for (std::size_t i = 0; i < strisce.size(); ++i) {
        // Runs are joined with commas, with " e " before the last one: "1, 3–5 e 9".
        v += (i == 0 ? "" : i + 1 == strisce.size() ? " e " : ", ") + strisce[i];
      }
      voci.push_back(v);
    }
  }
  // The heading and list are added only when there is something to say.
  if (!voci.empty()) {
    p.paragrafo("Nel pacchetto:");
    p.elenco(std::move(voci));
  }
}

}  // namespace

Json diagnostiche(const Coppia& c, const fs::path& file, Codifica k, const UriDi& uri_di) {
  Json lista = Json::array();
  // An unknown file gives an empty list. Otherwise only diagnostics whose file name equals this
  // file's are kept.
  const TestoCoppia* t = c.di(file);
  if (t == nullptr) return lista;
  const std::vector<std::string_view> r = righe(t->utf8);
  const std::string nome = testo(file);
  for (const Diagnostica& d : c.esito.diagnostiche) {
    if (d.file == nome) lista.push_back(diagnostica(d, r, k, c, uri_di));
  }
  return lista;
}

long numero_posizione(const Json& v) {
  if (!v.is_number_integer()) {
    // A non-integer line or column throws nlohmann's type_error 302 instead of being truncated.
    throw Json::type_error::create(302, "un numero di riga o di colonna deve essere intero", &v);
  }
  return v.get<long>();
}

Json hover(const Coppia& c, const fs::path& file, const Json& dove, Codifica k, bool markdown) {
  const TestoCoppia* t = c.di(file);
  const std::optional<NomeTesto> n = nome_testo(file);
  // Returns null, the protocol's empty hover, for a file outside the pair or one without a known
  // text name.
  if (t == nullptr || !n) return nullptr;
  const std::vector<std::string_view> r = righe(t->utf8);
  const long riga = numero_posizione(dove.at("line"));
  if (riga < 0 || riga >= static_cast<long>(r.size())) return nullptr;
  const std::string_view testo_riga = r[static_cast<std::size_t>(riga)];
  const CampoRiga campo =
      campo_riga(testo_riga, byte_unita(testo_riga, numero_posizione(dove.at("character")), k));
  aiuto::Pagina p;
  const std::string primo = senza_spazi(testo_riga.substr(0, testo_riga.find(',')));
  const catalogo::Record* rec = record_della_riga(n->testo, testo_riga);
  // Field 0 is a heading or a record keyword. Higher numbers are the record's fields, 1-based, so
  // field 1 is campi[0]. A number beyond the record's field count gives no hover.
  if (campo.numero == 0 && catalogo::e_intestazione(n->testo, primo)) {
    const catalogo::Sezione* s = sezione_di(n->testo, r, riga);
    if (s == nullptr) return nullptr;
    // A heading whose section is not found gives no hover.
    aiuto::pagina_sezione(p, *s, 3);
  } else if (rec == nullptr) {
    return nullptr;
  } else if (campo.numero == 0) {
    aiuto::pagina_record(p, *rec, 3);
  } else if (campo.numero <= rec->campi.size()) {
    const catalogo::Campo& x = rec->campi[campo.numero - 1];
    p.titolo(3, std::string(rec->nome) + ", campo " + std::to_string(campo.numero) + " di " +
                    std::to_string(rec->campi.size()) + ": " + std::string(x.nome));
    p.paragrafo(std::string(x.descrizione) + ". " + std::string(catalogo::nome_tipo(x.tipo)) +
                (x.unita.empty() ? "" : ", in " + std::string(x.unita)) + "; " +
                aiuto::valori_campo(x) + ".");
    p.paragrafo(std::string(x.effetto));
    nel_pacchetto(p, c, file, riga, *rec, testo_riga);
  } else {
    return nullptr;
  }
  return {{"contents",
           {{"kind", markdown ? "markdown" : "plaintext"},
            {"value", markdown ? aiuto::in_markdown(p) : aiuto::per_terminale(p)}}},
          {"range", intervallo_byte(r, riga, campo.da, campo.a, k)}};
}

Json completamento(catalogo::Testo t, const std::string& testo, const Json& dove, Codifica k,
                   bool snippet) {
  Json voci = Json::array();
  const std::vector<std::string_view> r = righe(testo);
  const long riga = numero_posizione(dove.at("line"));
  // A line outside the text reads as empty, so it still gets completions.
  const std::string_view testo_riga = riga_di(r, riga);
  const std::size_t b = byte_unita(testo_riga, numero_posizione(dove.at("character")), k);
  // Values have nothing to complete: only the first field of a line.
  if (testo_riga.substr(0, b).find(',') != std::string_view::npos) return voci;
  // The heading above the line (none above the first, or a line before it).
  const catalogo::Sezione* s = sezione_di(t, r, std::max(riga, 0L) - 1);
  for (const catalogo::Record& rec : catalogo::records()) {
    if (rec.testo != t) continue;
    // Under a heading, only that section's entries are offered. With no heading above, every
    // record of this text kind is offered.
    if (s != nullptr && std::find(s->voci.begin(), s->voci.end(), rec.voce) == s->voci.end()) {
      continue;
    }
    std::string testo_snippet(rec.chiave);
    int n = 1;
    for (const catalogo::Campo& c : rec.campi) {
      // Each field becomes a numbered tab stop named after it. A key X with fields a and b gives
      // "X, ${1:a}, ${2:b}".
      testo_snippet += ", ${" + std::to_string(n++) + ":" + std::string(c.nome) + "}";
    }
    voci.push_back({{"label", std::string(rec.chiave)},
                    {"kind", kCompletaParolaChiave},
                    {"detail", std::string(rec.nome)},
                    {"documentation", std::string(rec.descrizione)},
                    {"insertText", snippet ? testo_snippet : std::string(rec.chiave)},
                    {"insertTextFormat", snippet ? kFormatoSnippet : kFormatoTesto}});
  }
  // Headings of this text kind are always offered too, whatever the section.
  for (const catalogo::Sezione& x : catalogo::sezioni()) {
    if (x.testo != t) continue;
    voci.push_back({{"label", std::string(x.intestazione)},
                    {"kind", kCompletaModulo},
                    {"detail", std::string(x.descrizione)}});
  }
  return voci;
}

// Builds a two-level outline. Each heading opens a namespace symbol and the records after it
// become its children. Records before any heading stay at the top level.
Json simboli(catalogo::Testo t, const std::string& testo, Codifica k) {
  Json sezioni = Json::array();
  const std::vector<std::string_view> r = righe(testo);
  Json* sezione = nullptr;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const std::string_view riga = r[i];
    const long n = static_cast<long>(i);
    const CampoRiga primo = campo_riga(riga, 0);
    // A line whose first field is empty (a blank line, or one starting with a comma) gets no
    // symbol.
    if (primo.a <= primo.da) continue;
    const std::string parola(riga.substr(primo.da, primo.a - primo.da));
    const Json dove = riga_intera(r, n, k);
    const Json scelta = intervallo_byte(r, n, primo.da, primo.a, k);
    if (catalogo::e_intestazione(t, parola)) {
      sezioni.push_back({{"name", parola},
                         {"kind", kSimboloNamespace},
                         {"range", dove},
                         {"selectionRange", scelta},
                         {"children", Json::array()}});
      // Children are pushed here. sezioni grows again only at the next heading, which resets this
      // pointer.
      sezione = &sezioni.back();
      continue;
    }
    const catalogo::Record* rec = record_della_riga(t, riga);
    if (rec == nullptr) continue;
    std::string nome(rec->nome);
    // A station by its name, a record along the line by its position.
    if (rec->voce == catalogo::Voce::kStazione) {
      // A station is named by its last field. With no comma, rfind gives npos, npos + 1 wraps to
      // 0, and the name is the whole trimmed line.
      nome = senza_spazi(riga.substr(riga.rfind(',') + 1));
    } else if (!rec->campi.empty() && rec->campi.front().unita == "m" &&
               riga.find(',') != std::string_view::npos) {
      const CampoRiga v = campo_riga(riga, riga.find(',') + 1);
      nome += " " + std::string(riga.substr(v.da, v.a - v.da)) + " m";
    }
    const Json simbolo = {
        {"name", nome.empty() ? std::string(rec->nome) : nome},
        {"detail", std::string(rec->nome)},
        {"kind", rec->voce == catalogo::Voce::kStazione ? kSimboloOggetto : kSimboloCampo},
        {"range", dove},
        {"selectionRange", scelta}};
    if (sezione != nullptr) {
      (*sezione)["children"].push_back(simbolo);
    } else {
      sezioni.push_back(simbolo);
    }
  }
  return sezioni;
}

// Offers one quickfix for each correction of each diagnostic whose 0-based line lies in the
// requested lines, both ends included. The edit replaces the diagnostic's own range in this
// document with the correction's text.
Json azioni(const Coppia& c, const fs::path& file, const std::string& uri, const Json& dove,
            Codifica k, const UriDi& uri_di) {
  Json lista = Json::array();
  const TestoCoppia* t = c.di(file);
  if (t == nullptr) return lista;
  const std::vector<std::string_view> r = righe(t->utf8);
  const long da = numero_posizione(dove.at("start").at("line"));
  const long a = numero_posizione(dove.at("end").at("line"));
  const std::string nome = testo(file);
  for (const Diagnostica& d : c.esito.diagnostiche) {
    if (d.file != nome || d.correzioni.empty() || d.riga - 1 < da || d.riga - 1 > a) continue;
    const Json j = diagnostica(d, r, k, c, uri_di);
    bool prima = true;
    for (const Correzione& x : d.correzioni) {
      Json azione = {
          {"title", x.titolo},
          {"kind", "quickfix"},
          {"diagnostics", Json::array({j})},
          {"edit",
           {{"changes", {{uri, Json::array({{{"range", j["range"]}, {"newText", x.testo}}})}}}}}};
      // Only the first correction of each diagnostic is marked preferred.
      if (prima) azione["isPreferred"] = true;
      prima = false;
      lista.push_back(std::move(azione));
    }
  }
  return lista;
}

}  // namespace progetto1::strumento::lsp
