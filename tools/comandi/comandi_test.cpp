// The tool as authors use it: in-process through esegui_scenario, and as the
// built `scenario` program next to the built package.
#include "tools/comandi/comandi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "model/cp1252.h"
#include "tools/binari/decodifica.h"
#include "tools/comandi/sottocomandi.h"
#include "tools/disegno/mappa.h"
#include "tools/motore/compilazione.h"
#include "tools/prova/strumento.h"
#include "tools/prova/xml.h"

namespace progetto1::strumento {
namespace {

using namespace prova;

// The StrumentoProva fixture, unchanged. esegui, compile, testi, contenuto and the paths linea_,
// treno_, uscita_ and cartella_ come from it; esegui returns an Esito with the status and both
// streams.
class Strumento : public prova::StrumentoProva {};

// ---- help and usage ----------------------------------------------------------

TEST_F(Strumento, AiutoDiOgniSottocomando) {
  // The top-level help must name the subcommands and carry the example footer, and each
  // subcommand's help must name its own options.
  const Esito e = esegui({"--help"});
  EXPECT_EQ(e.stato, 0);
  for (const char* s : {"compile", "texts", "dump", "map", "Esempio"}) {
    EXPECT_NE(e.out.find(s), std::string::npos) << s;
  }
  const Esito c = esegui({"compile", "--help"});
  EXPECT_EQ(c.stato, 0);
  for (const char* s : {"--line", "--train", "--name", "--number", "--out", "--no-plan", "--json",
                        "Stato d'uscita", "viene creata"}) {
    EXPECT_NE(c.out.find(s), std::string::npos) << s;
  }
  for (const char* sotto : {"texts", "dump", "map"}) {
    const Esito s = esegui({sotto, "--help"});
    EXPECT_EQ(s.stato, 0) << sotto;
    EXPECT_NE(s.out.find("--help"), std::string::npos) << sotto;
  }
}

TEST_F(Strumento, VersioneSuUnaRiga) {
  const Esito e = esegui({"--version"});
  EXPECT_EQ(e.stato, 0);
  // The version line is "scenario" followed by three dotted numbers, written on stdout alone.
  EXPECT_TRUE(std::regex_match(e.out, std::regex("scenario [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << e.out;
  EXPECT_EQ(e.err, "");
  // The manual names the same version.
  const Esito m = esegui({"help", "--man"});
  // The manual's .TH line must quote the same version text, taken without its newline.
  EXPECT_NE(m.out.find(".TH SCENARIO 1 \"\" \"" + e.out.substr(0, e.out.size() - 1) + "\""),
            std::string::npos);
}

// The manual page says what --help says: every subcommand with its summary,
// every option of each, and its help text, in lines that roff takes as text.
TEST_F(Strumento, PaginaDiManualeDagliAiuti) {
  const Esito m = esegui({"help", "--man"});
  ASSERT_EQ(m.stato, 0);
  // Roff takes a bare '-' as a hyphen, so the manual writes "\-". Stepping two places skips the
  // inserted backslash and the dash, so "--out" becomes "\-\-out".
  const auto in_roff = [](std::string s) {
    for (std::size_t i = s.find('-'); i != std::string::npos; i = s.find('-', i + 2)) {
      s.insert(i, "\\");
    }
    return s;
  };
  for (const Sottocomando& s : sottocomandi()) {
    const std::size_t inizio = m.out.find(std::string(".SS ") + s.nome + "\n");
    ASSERT_NE(inizio, std::string::npos) << s.nome;
    // The section runs to the next .SS, or to the end of the page for the last subcommand.
    const std::size_t fine = m.out.find(".SS ", inizio + 1);
    const std::string parte = m.out.substr(inizio, fine - inizio);
    EXPECT_NE(parte.find(in_roff(s.sommario)), std::string::npos) << s.nome;
    const Esito aiuto = esegui({s.nome, "--help"});
    std::istringstream righe(aiuto.out);
    std::string ultima;  // of its help text
    for (std::string riga; std::getline(righe, riga);) {
      if (!riga.empty()) ultima = riga;
      // Each option of the subcommand (but its -h,--help, said once).
      if (!riga.starts_with("  --")) continue;
      // The option's word ends at the first space, so "--out" is taken from a row beginning "
      // --out ".
      const std::string opzione = riga.substr(2, riga.find(' ', 2) - 2);
      EXPECT_NE(parte.find("\\fB" + in_roff(opzione)), std::string::npos)
          << s.nome << " " << opzione;
    }
    // The help text's last line must also end a line of the page.
    EXPECT_NE(parte.find(in_roff(ultima) + "\n"), std::string::npos) << s.nome << ": " << ultima;
  }
  std::istringstream righe(m.out);
  // Every line roff reads as a request, meaning any line starting with '.' or '\'', must use one
  // of these macros; a text line starting that way would be swallowed.
  const std::regex richiesta("\\.(TH|SH|SS|PP|TP|nf|fi|B|I|RI|br)( .*)?");
  for (std::string riga; std::getline(righe, riga);) {
    if (riga.starts_with('.') || riga.starts_with('\'')) {
      EXPECT_TRUE(std::regex_match(riga, richiesta)) << riga;
    }
  }
}

TEST_F(Strumento, ErroriDUsoStato2) {
  // Each case is a usage error: no subcommand, an unknown one, a missing --train, an unknown
  // option, dump with no file, and map with a PNG output. Each must end with status 2, print
  // nothing on stdout and write nothing.
  testi(prova::linea_prova(), prova::treno_prova());
  const std::vector<std::vector<std::string>> casi = {
      {},
      {"boh"},
      {"compile", "--line", linea_.string()},
      {"compile", "--line", linea_.string(), "--train", treno_.string(), "--name", "Prova",
       "--number", "11", "--out", uscita_.string(), "--sconosciuta"},
      {"dump"},
      {"map", "--dir", uscita_.string(), "--name", "Prova", "--number", "11", "--out", "x.png"},
  };
  for (const auto& c : casi) {
    const Esito e = esegui(c);
    EXPECT_EQ(e.stato, 2) << (c.empty() ? "" : c[0]);
    EXPECT_EQ(e.out, "") << (c.empty() ? "" : c[0]);
  }
  EXPECT_TRUE(contenuto(uscita_).empty());

  // With no words, the library's "subcommand required" message is translated and lists all ten
  // table names.
  EXPECT_EQ(esegui({}).err,
            "scenario: serve un sottocomando: compile, check, texts, dump, map, view, decompile, "
            "package, help o lsp\n"
            "Usa --help per l'aiuto.\n");
  EXPECT_EQ(esegui({"compile", "--line", linea_.string()}).err,
            "scenario: manca l'opzione obbligatoria --train\nUsa --help per l'aiuto.\n");
}

// Every usage error in Italian, the library's own included; a misspelled
// subcommand or option gets the nearest one.
TEST_F(Strumento, ErroriDUsoInItalianoConIlSuggerimento) {
  struct Caso {
    std::vector<std::string> argomenti;
    const char* messaggio;
  };
  // The first two cases come from parola_sconosciuta and the next three from the library's
  // translated errors. The last comes from a subcommand's own failure, which also exits with
  // status 2.
  const Caso casi[] = {
      {{"chek"},
       "sottocomando sconosciuto \"chek\"; forse \"check\"?\nI sottocomandi sono: compile, "
       "check, texts, dump, map, view, decompile, package, help o lsp."},
      {{"check", "--lin", "l.txt", "--train", "t.txt"},
       "opzione sconosciuta --lin per check; forse \"--line\"?"},
      {{"compile", "--sconosciuta"}, "opzione sconosciuta --sconosciuta per compile"},
      {{"check", "--line", "l.txt", "--train", "t.txt", "--format", "xml"},
       "--format: valore \"xml\" non ammesso (ammessi: text, json, sarif)"},
      {{"map", "--dir", ".", "--name", "A", "--number", "1", "--out"},
       "numero di valori sbagliato per --out (manca il valore, o ce ne sono troppi)"},
      {{"dump", "manca.dat"},
       "impossibile leggere il file \"manca.dat\": il file o la cartella non esiste"},
  };
  for (const Caso& c : casi) {
    const Esito e = esegui(c.argomenti);
    EXPECT_EQ(e.stato, 2) << c.argomenti[0];
    // The hint line is cut off and trailing newlines are trimmed, so only the message itself is
    // compared.
    const std::string err = e.err.substr(0, e.err.find("\nUsa --help"));
    EXPECT_EQ(err.substr(0, err.find_last_not_of('\n') + 1),
              std::string("scenario: ") + c.messaggio)
        << c.argomenti[0];
  }
}

TEST(NomeValido, NomiDiFileSicuri) {
  struct Caso {
    const char* nome;
    bool valido;
    const char* cp1252;
  };
  // Empty names, dots, path separators, a colon, a question mark and a newline are refused; the
  // euro sign passes because the code page has it.
  const Caso casi[] = {
      {"Corsanta", true, "Corsanta"},
      {"7402", true, "7402"},
      {"Città", true, "Citt\xE0"},
      {"", false, ""},
      {".", false, ""},
      {"..", false, ""},
      {"a/b", false, ""},
      {"a\\b", false, ""},
      {"a:b", false, ""},
      {"a?b", false, ""},
      {"a\nb", false, ""},
      {"\xE2\x82\xAC", true, "\x80"},  // the euro sign exists in the code page
      {"\xE4\xB8\xAD", false, ""},     // a character the code page lacks
  };
  for (const Caso& c : casi) {
    std::string cp, motivo;
    EXPECT_EQ(nome_valido(c.nome, cp, motivo), c.valido) << c.nome;
    // The converted name is checked only on success, and every failure must give a reason.
    if (c.valido) {
      EXPECT_EQ(cp, c.cp1252) << c.nome;
    }
    if (!c.valido) {
      EXPECT_FALSE(motivo.empty()) << c.nome;
    }
  }
}

TEST_F(Strumento, NomeConSeparatoreRifiutato) {
  testi(prova::linea_prova(), prova::treno_prova());
  std::vector<std::string> a = compile_args();
  // Index 6 holds the value given to --name.
  a[6] = "../fuori";
  const Esito e = compile(a);
  EXPECT_EQ(e.stato, 2);
  EXPECT_NE(e.err.find("--name"), std::string::npos);
  EXPECT_TRUE(contenuto(uscita_).empty());
  // Nothing was written outside the output folder either.
  EXPECT_TRUE(contenuto(cartella_).count("fuori_linea.dat") == 0);
}

// ---- compile -------------------------------------------------------------------

TEST_F(Strumento, CompilePulitoJson) {
  testi(prova::linea_prova(), prova::treno_prova());
  const Esito e = compile(compile_args());
  EXPECT_EQ(e.stato, 0) << e.err;
  // The JSON summary lists the three files in the order they are written.
  EXPECT_EQ(e.out,
            "{\"codice_errore\":0,\"posizione_errore\":0,\"fatal\":null,\"files\":"
            "[\"Prova_linea.dat\",\"Prova_11.sim\",\"Prova_11.dat\"]}\n");
  EXPECT_EQ(e.err, "");
  // Only the three files: nothing provisional left behind.
  const auto c = contenuto(uscita_);
  EXPECT_EQ(c.size(), 3u);
  // The files on disk must match, byte for byte, those of the in-process compiler given the same
  // texts, name and number.
  const EsitoCompilazione atteso = compila(leggi(linea_), leggi(treno_), "Prova", "11", true);
  for (const FileUscita& f : atteso.file) EXPECT_TRUE(c.at(f.first) == f.second) << f.first;
}

TEST_F(Strumento, CompilePulitoSenzaJson) {
  testi(prova::linea_prova(), prova::treno_prova());
  const Esito e = compile(compile_args(false));
  EXPECT_EQ(e.stato, 0);
  EXPECT_EQ(e.err, "");
  EXPECT_EQ(e.out, "scritto " + (uscita_ / "Prova_linea.dat").string() + "\nscritto " +
                       (uscita_ / "Prova_11.sim").string() + "\nscritto " +
                       (uscita_ / "Prova_11.dat").string() + "\n");
}

// The place of a diagnostic: the caller's default (the platform's), unless
// --diagnostics chooses.
TEST_F(Strumento, FormaDelLuogoPredefinitaOScelta) {
  testi(prova::linea_prova(), prova::treno_segnale_doppio());
  const std::string gcc = treno_.string() + ":17:1: errore 16: ";
  const std::string msvc = treno_.string() + "(17,1): errore 16: ";
  struct Caso {
    FormaLuogo predefinita;
    const char* scelta;
    const std::string& inizio;
  };
  // The caller's default applies when no choice is given, and a choice overrides it in either
  // direction.
  const Caso casi[] = {
      {FormaLuogo::kCompilatore, nullptr, gcc},  {FormaLuogo::kVisualStudio, nullptr, msvc},
      {FormaLuogo::kCompilatore, "msvc", msvc},  {FormaLuogo::kVisualStudio, "gcc", gcc},
      {FormaLuogo::kVisualStudio, "msvc", msvc},
  };
  for (const Caso& c : casi) {
    std::vector<std::string> a = compile_args(false);
    // esegui_scenario takes a full argv, so the program name comes first.
    a.insert(a.begin(), "scenario");
    if (c.scelta != nullptr) a.insert(a.end(), {"--diagnostics", c.scelta});
    std::vector<const char*> argv;
    for (const std::string& x : a) argv.push_back(x.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(esegui_scenario(static_cast<int>(argv.size()), argv.data(), out, err, sistema_file(),
                              c.predefinita),
              1);
    // rfind at position 0 checks that err starts with the expected place.
    EXPECT_EQ(err.str().rfind(c.inizio, 0), 0u) << err.str();
  }
  std::vector<std::string> a = compile_args(false);
  // Any word other than gcc or msvc is a usage error.
  a.insert(a.end(), {"--diagnostics", "vs"});
  const Esito e = esegui(a);
  EXPECT_EQ(e.stato, 2);
  EXPECT_EQ(e.err, "scenario: --diagnostics: deve essere gcc o msvc\nUsa --help per l'aiuto.\n");
}

TEST_F(Strumento, CompileSenzaPianoLasciaIlVecchioPiano) {
  testi(prova::linea_prova(), prova::treno_prova());
  // file_vecchi leaves earlier output in place, and its texts are read back below.
  file_vecchi();
  std::vector<std::string> a = compile_args();
  a.push_back("--no-plan");
  const Esito e = compile(a);
  EXPECT_EQ(e.stato, 0);
  EXPECT_EQ(e.out,
            "{\"codice_errore\":0,\"posizione_errore\":0,\"fatal\":null,\"files\":"
            "[\"Prova_11.sim\",\"Prova_11.dat\"]}\n");
  // With --no-plan the plan file keeps its old content while the station file is rewritten.
  EXPECT_EQ(leggi(uscita_ / "Prova_linea.dat"), "vecchio piano");
  EXPECT_NE(leggi(uscita_ / "Prova_11.sim"), "vecchie stazioni");
}

// A missing output folder is made with its parents, as mkdir -p does; a path
// that exists and is not a folder, or lies below a file, is refused.
TEST_F(Strumento, CartellaDiUscitaMancanteCreataOFileRifiutato) {
  testi(prova::linea_prova(), prova::treno_prova());
  ASSERT_EQ(compile(compile_args()).stato, 0);
  const fs::path annidata = cartella_ / "nuova" / "annidata";
  struct Caso {
    std::vector<std::string> argomenti;
    std::string scritto;
  };
  // compile and texts take --out as a folder; map takes it as a file, whose folder is created.
  const std::vector<Caso> casi = {
      {{"compile", "--line", linea_.string(), "--train", treno_.string(), "--name", "Prova",
        "--number", "11", "--out", (annidata / "binari").string()},
       "binari/Prova_11.dat"},
      {{"texts", "--out", (annidata / "testi").string()}, "testi/Corsanta_linea.txt"},
      {{"map", "--dir", uscita_.string(), "--name", "Prova", "--number", "11", "--out",
        (annidata / "mappa" / "prova.svg").string()},
       "mappa/prova.svg"},
  };
  for (const Caso& c : casi) {
    // Each case runs once where the nested folder is missing, then twice with --out pointing
    // somewhere unusable.
    const Esito e = esegui(c.argomenti);
    EXPECT_EQ(e.stato, 0) << c.argomenti[0] << ": " << e.err;
    EXPECT_TRUE(fs::is_regular_file(annidata / c.scritto)) << c.scritto;

    // linea_ is an existing file, and linea_/sotto lies below one.
    for (const fs::path& non_cartella : {linea_, linea_ / "sotto"}) {
      std::vector<std::string> a = c.argomenti;
      // For map the file name goes below the non-folder, so the folder part is what fails.
      const auto out = std::find(a.begin(), a.end(), "--out") + 1;
      *out =
          c.argomenti[0] == "map" ? (non_cartella / "prova.svg").string() : non_cartella.string();
      const Esito r = esegui(a);
      EXPECT_EQ(r.stato, 2) << c.argomenti[0] << " " << *out;
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find(non_cartella == linea_ ? "non è una cartella"
                                                  : "impossibile creare la cartella"),
                std::string::npos)
          << r.err;
    }
  }
  // Neither refusal touched the file that was in the way.
  EXPECT_EQ(leggi(linea_), prova::unisci(prova::linea_prova()));
}

TEST_F(Strumento, DestinazioneCheNonEUnFileNonToccaGliAltri) {
  testi(prova::linea_prova(), prova::treno_prova());
  file_vecchi();
  fs::remove(uscita_ / "Prova_11.dat");
  // A folder sits where the cell file would be written.
  fs::create_directories(uscita_ / "Prova_11.dat");
  const auto prima = contenuto(uscita_);
  // Status 2, because one target is unusable.
  const Esito e = compile(compile_args());
  EXPECT_EQ(e.stato, 2);
  EXPECT_EQ(e.out, "");
  // Not even the other two files changed, so the run writes all or nothing.
  EXPECT_EQ(contenuto(uscita_), prima);
}

TEST_F(Strumento, TestoDIngressoNonLeggibile) {
  testi(prova::linea_prova(), prova::treno_prova());
  std::vector<std::string> a = compile_args();
  // Index 4 holds the path of the train text.
  a[4] = (cartella_ / "manca.txt").string();
  const Esito e = esegui(a);
  EXPECT_EQ(e.stato, 2);
  EXPECT_EQ(e.out, "");
  EXPECT_NE(e.err.find("impossibile leggere il testo del treno"), std::string::npos) << e.err;
  // Reading failed before anything was written.
  EXPECT_TRUE(contenuto(uscita_).empty());
}

TEST_F(Strumento, UnIngressoNellaCartellaDiUscitaNonVieneSovrascritto) {
  // A train text that happens to carry the name of the cell file.
  testi(prova::linea_prova(), prova::treno_prova());
  const fs::path treno = uscita_ / "Prova_11.dat";
  fs::copy_file(treno_, treno);
  std::vector<std::string> a = compile_args();
  // The train text is read from the very path the cell file would be written to.
  a[4] = treno.string();
  const std::string prima = leggi(treno);
  // compile must refuse rather than overwrite its own input.
  const Esito e = esegui(a);
  EXPECT_EQ(e.stato, 2);
  EXPECT_EQ(leggi(treno), prima);
  // The folder still holds only that text.
  EXPECT_EQ(contenuto(uscita_).size(), 1u);
}

// ---- texts -----------------------------------------------------------------------

TEST_F(Strumento, TestiComeLiScriveIlPacchettoSenzaCancellareNulla) {
  scrivi(uscita_ / "altro.txt", "mio");
  const Esito e = esegui({"texts", "--out", uscita_.string()});
  EXPECT_EQ(e.stato, 0) << e.err;
  const auto c = contenuto(uscita_);
  const std::vector<FileUscita> attesi = testi_pacchetto();
  // Every package text is present, plus the author's own file, which is kept.
  EXPECT_EQ(c.size(), attesi.size() + 1);
  EXPECT_EQ(c.at("altro.txt"), "mio");
  std::string elenco;
  for (const FileUscita& f : attesi) {
    EXPECT_TRUE(c.at(f.first) == f.second) << f.first;
    elenco += "scritto " + (uscita_ / f.first).string() + "\n";
  }
  // One "scritto" line per text, in the order testi_pacchetto gives.
  EXPECT_EQ(e.out, elenco);
}

// An author's edited text is never replaced without --force: the run names it,
// writes none of the five and ends with status 2. Texts equal to what it would
// write are no obstacle.
TEST_F(Strumento, TestiModificatiNonSostituitiSenzaForce) {
  ASSERT_EQ(esegui({"texts", "--out", uscita_.string()}).stato, 0);
  // A second run over identical texts succeeds, because equal content is no obstacle.
  ASSERT_EQ(esegui({"texts", "--out", uscita_.string()}).stato, 0);
  const fs::path linea = uscita_ / "Corsanta_linea.txt";
  const fs::path note = uscita_ / "Corsanta_7402_note.txt";
  // One text is edited and another removed; only the edited one blocks the run.
  scrivi(linea, "[generale]\r\nlunghezza percorso,  5000\r\n");
  fs::remove(note);
  const auto prima = contenuto(uscita_);
  const Esito e = esegui({"texts", "--out", uscita_.string()});
  EXPECT_EQ(e.stato, 2);
  EXPECT_EQ(e.out, "");
  EXPECT_EQ(e.err,
            "scenario: non sostituisco testi che esistono già con un contenuto diverso (forse li "
            "hai modificati); non ho scritto nulla:\n  " +
                linea.string() +
                "\nScegli un'altra cartella con --out, oppure aggiungi --force per sostituirli.\n");
  // Nothing was written, so the removed text is still absent.
  EXPECT_EQ(contenuto(uscita_), prima);

  // With --force the edited text is replaced and the removed one written again.
  const Esito f = esegui({"texts", "--out", uscita_.string(), "--force"});
  EXPECT_EQ(f.stato, 0) << f.err;
  // Even so it names what it replaces.
  EXPECT_EQ(f.err, "scenario: --force: sostituisco testi che avevano un contenuto diverso:\n  " +
                       linea.string() + "\n");
  for (const FileUscita& t : testi_pacchetto()) {
    EXPECT_TRUE(leggi(uscita_ / t.first) == t.second) << t.first;
  }
}

// Under another line's and train's names, ready for package; names that
// package would refuse are refused here too.
TEST_F(Strumento, TestiConIlNomeDiUnAltroScenario) {
  const Esito e =
      esegui({"texts", "--out", uscita_.string(), "--name", "Città", "--number", "2211"});
  EXPECT_EQ(e.stato, 0) << e.err;
  std::map<std::string, std::string> attesi;
  // testi_pacchetto gives names in Windows-1252, so they are converted before being compared with
  // the folder's UTF-8 names.
  for (const FileUscita& f : testi_pacchetto("Citt\xE0", "2211")) {
    attesi[da_cp1252(f.first)] = f.second;
  }
  EXPECT_EQ(contenuto(uscita_), attesi);
  EXPECT_EQ(attesi.count("Città_2211_scheda_treno.txt"), 1u);
  // CON is refused with status 2, and the folder stays as it was.
  const Esito n = esegui({"texts", "--out", uscita_.string(), "--name", "CON"});
  EXPECT_EQ(n.stato, 2);
  EXPECT_EQ(contenuto(uscita_), attesi);
}

// ---- dump ------------------------------------------------------------------------

std::vector<std::string> righe(const std::string& testo) {
  // Splits on '\n' only, so a '\r' would stay at the end of a line.
  std::vector<std::string> r;
  std::istringstream in(testo);
  for (std::string riga; std::getline(in, riga);) r.push_back(riga);
  return r;
}

TEST_F(Strumento, DumpDiUnaCellaEDiUnoSlotNoti) {
  testi(prova::linea_prova(), prova::treno_prova());
  ASSERT_EQ(compile(compile_args()).stato, 0);
  const Esito e =
      esegui({"dump", (uscita_ / "Prova_11.dat").string(), (uscita_ / "Prova_11.sim").string()});
  ASSERT_EQ(e.stato, 0) << e.err;
  const std::vector<std::string> r = righe(e.out);
  // Cells: a heading, the column names and 241 rows; then a blank line and the slots.
  ASSERT_EQ(r.size(), 2u + 241u + 1u + 2u + 87u);
  // The signal at 2500 m (sx 1, s1 4, s2 1): cell 51, 100 km/h, gradient 5, adhesion 70.
  EXPECT_EQ(r[2 + 51],
            "     51      2500  segnale                   40      10       0       3      0  "
            "            0         0          20       105        70  | dato1 40 (s1 4, d1 0), "
            "dato2 10 (s2 1, d2 0), dato3 0 (s3 0, d3 0), dato4 3 (rapp 0, sx 1, dx 0), tempo 0 "
            "(nessuno, o sx diverso da 2), vel_limite 20 (100 km/h), pendenza 105 (5 ‰), aderenza "
            "70 (come nel testo)");
  // Cell 1 carries the package value 5121 and the check code.
  EXPECT_EQ(r[2 + 1].substr(0, 47), "      1         0  nessuno                 5121");
  // The first station: zone 850 to 1150 m, time 8:00:00.
  EXPECT_EQ(r[2 + 241 + 1 + 2 + 1],
            "   1  stazione          4        850       1150       1000          1        0  "
            "      0        0        0        0       0       0       0       0       28800  "
            "\"Alfa\"  | codice 4 (categoria 4: zona da P - L/2 a P + L/2, fermata e marche di "
            "avvicinamento), valore1 850 (inizio della zona 850 m), valore2 1150 (fine della zona "
            "1150 m), valore3 1000 (posizione 1000 m), valore4 28800 (orario 8:00:00)");
  // Slot 85 is named by its position as the linea slot.
  EXPECT_EQ(r[2 + 241 + 1 + 2 + 85].substr(0, 17), "  85  linea      ");
}

TEST_F(Strumento, DumpJson) {
  testi(prova::linea_prova(), prova::treno_prova());
  ASSERT_EQ(compile(compile_args()).stato, 0);
  // Several files give one object with a "files" array, in argument order.
  const Esito e =
      esegui({"dump", "--json", (uscita_ / "Prova_11.dat").string(),
              (uscita_ / "Prova_11.sim").string(), (uscita_ / "Prova_linea.dat").string()});
  ASSERT_EQ(e.stato, 0) << e.err;
  const nlohmann::json j = nlohmann::json::parse(e.out);
  ASSERT_EQ(j["files"].size(), 3u);
  EXPECT_EQ(j["files"][0]["tipo"], "celle");
  EXPECT_EQ(j["files"][0]["celle"][51]["nome_genere"], "segnale");
  EXPECT_EQ(j["files"][0]["celle"][51]["dato4"], 3);
  EXPECT_EQ(j["files"][1]["tipo"], "stazioni");
  // The station text comes out converted to UTF-8, with its & and <> as they are.
  EXPECT_EQ(j["files"][1]["slot"][2]["testo"], "Beta & <Gamma>");
  EXPECT_EQ(j["files"][2]["tipo"], "piano");
  // One point per metre, numbered 0 to 12000.
  EXPECT_EQ(j["files"][2]["punti"].size(), 12001u);
  EXPECT_EQ(j["files"][2]["punti"][1]["y"], 1);
  // The last point's x is empty, so it is JSON null.
  EXPECT_EQ(j["files"][2]["punti"][12000]["x"], nullptr);
}

// The values dump decodes on the embedded scenario are those its texts give.
TEST_F(CartellaCompilazione, DumpJsonDecodificaIValoriDeiTestiIncorporati) {
  // The embedded scenario's texts are exported, compiled and then dumped, so each record in the
  // texts can be matched with what the dump decodes.
  ASSERT_EQ(esegui({"texts", "--out", cartella_.string()}).stato, 0);
  const fs::path linea = cartella_ / "Corsanta_linea.txt";
  const fs::path treno = cartella_ / "Corsanta_7402-.txt";
  ASSERT_EQ(esegui({"compile", "--line", linea.string(), "--train", treno.string(), "--name",
                    "Corsanta", "--number", "7402", "--out", uscita_.string()})
                .stato,
            0);
  const Esito e = esegui({"dump", "--json", (uscita_ / "Corsanta_7402.dat").string(),
                          (uscita_ / "Corsanta_7402.sim").string()});
  ASSERT_EQ(e.stato, 0) << e.err;
  const nlohmann::json j = nlohmann::json::parse(e.out);
  const nlohmann::json& celle = j["files"][0]["celle"];
  const nlohmann::json& slot = j["files"][1]["slot"];

  // The records of a text by keyword, each as its comma-separated fields.
  auto record = [](const fs::path& testo, const std::string& chiave) {
    std::vector<std::vector<std::string>> r;
    for (const std::string& riga : righe(leggi(testo))) {
      std::vector<std::string> campi;
      std::istringstream in(riga);
      for (std::string c; std::getline(in, c, ',');) {
        // Fields are trimmed of blanks and of a trailing '\r', and a blank field becomes empty.
        const auto a = c.find_first_not_of(' ');
        const auto b = c.find_last_not_of(" \r");
        campi.push_back(a == std::string::npos ? "" : c.substr(a, b - a + 1));
      }
      if (!campi.empty() && campi[0] == chiave) r.push_back(campi);
    }
    return r;
  };
  auto cella = [&](const std::string& posizione) -> const nlohmann::json& {
    // A position maps to cell position / 50 + 1, so 2500 m maps to cell 51, since cell 1 starts at
    // 0 m.
    return celle[std::stoi(posizione) / 50 + 1]["significato"];
  };

  const auto velocita = record(treno, "velocita");
  // The counts pin down the texts, so a changed embedded scenario fails here first.
  ASSERT_EQ(velocita.size(), 13u);
  // Each speed record's limit must reappear as its cell's vel_limite meaning.
  for (const auto& v : velocita) EXPECT_EQ(cella(v[1])["vel_limite"], v[2] + " km/h") << v[1];
  const auto pendenze = record(linea, "pendenza");
  ASSERT_EQ(pendenze.size(), 31u);
  for (const auto& p : pendenze) EXPECT_EQ(cella(p[1])["pendenza"], p[2] + " ‰") << p[1];
  const auto segnali = record(treno, "segnale");
  ASSERT_EQ(segnali.size(), 40u);
  // The meanings repeat the text's fields: s1 with d1, s3 with d3, and rapp, sx and dx together.
  for (const auto& s : segnali) {
    // posizione, sx, s1, s2, s3, rapp, dx, d1, d2, d3, tempo
    EXPECT_EQ(cella(s[1])["dato1"], "s1 " + s[3] + ", d1 " + s[8]) << s[1];
    EXPECT_EQ(cella(s[1])["dato3"], "s3 " + s[5] + ", d3 " + s[10]) << s[1];
    EXPECT_EQ(cella(s[1])["dato4"], "rapp " + s[6] + ", sx " + s[2] + ", dx " + s[7]) << s[1];
  }
  const auto stazioni = record(treno, "stazione");
  ASSERT_EQ(stazioni.size(), 22u);
  for (std::size_t i = 0; i < stazioni.size(); ++i) {
    const auto& s = stazioni[i];
    // Stations fill the slots from 1 onward, in the order of the train text.
    const nlohmann::json& d = slot[i + 1]["significato"];
    EXPECT_EQ(d["valore3"], "posizione " + s[1] + " m");
    EXPECT_TRUE(d["codice"].get<std::string>().starts_with("categoria " + s[2] + ":"));
    char orario[16];
    // Hours, minutes and seconds are fields 14 to 16 of the record.
    std::snprintf(orario, sizeof orario, "orario %d:%02d:%02d", std::stoi(s[14]), std::stoi(s[15]),
                  std::stoi(s[16]));
    // Zero hours and zero minutes read as a station without a time.
    EXPECT_EQ(d["valore4"], s[14] == "0" && s[15] == "0" ? "senza orario" : orario) << s[17];
  }
}

// ---- map -------------------------------------------------------------------------

TEST_F(Strumento, MappaSenzaPianoEConPianoVecchio) {
  testi(prova::linea_prova(), prova::treno_prova());
  std::vector<std::string> a = compile_args();
  // Compiled without a plan, map still succeeds with a warning and writes SVG that parses as XML
  // and holds the station texts.
  a.push_back("--no-plan");
  ASSERT_EQ(compile(a).stato, 0);
  const fs::path svg = cartella_ / "prova.svg";
  const std::vector<std::string> map = {"map",      "--dir", uscita_.string(), "--name",    "Prova",
                                        "--number", "11",    "--out",          svg.string()};
  Esito e = esegui(map);
  ASSERT_EQ(e.stato, 0) << e.err;
  EXPECT_NE(e.err.find("piano della linea assente"), std::string::npos);
  prova::AnalisiXml x = prova::analizza_xml(leggi(svg));
  ASSERT_TRUE(x.valido) << x.errore;
  EXPECT_NE(std::find(x.testi.begin(), x.testi.end(), "Beta & <Gamma>"), x.testi.end());

  // A plan left over from a longer line does not fit these cells.
  scrivi(uscita_ / "Prova_linea.dat", std::string(2 * 20001 * 2, '\0'));
  e = esegui(map);
  ASSERT_EQ(e.stato, 0) << e.err;
  // A plan that does not match is only warned about; the run still ends with status 0.
  EXPECT_NE(e.err.find("non corrisponde"), std::string::npos);
  x = prova::analizza_xml(leggi(svg));
  EXPECT_TRUE(x.valido) << x.errore;
}

TEST_F(Strumento, MappaSenzaIFileBinari) {
  // Without the binaries, map fails with status 2 and creates no SVG.
  const Esito e = esegui({"map", "--dir", uscita_.string(), "--name", "Prova", "--number", "11",
                          "--out", (cartella_ / "x.svg").string()});
  EXPECT_EQ(e.stato, 2);
  EXPECT_NE(e.err.find("impossibile leggere la tabella delle stazioni"), std::string::npos);
  EXPECT_FALSE(fs::exists(cartella_ / "x.svg"));
}

// ---- the table of subcommands ----------------------------------------------------

TEST_F(Strumento, OgniSottocomandoDellaTabella) {
  const Esito aiuto = esegui({"--help"});
  std::string elenco;
  for (const Sottocomando& s : sottocomandi()) {
    SCOPED_TRACE(s.nome);
    // Its row in the help, with the first line of its summary.
    const std::string sommario = s.sommario;
    // The help's row for the subcommand: its name, indented and followed by a space.
    EXPECT_NE(aiuto.out.find("  " + std::string(s.nome) + " "), std::string::npos);
    EXPECT_NE(aiuto.out.find(sommario.substr(0, sommario.find('\n'))), std::string::npos);
    const Esito e = esegui({s.nome, "--help"});
    EXPECT_EQ(e.stato, 0);
    EXPECT_NE(e.out.find("Uso: scenario " + std::string(s.nome)), std::string::npos) << e.out;
    elenco += elenco.empty() ? s.nome : std::string(" ") + s.nome;
  }
  // The table order is fixed, and the usage messages list the subcommands in this same order.
  EXPECT_EQ(elenco, "compile check texts dump map view decompile package help lsp");
}

// ---- the compiled files read once for map, view and decompile -----------------------

TEST_F(Strumento, FileRovinatoNominatoConIlSuoByte) {
  testi(prova::linea_prova(), prova::treno_prova());
  ASSERT_EQ(compile(compile_args()).stato, 0);
  const std::vector<std::string> comuni = {"--dir", uscita_.string(), "--name",
                                           "Prova", "--number",       "11"};
  struct Caso {
    const char* file;
    std::size_t tieni;  // the bytes left of it
    const char* messaggio;
  };
  // Each case cuts one file short: the station table inside a field at byte 100, the cell file to
  // 31 bytes, and the plan at byte 3.
  const Caso casi[] = {
      {"Prova_11.sim", 100, ": errore: il file finisce al byte 100 dentro il campo"},
      {"Prova_11.dat", 31, ": errore: il file ha 31 byte"},
      {"Prova_linea.dat", 3, ": errore: il file finisce al byte 3"},
  };
  for (const Caso& c : casi) {
    const fs::path rovinato = uscita_ / c.file;
    const std::string intero = leggi(rovinato);
    scrivi(rovinato, intero.substr(0, c.tieni));
    // The same damage must stop every subcommand that reads the compiled files.
    for (const auto& [sotto, uscita] :
         {std::pair<std::string, fs::path>{"map", cartella_ / "x.svg"},
          {"view", cartella_ / "x.html"},
          {"decompile", cartella_ / "ritorno"}}) {
      SCOPED_TRACE(sotto + " " + c.file);
      std::vector<std::string> a = {sotto};
      a.insert(a.end(), comuni.begin(), comuni.end());
      a.insert(a.end(), {"--out", uscita.string()});
      const Esito e = esegui(a);
      EXPECT_EQ(e.stato, 2);
      EXPECT_EQ(e.out, "");
      // The error must begin with the damaged file's path and the place where it breaks.
      EXPECT_EQ(e.err.rfind(rovinato.string() + c.messaggio, 0), 0u) << e.err;
      // No output is left behind.
      EXPECT_FALSE(fs::exists(uscita));
    }
    // The file is restored, so each case damages only one file.
    scrivi(rovinato, intero);
  }
}

}  // namespace
}  // namespace progetto1::strumento
