/*
 * Tests the preview from three sides: rispondi's answers to requests, apart from any socket; the
 * served page against the file page of pagina_vista; and Anteprima, which recompiles the texts
 * that AnteprimaProva writes into its folder as each test rewrites them. For Anteprima, come_view
 * builds the expected data the way view --line --train does, by verifying and compiling the same
 * texts, and every test compares the parsed JSON of Anteprima::dati() with it, along with the
 * versione and disegno counters. The last test drives the command line and expects every unusable
 * combination of view options to exit with 2, nothing on out and its message on err.
 */
#include "tools/anteprima/anteprima.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/anteprima/richieste.h"
#include "tools/disegno/vista.h"
#include "tools/motore/verifica.h"
#include "tools/prova/strumento.h"

namespace progetto1::strumento {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// ---- the answers to requests ------------------------------------------------

constexpr std::string_view kPagina = "<!DOCTYPE html><p>pagina</p>";
// Like kPagina, this text is searched for in every refused body, to prove that no 403, 404 or 405
// carries the page or the data.
constexpr std::string_view kDati = R"({"versione":3})";

// Returns the first header with exactly this name (case counts), or nullptr, so EXPECT_EQ(...,
// nullptr) tests for absence and a dereference needs a check first.
const std::string* intestazione(const Risposta& r, const std::string& nome) {
  for (const auto& [n, v] : r.intestazioni) {
    if (n == nome) return &v;
  }
  return nullptr;
}

TEST(Richieste, SoloLeTreRisposteAChiNominaLAnteprima) {
  const Ascolto a{"127.0.0.1", 4321};
  struct Caso {
    const char* metodo;
    const char* bersaglio;
    const char* host;
    int stato;
  };
  const Caso casi[] = {
      {"GET", "/", "127.0.0.1:4321", 200},
      {"GET", "/", "localhost:4321", 200},
      {"GET", "/", "LocalHost:4321", 200},
      {"GET", "/?x=1", "127.0.0.1:4321", 200},
      {"GET", "/dati", "127.0.0.1:4321", 200},
      {"GET", "/eventi", "localhost:4321", 200},
      // Another site's name turned to 127.0.0.1, another port, none at all.
      {"GET", "/", "attacco.example:4321", 403},
      {"GET", "/dati", "attacco.example", 403},
      {"GET", "/", "127.0.0.1:4322", 403},
      {"GET", "/", "127.0.0.1", 403},
      {"GET", "/", "", 403},
      {"GET", "/", "127.0.0.1:4321.attacco.example", 403},
      // Nothing but the three.
      {"GET", "/../", "127.0.0.1:4321", 404},
      {"GET", "/etc/passwd", "127.0.0.1:4321", 404},
      {"GET", "/../../../../etc/passwd", "127.0.0.1:4321", 404},
      {"GET", "/%2e%2e/%2e%2e/etc/passwd", "127.0.0.1:4321", 404},
      {"GET", "//etc/passwd", "127.0.0.1:4321", 404},
      {"GET", "/dati/../eventi", "127.0.0.1:4321", 404},
      {"GET", "/Corsanta_linea.txt", "127.0.0.1:4321", 404},
      {"GET", "/index.html", "127.0.0.1:4321", 404},
      {"GET", "", "127.0.0.1:4321", 404},
      {"GET", "http://127.0.0.1:4321/", "127.0.0.1:4321", 404},
      {"POST", "/dati", "127.0.0.1:4321", 405},
      {"HEAD", "/", "127.0.0.1:4321", 405},
      {"OPTIONS", "/eventi", "127.0.0.1:4321", 405},
  };
  for (const Caso& c : casi) {
    // One loop runs every case, so each failure is labelled with its method, target and Host.
    SCOPED_TRACE(std::string(c.metodo) + " " + c.bersaglio + " Host: " + c.host);
    const Risposta r = rispondi({c.metodo, c.bersaglio, c.host}, a, kPagina, kDati);
    EXPECT_EQ(r.stato, c.stato);
    // No answer of any status carries a cross-origin header, whether the exact name or anything
    // starting with Access-Control-.
    EXPECT_EQ(intestazione(r, "Access-Control-Allow-Origin"), nullptr);
    for (const auto& [nome, valore] : r.intestazioni) {
      // rfind with position 0 can only match at the start, so this is a starts-with test.
      EXPECT_EQ(nome.rfind("Access-Control-", 0), std::string::npos) << nome;
    }
    // Refusals too must have a Content-Type and Cache-Control: no-store, which semplice sets for
    // 403, 404 and 405.
    ASSERT_NE(intestazione(r, "Content-Type"), nullptr);
    EXPECT_EQ(*intestazione(r, "Cache-Control"), "no-store");
    // flusso is set only on a 200 for /eventi, the case where the socket is handed to the event
    // stream instead of getting a body.
    EXPECT_EQ(r.flusso, c.stato == 200 && std::string_view(c.bersaglio) == "/eventi");
    if (c.stato != 200) {
      EXPECT_EQ(r.corpo.find(kPagina), std::string::npos);
      EXPECT_EQ(r.corpo.find(kDati), std::string::npos);
    }
  }
}

// Each of the three paths gets its own content type; /eventi's body is empty because its events
// are written later on the open socket.
TEST(Richieste, OgniRispostaColSuoTipoESuoCorpo) {
  const Ascolto a{"127.0.0.1", 80};
  const Risposta pagina = rispondi({"GET", "/", "localhost:80"}, a, kPagina, kDati);
  EXPECT_EQ(pagina.corpo, kPagina);
  EXPECT_EQ(*intestazione(pagina, "Content-Type"), "text/html; charset=utf-8");
  const Risposta dati = rispondi({"GET", "/dati", "localhost:80"}, a, kPagina, kDati);
  EXPECT_EQ(dati.corpo, kDati);
  EXPECT_EQ(*intestazione(dati, "Content-Type"), "application/json");
  const Risposta eventi = rispondi({"GET", "/eventi", "localhost:80"}, a, kPagina, kDati);
  EXPECT_EQ(eventi.corpo, "");
  EXPECT_EQ(*intestazione(eventi, "Content-Type"), "text/event-stream");
}

TEST(Richieste, UnAltroIndirizzoSoloSeLAnteprimaViAscolta) {
  const Richiesta r{"GET", "/", "192.168.1.5:8000"};
  EXPECT_EQ(rispondi(r, {"127.0.0.1", 8000}, kPagina, kDati).stato, 403);
  EXPECT_EQ(rispondi(r, {"192.168.1.5", 8000}, kPagina, kDati).stato, 200);
  EXPECT_EQ(rispondi({"GET", "/", "localhost:8000"}, {"192.168.1.5", 8000}, kPagina, kDati).stato,
            200);
  EXPECT_EQ(rispondi({"GET", "/", "[::1]:8000"}, {"::1", 8000}, kPagina, kDati).stato, 200);
  EXPECT_EQ(rispondi({"GET", "/", "[::1]:8000"}, {"127.0.0.1", 8000}, kPagina, kDati).stato, 403);
}

// ---- the served page ----------------------------------------------------------

TEST(PaginaServita, LaStessaPaginaConIDatiDalServer) {
  // The served page starts with null data and opens an EventSource on /eventi, and its content
  // policy adds connect-src 'self'. The file page has none of these.
  const std::string servita = pagina_servita("Prova", "11");
  const std::string file = pagina_vista(prova::dati_prova(true), nullptr);
  // The policy of the file, and fetches from its own origin.
  EXPECT_NE(file.find("img-src data:\">"), std::string::npos);
  EXPECT_NE(servita.find("img-src data:; connect-src 'self'\">"), std::string::npos);
  EXPECT_EQ(file.find("connect-src"), std::string::npos);
  EXPECT_EQ(file.find("EventSource"), std::string::npos);
  EXPECT_NE(servita.find("new EventSource(\"/eventi\")"), std::string::npos);
  EXPECT_NE(servita.find("id=\"dati\">null</script>"), std::string::npos);
  // Everything else the same: the page's parts and its style.
  const std::string inizio_codice = "function avvia(D, prima) {";
  const std::size_t a = servita.find(inizio_codice);
  const std::size_t b = file.find(inizio_codice);
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  // The span from "function avvia(D, prima) {" to the first line holding only "}" must be the same
  // text in both pages, so both draw with the same code.
  const std::string fine_codice = "\n}\n";
  EXPECT_EQ(servita.substr(a, servita.find(fine_codice, a) - a),
            file.substr(b, file.find(fine_codice, b) - b));
}

// ---- the texts compiled again on every change -----------------------------------

class AnteprimaProva : public prova::CartellaProva {
 protected:
  // Each test starts from a line and a train that compile. The file names carry the name "Prova"
  // and the number "11" that testi() also passes.
  void SetUp() override {
    CartellaProva::SetUp();
    linea_ = cartella_ / "Prova_linea.txt";
    treno_ = cartella_ / "Prova_11-.txt";
    scrivi_linea(prova::linea_prova());
    prova::scrivi(treno_, prova::unisci(prova::treno_prova()));
  }
  void scrivi_linea(const prova::Righe& r) { prova::scrivi(linea_, prova::unisci(r)); }
  TestiAnteprima testi() const { return {linea_, treno_, "Prova", "11"}; }
  // The data of view --line --train for these texts, compiled to files.
  Json come_view(const prova::Righe& linea) const {
    // The files' paths are passed as the names that diagnostics carry, so the expected data names
    // the same files that Anteprima reads.
    const EsitoVerifica e = verifica(prova::unisci(linea), prova::unisci(prova::treno_prova()),
                                     "Prova", "11", linea_.string(), treno_.string());
    const DatiMappa d = prova::dati_compilati(
        compila(prova::unisci(linea), prova::unisci(prova::treno_prova()), "Prova", "11", true));
    // Dumping and parsing again turns dati_vista's result into this file's ordered Json, so it
    // compares equal to the parsed text of Anteprima.
    return Json::parse(dati_vista(d, &e).dump());
  }
  fs::path linea_, treno_;
};

// Dereferences dati(), which the constructor has already set: the first test finds versione 0
// before any aggiorna.
Json dati(const Anteprima& a) { return Json::parse(*a.dati()); }

// The row must match exactly, spaces included; the EXPECT_NE reports the test line no longer
// holding it.
prova::Righe con_pendenza(const std::string& riga) {
  prova::Righe r = prova::linea_prova();
  const auto i = std::find(r.begin(), r.end(), "pendenza,   2000,   5");
  EXPECT_NE(i, r.end());
  *i = riga;
  return r;
}

// Counters through four compilations: the constructor's gives versione 0 and disegno 0, a good
// save raises both, a broken one raises only versione and keeps the last drawing's data, and
// mending raises both again, ending at versione 3 and disegno 2.
TEST_F(AnteprimaProva, DaOgniSalvataggioIlDisegnoDiViewEDaUnTestoRottoLUltimoBuono) {
  Anteprima a(testi());
  Json j = dati(a);
  EXPECT_EQ(j["versione"], 0);
  EXPECT_EQ(j["disegno"], 0);
  EXPECT_TRUE(j["fermo"].is_null());
  EXPECT_EQ(j["dati"], come_view(prova::linea_prova()));

  // Nothing changed: nothing compiled.
  EXPECT_FALSE(a.aggiorna());
  EXPECT_EQ(dati(a)["versione"], 0);

  const prova::Righe ripida = con_pendenza("pendenza,   2000,   12");
  scrivi_linea(ripida);
  EXPECT_TRUE(a.aggiorna());
  j = dati(a);
  EXPECT_EQ(j["versione"], 1);
  EXPECT_EQ(j["disegno"], 1);
  EXPECT_TRUE(j["fermo"].is_null());
  EXPECT_EQ(j["dati"], come_view(ripida));
  // The steeper gradient must change the drawn gradients, or the equality with come_view above
  // would prove nothing about recompiling.
  EXPECT_NE(j["dati"]["pendenze"], come_view(prova::linea_prova())["pendenze"]);

  // A word where the gradient's number goes stops the reading: the drawing
  // stays, and the data says why.
  scrivi_linea(con_pendenza("pendenza,   2000,   dodici"));
  EXPECT_TRUE(a.aggiorna());
  j = dati(a);
  EXPECT_EQ(j["versione"], 2);
  // disegno stays 1 and dati still equals the steep line's drawing, while fermo explains the stop.
  EXPECT_EQ(j["disegno"], 1);
  EXPECT_EQ(j["dati"], come_view(ripida));
  ASSERT_TRUE(j["fermo"].is_object());
  // Every diagnostic is an error, the first names the line file and quotes the row with the word,
  // and compilazione mentions an error.
  ASSERT_FALSE(j["fermo"]["diagnostiche"].empty());
  for (const Json& d : j["fermo"]["diagnostiche"]) EXPECT_EQ(d["gravita"], "errore");
  EXPECT_EQ(j["fermo"]["diagnostiche"][0]["file"], linea_.string());
  EXPECT_NE(j["fermo"]["diagnostiche"][0]["testo_riga"].get<std::string>().find("dodici"),
            std::string::npos);
  EXPECT_NE(j["fermo"]["compilazione"].get<std::string>().find("errore"), std::string::npos);

  // Mended: the drawing follows.
  const prova::Righe dolce = con_pendenza("pendenza,   2000,   3");
  scrivi_linea(dolce);
  EXPECT_TRUE(a.aggiorna());
  j = dati(a);
  EXPECT_EQ(j["versione"], 3);
  EXPECT_EQ(j["disegno"], 2);
  EXPECT_TRUE(j["fermo"].is_null());
  EXPECT_EQ(j["dati"], come_view(dolce));
}

// A train file that is removed, or replaced by a folder, counts as a change: the drawing stays and
// fermo's motivo names the path. Writing the first bytes back clears fermo, and since those texts
// give the first drawing, dati equals prima again.
TEST_F(AnteprimaProva, UnTestoCheMancaUnMomentoNonTogliIlDisegno) {
  Anteprima a(testi());
  const Json prima = dati(a)["dati"];
  fs::remove(treno_);
  EXPECT_TRUE(a.aggiorna());
  Json j = dati(a);
  EXPECT_EQ(j["dati"], prima);
  ASSERT_TRUE(j["fermo"].is_object());
  EXPECT_NE(j["fermo"]["motivo"].get<std::string>().find(treno_.string()), std::string::npos);
  // Nor a folder in its place.
  fs::create_directory(treno_);
  a.aggiorna();
  j = dati(a);
  EXPECT_EQ(j["dati"], prima);
  ASSERT_TRUE(j["fermo"].is_object());
  EXPECT_NE(j["fermo"]["motivo"].get<std::string>().find(treno_.string()), std::string::npos);
  fs::remove(treno_);
  prova::scrivi(treno_, prova::unisci(prova::treno_prova()));
  EXPECT_TRUE(a.aggiorna());
  j = dati(a);
  EXPECT_TRUE(j["fermo"].is_null());
  EXPECT_EQ(j["dati"], prima);
}

// Putting the old write time back after an edit of the same size leaves size and time unchanged,
// as on a file system keeping whole seconds, so only the bytes can show aggiorna the new text.
TEST_F(AnteprimaProva, UnTestoDellaStessaMisuraNelloStessoSecondoSiVedeDaiByte) {
  Anteprima a(testi());
  // As a file system that keeps whole seconds shows a second save: the same
  // size and the same time.
  const fs::file_time_type ora = fs::last_write_time(linea_);
  const prova::Righe altra = con_pendenza("pendenza,   2000,   6");
  // This equality is what the test rests on: "6" replaces "5", one character for one.
  ASSERT_EQ(prova::unisci(altra).size(), prova::unisci(prova::linea_prova()).size());
  scrivi_linea(altra);
  fs::last_write_time(linea_, ora);
  EXPECT_TRUE(a.aggiorna());
  EXPECT_EQ(dati(a)["dati"], come_view(altra));
}

// The opposite case: only the time moves, 5 s later, with the bytes unchanged, so aggiorna must
// compare the bytes and skip the compilation, leaving versione at 0.
TEST_F(AnteprimaProva, UnTestoRiscrittoUgualeNonSiCompilaDiNuovo) {
  Anteprima a(testi());
  // The same bytes saved again: a new time, no new compilation.
  fs::last_write_time(linea_, fs::last_write_time(linea_) + std::chrono::seconds(5));
  EXPECT_FALSE(a.aggiorna());
  EXPECT_EQ(dati(a)["versione"], 0);
}

// ---- the command line -------------------------------------------------------------

TEST_F(AnteprimaProva, LeRigheDiComandoCheNonServono) {
  // Cases for each unusable combination of options: --dir missing without --serve, --serve without
  // --line, and --port without --serve. Also --serve with --dir or --out, a port of 70000 (above
  // 65535), and train and line files whose names give no number or name. Last come a train file
  // that is never written and an --address that is a name, which ascolta refuses with this exact
  // message.
  const std::string l = linea_.string();
  const std::string t = treno_.string();
  const std::string altro = (cartella_ / "testo.txt").string();
  prova::scrivi(altro, prova::unisci(prova::treno_prova()));
  struct Caso {
    std::vector<std::string> argomenti;
    const char* messaggio;
  };
  const Caso casi[] = {
      {{"view", "--line", l, "--train", t}, "manca l'opzione obbligatoria --dir"},
      {{"view", "--serve"}, "--serve va data insieme a --line"},
      {{"view", "--line", l, "--train", t, "--port", "8000"}, "--port va data insieme a --serve"},
      {{"view", "--line", l, "--train", t, "--serve", "--dir", "."}, "non vanno date insieme"},
      {{"view", "--line", l, "--train", t, "--serve", "--out", "x.html"}, "non vanno date insieme"},
      {{"view", "--line", l, "--train", t, "--serve", "--port", "70000"}, "valore non valido"},
      {{"view", "--line", l, "--train", altro, "--serve"}, "dai il numero del treno con --number"},
      {{"view", "--line", altro, "--train", t, "--serve"}, "dai il nome della linea con --name"},
      {{"view", "--line", l, "--train", (cartella_ / "Prova_12-.txt").string(), "--serve"},
       "Prova_12-.txt"},
      {{"view", "--line", l, "--train", t, "--serve", "--address", "localhost"},
       "--address \"localhost\": non è un indirizzo IP"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.messaggio);
    const prova::Esito e = prova::esegui(c.argomenti);
    EXPECT_EQ(e.stato, 2);
    EXPECT_EQ(e.out, "");
    EXPECT_NE(e.err.find(c.messaggio), std::string::npos) << e.err;
  }
}

}  // namespace
}  // namespace progetto1::strumento
