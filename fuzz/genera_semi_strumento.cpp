// Writes the seed corpora of the tool's fuzz targets, one folder each, from
// real files: a small scenario and the embedded one compiled in memory (the
// three binary files), packages made by the package command from stand-in
// executables, the texts, sessions of the language server as an editor
// holds them, and requests to the live preview.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/ingresso.h"
#include "fuzz/tabella_piano.h"
#include "model/pacchetto.h"
#include "output/file_binari.h"
#include "scenario/prova/eseguibile_finto.h"
#include "scenario/scrittori/scrittore_testi.h"
#include "tests/prova/testi.h"
#include "tools/lsp/messaggi.h"
#include "tools/motore/compilazione.h"
#include "tools/pacchetti/impacchetta.h"

namespace {

namespace fs = std::filesystem;
using namespace progetto1;
using namespace progetto1::strumento;
using Json = nlohmann::json;

// One seed folder under the root, named after a target, whose files n_ numbers from seme_0. A copy
// counts on its own from the copied value, so two copies of one folder would write the same names.
class Cartella {
 public:
  Cartella(const fs::path& radice, const std::string& bersaglio) : cartella_(radice / bersaglio) {
    fs::create_directories(cartella_);
  }
  void scrivi(const std::string& dati) {
    std::ofstream(cartella_ / ("seme_" + std::to_string(n_++)), std::ios::binary) << dati;
  }
  // The parts are joined with fuzz::kSeparatore, the form in which the targets cut an input back
  // into parts.
  void scrivi(const std::vector<std::string>& parti) { scrivi(fuzz::unisci_parti(parti)); }
  int quanti() const { return n_; }

 private:
  fs::path cartella_;
  int n_ = 0;
};

// A line of 1000 m with a curve, gradients, a mountain and signs, and a
// train with two stations, one of them named as if to end the page's
// script.
Scenario scenario_piccolo() {
  Scenario s;
  s.nome_linea = "Prova";
  s.numero_treno = "11";
  s.linea = prova::piu(prova::generale(1000, prova::kSenzaProgressive),
                       {"curvad4,  100,  300", "[pendenze]", "pendenza,   0,    0",
                        "pendenza,   400,   5", "[montagne]", "montagna,   500,  700,  11",
                        "[cartelli]", "indicatori_vmax,  200,  90,  110,  110,  0,  ,  ,  ,  0",
                        "[indicazioni]", "cartello_indicatore,  600,   (PL km)(0+600)", "[fine]"});
  // Index 6 of this list is the station at 300 m, which semi_check overwrites by index; a record
  // inserted before it moves that change.
  s.treno = {"[generale]",
             "numero vetture,    5",
             "orologio,    8   0   0",
             "[vel_limite]",
             "velocita,   0,    60",
             "[stazioni]",
             "stazione,    300,  4,  100,  1, 0, 0,  0,0,0,  0,0,0,    0,   8,0, 0, Alfa è",
             "stazione,    800,  12,  100,  0, 0, 0,  0,0,0,  0,0,0,    0,   8,5, 0, "
             "B </script><b>\"&",
             "[rallentamenti]",
             "rallentamento, 500, 30, 100, 0, 1, 0",
             "[segnali]",
             "segnale,    450,   1, 4, 1,  0, 0,    0,  0,0,0, 0",
             "[fine]"};
  s.scheda = {"Scheda del treno 11"};
  s.note = {"Nota: è una prova"};
  return s;
}

// Each call starts a counter of its own at 0, so the line and the train text are composed
// independently.
std::string testo(const std::vector<std::string>& righe) {
  std::int32_t contatore = 0;
  return componi_testo(righe, contatore);
}

// The three files of a compilation: stations, cells, plan (empty without).
struct Compilati {
  std::string stazioni, celle, piano;
};
// Under the scenario's names, or under those decompile's target gives.
Compilati compilati(const Scenario& s, bool con_piano, bool nomi_fuzz = false) {
  // The Pacchetto carries only the names that the file-name functions need.
  Pacchetto p;
  p.nome_linea = nomi_fuzz ? fuzz::kNomeLinea : s.nome_linea;
  p.numero_treno = nomi_fuzz ? fuzz::kNumeroTreno : s.numero_treno;
  const EsitoCompilazione e =
      compila(testo(s.linea), testo(s.treno), p.nome_linea, p.numero_treno, con_piano);
  Compilati c;
  // The compiled files are picked by the names the package derives: with "Prova" and "11",
  // Prova_11.sim, Prova_11.dat and Prova_linea.dat.
  for (const auto& [nome, byte] : e.file) {
    if (nome == nome_file_stazioni(p)) c.stazioni = byte;
    if (nome == nome_file_celle(p)) c.celle = byte;
    if (nome == nome_file_linea(p)) c.piano = byte;
  }
  // A plan must come exactly when asked for: con_piano true with no plan, or false with one, makes
  // con_piano == c.piano.empty() true and stops the generator with code 1, as missing stations or
  // cells do.
  if (c.stazioni.empty() || c.celle.empty() || con_piano == c.piano.empty()) {
    std::fprintf(stderr, "genera_semi_strumento: lo scenario %s non si compila\n",
                 s.nome_linea.c_str());
    std::exit(1);
  }
  return c;
}

// Decodes the plan, keeps its first `punti` points and encodes them again with the package's table
// writer, giving a plan shorter than the real one.
std::string piano_corto(const std::string& piano, std::size_t punti) {
  return byte_tabella_linea(fuzz::tabella_del_piano(decodifica_piano(piano), punti));
}

void semi_binari(Cartella c, const Compilati& piccolo, const Compilati& incorporato) {
  // The leading byte 0, 1 or 2 goes before a plan, stations or cells respectively; the plan and
  // the cells also get a shortened copy.
  c.scrivi('\0' + piccolo.piano);
  c.scrivi('\0' + piano_corto(piccolo.piano, 40));
  c.scrivi('\1' + piccolo.stazioni);
  c.scrivi('\1' + incorporato.stazioni);
  c.scrivi('\2' + piccolo.celle);
  c.scrivi('\2' + incorporato.celle);
  // Only the first 600 bytes of the embedded cells.
  c.scrivi('\2' + incorporato.celle.substr(0, 15 * 40));
}

void semi_vista(Cartella c, const Scenario& s, const Compilati& piccolo,
                const Compilati& incorporato) {
  // Seven parts: the two names, the three files and the two texts; the other two seeds give five,
  // with an empty plan, the last because the embedded scenario was compiled without one.
  c.scrivi({"Prova", "11", piccolo.stazioni, piccolo.celle, piccolo.piano, testo(s.linea),
            testo(s.treno)});
  // Names carrying HTML markup, an ampersand and a quote, with the small scenario's files.
  c.scrivi({"Prova </title><script>", "11 & \"", piccolo.stazioni, piccolo.celle, ""});
  c.scrivi({kNomeLinea, kNumeroTreno, incorporato.stazioni, incorporato.celle, ""});
}

void semi_decompila(Cartella c, const Scenario& piccolo) {
  // Both compiled under fuzz::kNomeLinea and fuzz::kNumeroTreno; without a plan the third part is
  // empty.
  for (const bool con_piano : {true, false}) {
    const Compilati f = compilati(piccolo, con_piano, true);
    c.scrivi({f.stazioni, f.celle, f.piano});
  }
  const Compilati f = compilati(scenario_incorporato(), false, true);
  c.scrivi({f.stazioni, f.celle, ""});
}

void semi_accodato(Cartella c, const Scenario& piccolo) {
  const Scenario incorporato = scenario_incorporato();
  const std::string basi[] = {prova::elf_finto(512), prova::pe_finto(0x600),
                              prova::pe_finto(0x600, 64)};
  for (const std::string& base : basi) {
    const bool windows = eseguibile_windows(base);
    c.scrivi(base);
    const std::string pacchetto = componi_pacchetto(base, windows, piccolo, "base").byte;
    c.scrivi(pacchetto);
    c.scrivi(pacchetto.substr(0, pacchetto.size() - 30));  // cut short
  }
  // The embedded scenario packed onto the ELF base, as not for Windows.
  c.scrivi(componi_pacchetto(basi[0], false, incorporato, "base").byte);
  // Names that would lead the package's files out of its folder, which it
  // must refuse.
  for (const auto& [nome, numero] :
       {std::pair{"..\\Fuori", "11"}, std::pair{"Prova", "../11"}, std::pair{"CON", "11"}}) {
    Scenario ostile = piccolo;
    ostile.nome_linea = nome;
    ostile.numero_treno = numero;
    // Each hostile pair is packed onto the first PE base as a Windows package.
    c.scrivi(componi_pacchetto(basi[1], true, ostile, "base").byte);
  }
}

void semi_check(Cartella c, const Scenario& s) {
  const Scenario incorporato = scenario_incorporato();
  // Four inputs: the small texts, the embedded ones, the broken ones and the small line text
  // alone, with no NUL and so no train text.
  c.scrivi(testo(s.linea) + '\0' + testo(s.treno));
  c.scrivi(testo(incorporato.linea) + '\0' + testo(incorporato.treno));
  Scenario guasto = s;
  guasto.linea[1] = "lunghezza percorso,    100";  // the curve beyond the line
  guasto.treno[6] = "stazione,    300,  4,  100";  // a station cut short
  c.scrivi(testo(guasto.linea) + '\0' + testo(guasto.treno));
  c.scrivi(testo(s.linea));
}

// Writes one message in the language server's framing into a string, so that a seed can chain
// several messages.
std::string incornicia(const Json& m) {
  std::ostringstream out;
  lsp::scrivi_messaggio(out, m);
  return out.str();
}

void semi_lsp(Cartella c, const Scenario& s) {
  const std::string linea = "file:///fuzz/Prova_linea.txt";
  const std::string treno = "file:///fuzz/Prova_11-.txt";
  // A request carries an id and a notification none, as JSON-RPC asks; only requests get an
  // answer.
  const auto richiesta = [](int id, const std::string& metodo, const Json& parametri) {
    return incornicia({{"jsonrpc", "2.0"}, {"id", id}, {"method", metodo}, {"params", parametri}});
  };
  const auto notifica = [](const std::string& metodo, const Json& parametri) {
    return incornicia({{"jsonrpc", "2.0"}, {"method", metodo}, {"params", parametri}});
  };
  const auto apri = [&](const std::string& uri, const std::string& t) {
    return notifica("textDocument/didOpen",
                    {{"textDocument",
                      {{"uri", uri}, {"languageId", "scenario"}, {"version", 1}, {"text", t}}}});
  };
  const auto su = [](const std::string& uri, long riga, long carattere) {
    return Json{{"textDocument", {{"uri", uri}}},
                {"position", {{"line", riga}, {"character", carattere}}}};
  };
  // The client offers both UTF-8 and UTF-16 position encodings and snippets in completions;
  // initialized follows initialize as the protocol requires.
  const std::string inizio =
      richiesta(0, "initialize",
                {{"capabilities",
                  {{"general", {{"positionEncodings", {"utf-8", "utf-16"}}}},
                   {"textDocument",
                    {{"completion", {{"completionItem", {{"snippetSupport", true}}}}}}}}}}) +
      notifica("initialized", Json::object());
  // shutdown, with id 99, then exit, so each session ends as an editor closes it.
  const std::string fine = richiesta(99, "shutdown", nullptr) + notifica("exit", nullptr);
  const std::string testo_linea = prova::unisci(s.linea, "\n");
  const std::string testo_treno = prova::unisci(s.treno, "\n");

  c.scrivi(inizio + apri(linea, testo_linea) + apri(treno, testo_treno) +
           richiesta(1, "textDocument/hover", su(linea, 10, 3)) +
           richiesta(2, "textDocument/completion", su(treno, 11, 0)) +
           richiesta(3, "textDocument/documentSymbol", {{"textDocument", {{"uri", linea}}}}) +
           richiesta(4, "textDocument/codeAction",
                     {{"textDocument", {{"uri", treno}}},
                      {"range",
                       {{"start", {{"line", 10}, {"character", 0}}},
                        {"end", {{"line", 10}, {"character", 20}}}}},
                      {"context", {{"diagnostics", Json::array()}}}}) +
           notifica("textDocument/didChange", {{"textDocument", {{"uri", linea}, {"version", 2}}},
                                               {"contentChanges",
                                                {{{"range",
                                                   {{"start", {{"line", 1}, {"character", 22}}},
                                                    {"end", {{"line", 1}, {"character", 27}}}}},
                                                  {"text", "200"}}}}}) +
           notifica("textDocument/didSave", {{"textDocument", {{"uri", linea}}}}) +
           notifica("textDocument/didClose", {{"textDocument", {{"uri", treno}}}}) + fine);
  // A change with no range replaces the whole train text, here with "segnale, 1" added straight
  // after its end.
  c.scrivi(inizio + apri(treno, testo_treno) +
           notifica("textDocument/didChange",
                    {{"textDocument", {{"uri", treno}, {"version", 2}}},
                     {"contentChanges", {{{"text", testo_treno + "segnale, 1"}}}}}) +
           fine);
  // Broken framing: a body of 5 bytes, {"a":, followed by a Content-Type header, then a
  // Content-Length of 21 digits, beyond any 64-bit integer, before the closing messages.
  c.scrivi("Content-Length: 5\r\n\r\n{\"a\":Content-Type: x\r\n\r\n" + inizio +
           "Content-Length: 999999999999999999999\r\n\r\n" + fine);
}

void semi_anteprima(Cartella c) {
  // Five parts per seed: the method, the path, an address with its port, a fourth field and the
  // port; the seeds vary the method with a POST, the path with one climbing by "..", and the
  // address with IPv6 loopback and an outside name.
  c.scrivi({"GET", "/", "127.0.0.1:8080", "", "8080"});
  c.scrivi({"GET", "/dati?v=3", "localhost:41000", "", "41000"});
  c.scrivi({"GET", "/eventi", "[::1]:9000", "::1", "9000"});
  c.scrivi({"POST", "/", "127.0.0.1:8080", "", "8080"});
  c.scrivi({"GET", "/../docs", "esempio.it:8080", "0.0.0.0", "8080"});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: genera_semi_strumento CARTELLA\n");
    return 2;
  }
  const fs::path radice = argv[1];
  const Scenario piccolo = scenario_piccolo();
  // The small scenario is compiled with a plan, the embedded one without; both sets of files feed
  // several folders.
  const Compilati file_piccolo = compilati(piccolo, true);
  const Compilati file_incorporato = compilati(scenario_incorporato(), false);

  // Each temporary Cartella creates its folder before the function writes into it.
  semi_binari(Cartella(radice, "binari"), file_piccolo, file_incorporato);
  semi_vista(Cartella(radice, "vista"), piccolo, file_piccolo, file_incorporato);
  semi_decompila(Cartella(radice, "decompila"), piccolo);
  semi_accodato(Cartella(radice, "accodato"), piccolo);
  semi_check(Cartella(radice, "check"), piccolo);
  semi_lsp(Cartella(radice, "lsp"), piccolo);
  semi_anteprima(Cartella(radice, "anteprima"));
  std::printf("semi dei bersagli dello strumento in %s\n", radice.string().c_str());
  return 0;
}
