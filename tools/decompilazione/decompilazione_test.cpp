#include "tools/decompilazione/decompilazione.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "model/costanti.h"
#include "model/numeri.h"
#include "model/tracciati.h"
#include "tools/binari/decodifica.h"
#include "tools/motore/compilazione.h"
#include "tools/prova/generatore.h"
#include "tools/prova/strumento.h"

namespace progetto1::strumento {
namespace {

namespace fs = std::filesystem;
using prova::Righe;
using prova::unisci;

// binari looks for the literals "Prova_linea.dat", "Prova_11.sim" and "Prova_11.dat", which are
// built from these two values, so changing either one means changing those literals as well.
const char* const kNome = "Prova";
const char* const kNumero = "11";

// Picks the three files out of a compilation by name. A file the compilation did not write leaves
// its member at its default, so without a plan piano stays an empty optional.
FileBinari binari(const EsitoCompilazione& e) {
  FileBinari f;
  for (const FileUscita& x : e.file) {
    if (x.first == "Prova_linea.dat") f.piano = x.second;
    if (x.first == "Prova_11.sim") f.stazioni = x.second;
    if (x.first == "Prova_11.dat") f.celle = x.second;
  }
  return f;
}

// Compiles the texts, decompiles the files, compiles the texts it gave and
// compares the files byte for byte. Returns the decompilation.
EsitoDecompilazione andata_e_ritorno(const std::string& linea, const std::string& treno,
                                     bool con_piano, const std::string& caso) {
  // EXPECT rather than ASSERT, so that loops over many cases go on and report every failing one
  // under its name.
  const EsitoCompilazione prima = compila(linea, treno, kNome, kNumero, con_piano);
  EXPECT_EQ(prima.fatale, Fatale::kNessuno) << caso;
  const FileBinari f = binari(prima);
  const EsitoDecompilazione d = decompila(f, kNome, kNumero);
  // On failure the first difference and both source texts are printed; the early return follows
  // because there are no texts to compile again.
  EXPECT_TRUE(d.riuscita) << caso << "\n"
                          << (d.differenze.empty() ? "" : d.differenze[0]) << "\n"
                          << linea << treno;
  if (!d.riuscita) return d;
  const EsitoCompilazione dopo = compila(d.testo_linea, d.testo_treno, kNome, kNumero, con_piano);
  const FileBinari g = binari(dopo);
  EXPECT_EQ(g.piano, f.piano) << caso;
  EXPECT_EQ(g.stazioni, f.stazioni) << caso;
  EXPECT_EQ(g.celle, f.celle) << caso;
  EXPECT_EQ(d.codice_errore, dopo.codice_errore) << caso;
  return d;
}

// Matches on place and index only; the wording of the note is not checked.
bool ha_nota(const EsitoDecompilazione& d, Nota::Luogo luogo, long indice) {
  return std::any_of(d.note.begin(), d.note.end(),
                     [&](const Nota& n) { return n.luogo == luogo && n.indice == indice; });
}

// CRLF on both sides makes the row match a whole line. The expected rows use the normal form's ",
// " separator (two spaces), not the single space of hand-written texts.
bool contiene_riga(const std::string& testo, const std::string& riga) {
  return testo.find("\r\n" + riga + "\r\n") != std::string::npos;
}

// Uses the package's embedded texts. compila's output is taken in the order plan, stations, cells,
// as FileBinari is filled by position.
TEST(Decompilazione, ScenarioIncorporato) {
  const std::vector<FileUscita> testi = testi_pacchetto();
  const EsitoCompilazione e = compila(testi[0].second, testi[1].second, "Corsanta", "7402", true);
  ASSERT_EQ(e.file.size(), 3u);
  FileBinari f{e.file[0].second, e.file[1].second, e.file[2].second};
  const EsitoDecompilazione d = decompila(f, "Corsanta", "7402");
  ASSERT_TRUE(d.riuscita) << d.differenze.front();
  const EsitoCompilazione r = compila(d.testo_linea, d.testo_treno, "Corsanta", "7402", true);
  ASSERT_EQ(r.file.size(), 3u);
  // Each of the three files is compared by its position in the output.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r.file[i].second, e.file[i].second) << i;
  EXPECT_TRUE(contiene_riga(d.testo_linea, "curvad5,  650,  600"));
  EXPECT_TRUE(
      contiene_riga(d.testo_treno, "segnale,  7200,  2,  4,  1,  0,  0,  0,  0,  0,  0,  0"));
  // The ten stop marks of the embedded train, each a note with its cell.
  for (long c : {8, 167, 386, 480, 721, 1200, 1530, 1645, 1772, 2052}) {
    // Each stop-mark cell must carry its own note, because the mark hides whatever the cell held.
    EXPECT_TRUE(ha_nota(d, Nota::Luogo::kCella, c)) << c;
  }
}

TEST(Decompilazione, SenzaPianoGliAltriDueFile) {
  const EsitoDecompilazione d =
      andata_e_ritorno(unisci(prova::linea_prova()), unisci(prova::treno_prova()), false, "");
  ASSERT_TRUE(d.riuscita);
  EXPECT_EQ(d.testo_linea.find("curva"), std::string::npos);
}

// Each encoding that several texts share: the text written, a line of it
// that shows the member chosen, and the note's place.
struct Ambiguita {
  // The case's name, used in failure messages.
  const char* nome;
  Righe linea;
  Righe treno;
  // Compared as a whole line by contiene_riga, in the two-space normal form.
  const char* riga_scelta;  // in the line text when it begins with a general keyword
  // kNessuno means no note is asked for this case.
  Nota::Luogo luogo;
  long indice;
};

// A 5000 m line with no chainage; row 8 of the general part is replaced by the repetition record.
// The caller's elements follow it, then "[fine]".
Righe linea_con(const Righe& elementi,
                const char* ripetizione = "ripetizione segnali 4 codici, 0, 0") {
  Righe r = progetto1::prova::generale(5000, progetto1::prova::kSenzaProgressive);
  r[8] = ripetizione;
  r.insert(r.end(), elementi.begin(), elementi.end());
  r.push_back("[fine]");
  return r;
}

// The smallest train text: a general part with 3 cars, the caller's elements, then "[fine]".
Righe treno_con(const Righe& elementi) {
  Righe r{"[generale]", "numero vetture, 3"};
  r.insert(r.end(), elementi.begin(), elementi.end());
  r.push_back("[fine]");
  return r;
}

TEST(Decompilazione, OgniAmbiguitaUnMembroScelto) {
  const Ambiguita casi[] = {
      {"cartello di velocità 89 × 20 + 100 / 5",
       linea_con({"indicatori_vmax, 700, 89, 60, 60, 12, 100, 0, 0, 3"}), treno_con({}),
       "indicatori_vmax,  700,  90,  60,  60,  12,  0,  0,  0,  3", Nota::Luogo::kCella, 15},
      {"segnale: s1 1 e d1 12 come s1 2 e d1 2", linea_con({}),
       treno_con({"segnale, 2500, 1, 1, 0, 0, 0, 0, 12, 0, 0, 0"}),
       "segnale,  2500,  1,  2,  0,  0,  0,  0,  2,  0,  0,  0", Nota::Luogo::kCella, 51},
      {"segnale: sx 1 e dx 3 come sx 2 e dx 0", linea_con({}),
       treno_con({"segnale, 2500, 1, 4, 0, 0, 0, 3, 0, 0, 0, 0"}),
       "segnale,  2500,  2,  4,  0,  0,  0,  0,  0,  0,  0,  0", Nota::Luogo::kNessuno, 0},
      {"segnale: tempo 50 alzato a 101", linea_con({}),
       treno_con({"segnale, 2500, 2, 4, 0, 0, 0, 0, 0, 0, 0, 50"}),
       "segnale,  2500,  2,  4,  0,  0,  0,  0,  0,  0,  0,  101", Nota::Luogo::kNessuno, 0},
      {"ripetizione con 9 codici e seconda posizione 0",
       linea_con({}, "ripetizione segnali 9 codici, 100, 0"), treno_con({}),
       "ripetizione segnali 4 codici,  100,  0", Nota::Luogo::kSlot, 86},
      {"abbattimento con valore negativo", linea_con({}), treno_con({"abbattimento, 2000, -7"}),
       "abbattimento,  2000,  0", Nota::Luogo::kNessuno, 0},
      {"velocità 62 km/h come 60", linea_con({}), treno_con({"velocita, 0, 62"}),
       "velocita,  0,  60", Nota::Luogo::kNessuno, 0},
      {"montagna di tipo 2 - 256 come tipo 2", linea_con({"montagna, 1000, 1500, -254"}),
       treno_con({}), "montagna,  1000,  1500,  2", Nota::Luogo::kNessuno, 0},
      {"prima stazione: il campo 6 si perde, la zona lo dice", linea_con({}),
       treno_con({"stazione, 1000, 4, 300, 0, 0, 7, 0,0,0, 0,0,0, 0, 0,0,0, Alfa"}),
       "stazione,  1000,  4,  300,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  Alfa",
       Nota::Luogo::kSlot, 1},
  };
  // For instance, "velocita, 0, 62" must come back as "velocita,  0,  60", and "abbattimento,
  // 2000, -7" as "abbattimento,  2000,  0".
  for (const Ambiguita& a : casi) {
    const EsitoDecompilazione d = andata_e_ritorno(unisci(a.linea), unisci(a.treno), true, a.nome);
    // A failed round trip already recorded its failure; there are no texts in which to look for
    // the line.
    if (!d.riuscita) continue;
    // Lines starting with ripetizione, indicatori or montagna belong to the line text; every other
    // line is looked for in the train text.
    const std::string& testo = std::string(a.riga_scelta).rfind("ripetizione", 0) == 0 ||
                                       std::string(a.riga_scelta).rfind("indicatori", 0) == 0 ||
                                       std::string(a.riga_scelta).rfind("montagna", 0) == 0
                                   ? d.testo_linea
                                   : d.testo_treno;
    EXPECT_TRUE(contiene_riga(testo, a.riga_scelta)) << a.nome << "\n" << testo;
    if (a.luogo != Nota::Luogo::kNessuno) {
      EXPECT_TRUE(ha_nota(d, a.luogo, a.indice)) << a.nome;
    }
  }
}

// Category 4, platform 300 m at 2000: zone end 2150, stop mark on cell 42.
const char* const stazione = "stazione, 2000, 4, 300, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, Alfa";

// What the files show only in part, each with the note at its place.
struct Coperto {
  // Each case only asks that the note sits at luogo and indice; no line of the text is checked.
  const char* nome;
  Righe linea;
  Righe treno;
  Nota::Luogo luogo;
  long indice;
};

TEST(Decompilazione, QuelloCheLaFormaNormaleNonRidaHaLaSuaNota) {
  const Coperto casi[] = {
      {"un cartello sotto un segno di fermata",
       linea_con({"cartello_indicatore, 2050, (A)", "cartello_indicatore, 600, (B)"}),
       treno_con({stazione}), Nota::Luogo::kSlot, 80},
      {"un segnale sotto un segno di fermata", linea_con({}),
       treno_con({"segnale, 2050, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0", stazione}), Nota::Luogo::kCella,
       42},
      {"un cartello di velocità sotto un segno di fermata",
       linea_con({"indicatori_vmax, 2050, 90, 100, 110, 1, 0, 0, 0, 2"}), treno_con({stazione}),
       Nota::Luogo::kCella, 42},
      {"un tratto di montagna attaccato a quello prima",
       linea_con({"montagna, 1000, 1500, 2", "montagna, 0, 0, 1", "montagna, 1500, 2000, 4"}),
       treno_con({}), Nota::Luogo::kCella, 30},
      {"un piano fermato da una curva senza grado", linea_con({"curvad3, 100, 200", "curva, 0, 0"}),
       treno_con({stazione}), Nota::Luogo::kPunto, 301},
      {"una stazione letta solo in parte", linea_con({}),
       treno_con({"velocita, 0, 100", stazione, "stazione, 3010"}), Nota::Luogo::kSlot, 2},
      {"un rallentamento che finisce nella cella dove comincia", linea_con({}),
       treno_con({"rallentamento, 3000, 40, 10, 0, 0, 0"}), Nota::Luogo::kCella, 61},
  };
  // Same round trip as above, with plan.
  for (const Coperto& c : casi) {
    const EsitoDecompilazione d = andata_e_ritorno(unisci(c.linea), unisci(c.treno), true, c.nome);
    if (!d.riuscita) continue;
    EXPECT_TRUE(ha_nota(d, c.luogo, c.indice)) << c.nome;
  }
}

// Files that texts out of an author's usual order give, one class each: the
// round trip, the line of the normal form that shows it, and the note at
// its place where the text differs in kind from what the author wrote.
struct Classe {
  const char* nome;
  Righe linea;
  Righe treno;
  // Searched in both texts, since some cases put it in the line text and some in the train text.
  const char* riga;  // in the line or the train text; empty: none asked
  Nota::Luogo luogo;
  long indice;
};

// Each case holds texts written out of the usual order. The round trip must still rebuild the
// files, and the chosen line and the note are checked only where the case gives them.
TEST(Decompilazione, OgniClasseDiFileRitorna) {
  // On the 5000 m line of linea_con the last cell is 240, and 11900 m (cell
  // 238) the last position a record may hold.
  const Classe casi[] = {
      {"tratti di montagna sovrapposti, i segni del primo sotto il secondo",
       linea_con({"montagna, 1000, 2500, 11", "montagna, 1750, 3000, 12"}), treno_con({}),
       "montagna,  1600,  2400,  266", Nota::Luogo::kCella, 35},
      {"tratti scritti all'indietro: l'ultimo prende il tipo unito",
       linea_con(
           {"montagna, 3000, 3500, 12", "montagna, 2600, 2200, 1", "montagna, 1000, 2000, 14"}),
       treno_con({}), "montagna,  1000,  2000,  13", Nota::Luogo::kNessuno, 0},
      {"tratti di montagna oltre la fine della linea",
       linea_con({"montagna, 11800, 12050, 12", "montagna, 11750, 11950, 5"}), treno_con({}),
       "montagna,  11900,  12050,  2", Nota::Luogo::kCella, 239},
      {"tratti di montagna di nessun tipo, solo i segni", linea_con({"montagna, 1000, 1600, 266"}),
       treno_con({}), "montagna,  1000,  1600,  266", Nota::Luogo::kCella, 23},
      {"pendenze e velocità fino all'ultima cella",
       linea_con({"pendenza, 11900, 5", "pendenza, 50, 7", "pendenza, 50, 9"}),
       treno_con({"velocita, 11900, 60", "velocita, 50, 80"}), "pendenza,  50,  9",
       Nota::Luogo::kCella, 238},
      {"curve fino all'ultimo punto del piano, e da oltre l'ultima posizione",
       linea_con({"curvad2, 10000, 1950", "curvas3, 10000, 2000"}), treno_con({}),
       "curvas3,  11900,  100", Nota::Luogo::kPunto, 11951},
      {"testi tra virgolette", linea_con({"cartello_indicatore, 600, \"Ponte, sul fiume\""}),
       treno_con({"stazione, 2000, 4, 300, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, \"  rientrato\""}),
       "cartello_indicatore,  600,  \"Ponte, sul fiume\"", Nota::Luogo::kNessuno, 0},
      {"un segnale con sx oltre le sue cifre", linea_con({}),
       treno_con({"segnale, 2500, 19, 4, 0, 0, 3, 2, 0, 0, 0, 0"}),
       "segnale,  2500,  19,  4,  0,  0,  3,  2,  0,  0,  0,  0", Nota::Luogo::kNessuno, 0},
      {"segnali i cui segni si coprono: l'ordine dai segni che si vedono", linea_con({}),
       treno_con({"segnale, 3562, 2, 5, 2, 1, 1, 3, 6, 5, 2, 50",
                  "segnale, 3664, 0, 0, 9, 3, 2, 2, 5, 8, 0, 50",
                  "segnale, 3350, 2, 6, 0, 0, 2, 0, 1, 1, 9, 50"}),
       "", Nota::Luogo::kNessuno, 0},
      {"l'avviso di un rallentamento sotto un segno di fermata", linea_con({}),
       treno_con({"rallentamento, 3250, 40, 500, 0, 0, 0", stazione}), "", Nota::Luogo::kCella, 42},
      {"l'inizio di un rallentamento sotto un segno di fermata", linea_con({}),
       treno_con({"rallentamento, 2050, 40, 500, 3, 0, 0", stazione}),
       "rallentamento,  2050,  40,  500,  3,  0,  0", Nota::Luogo::kCella, 42},
      {"un rallentamento lungo meno di zero", linea_con({}),
       treno_con({"rallentamento, 4000, 60, -300, 0, 0, 0"}),
       "rallentamento,  4000,  60,  -300,  0,  0,  0", Nota::Luogo::kCella, 81},
      {"un rallentamento che finisce sotto il suo avviso", linea_con({}),
       treno_con({"rallentamento, 6000, 50, -1200, 2, 0, 0"}),
       "rallentamento,  6000,  50,  -1200,  2,  0,  0", Nota::Luogo::kCella, 121},
  };
  for (const Classe& c : casi) {
    const EsitoDecompilazione d = andata_e_ritorno(unisci(c.linea), unisci(c.treno), true, c.nome);
    if (!d.riuscita) continue;
    // An empty riga means no line is asked, as the field's comment says; only the note check then
    // applies.
    if (*c.riga != 0) {
      EXPECT_TRUE(contiene_riga(d.testo_linea, c.riga) || contiene_riga(d.testo_treno, c.riga))
          << c.nome << "\n"
          << d.testo_linea << d.testo_treno;
    }
    if (c.luogo != Nota::Luogo::kNessuno) {
      EXPECT_TRUE(ha_nota(d, c.luogo, c.indice)) << c.nome;
    }
  }
}

// The pass's own code points stay out of the texts; those it does not place
// are "abbattimento" records, found by letting the pass run on the texts.
TEST(Decompilazione, PuntiCodiceDellaPassataEAbbattimenti) {
  // A slow-down start at cell 61 takes codes in the first free cells from 56,
  // 50 and 43 back: with 56 and 55 taken by code points of 180, in 54.
  const Righe treno =
      treno_con({"rallentamento, 3000, 120, 500, 0, 0, 0", "abbattimento, 2800, 180",
                 "abbattimento, 2750, 180", "abbattimento, 4000, 7"});
  const EsitoDecompilazione d =
      andata_e_ritorno(unisci(linea_con({})), unisci(treno), true, "abbattimenti");
  ASSERT_TRUE(d.riuscita);
  std::size_t n = 0;
  // Counts every occurrence of "abbattimento" in the train text, searching again from one past
  // each hit.
  for (std::size_t i = d.testo_treno.find("abbattimento"); i != std::string::npos;
       i = d.testo_treno.find("abbattimento", i + 1)) {
    ++n;
  }
  // Two of 56, 55 and 54 (which two, no file tells) and the one of 7.
  EXPECT_EQ(n, 3u) << d.testo_treno;
  // The record with value 7 must survive as written.
  EXPECT_TRUE(contiene_riga(d.testo_treno, "abbattimento,  4000,  7")) << d.testo_treno;
  // No record may be written at 2500 or 2150; code points there must stay the pass's own.
  EXPECT_EQ(d.testo_treno.find("abbattimento,  2500"), std::string::npos) << d.testo_treno;
  EXPECT_EQ(d.testo_treno.find("abbattimento,  2150"), std::string::npos) << d.testo_treno;
}

// ---- files no text gives ---------------------------------------------------

struct FileGuasto {
  // Used in failure messages.
  const char* nome;
  // Damages the copy of the files that it is given.
  void (*guasta)(FileBinari&);
  const char* dove;  // what the first difference or refusal names
};

// Unchecked index: i must lie inside s.
void metti_byte(std::string& s, std::size_t i, char b) { s[i] = b; }

// The bytes are written at the start of a cell's record; each case's name tells what the change is
// meant to produce.
TEST(Decompilazione, FileCheNessunTestoDaRifiutatiConIlLuogo) {
  const FileGuasto casi[] = {
      {"un genere sconosciuto", [](FileBinari& f) { metti_byte(f.celle, 30 * kByteCella, 7); },
       "cella 30"},
      {"un segno di montagna prima della quarta cella",
       [](FileBinari& f) { metti_byte(f.celle, 2 * kByteCella, 11); }, "cella 2"},
      {"un segno di fermata senza stazione",
       [](FileBinari& f) { metti_byte(f.celle, 60 * kByteCella, 10); }, "cella 60"},
      {"un punto del piano calcolato diversamente",
       [](FileBinari& f) {
         // The y of point 3000 (a double in the second half) one bit off.
         const std::size_t meta = f.piano->size() / 2;
         // For point 3000: 4 + 4 + 10 × 2998 + 2 = 29990 bytes past the middle of the plan file.
         const std::size_t y3000 = meta + 4 + 4 + 10 * (3000 - 2) + 2;
         // Flipping the lowest bit of one byte is enough, because plan points are compared bit for
         // bit.
         f.piano->at(y3000) = static_cast<char>(f.piano->at(y3000) ^ 1);
       },
       "punto 3000"},
  };
  // Compiled once; binari(e) gives each case a fresh copy, so damage from one case never carries
  // over to the next.
  const EsitoCompilazione e =
      compila(unisci(prova::linea_prova()), unisci(prova::treno_prova()), kNome, kNumero, true);
  for (const FileGuasto& c : casi) {
    FileBinari f = binari(e);
    c.guasta(f);
    const EsitoDecompilazione d = decompila(f, kNome, kNumero);
    // A refusal must give no texts at all.
    EXPECT_FALSE(d.riuscita) << c.nome;
    ASSERT_FALSE(d.differenze.empty()) << c.nome;
    EXPECT_NE(d.differenze[0].find(c.dove), std::string::npos) << c.nome << ": " << d.differenze[0];
    EXPECT_TRUE(d.testo_linea.empty() && d.testo_treno.empty()) << c.nome;
  }
}

TEST(Decompilazione, FileTroncatoErroreDiFormato) {
  const EsitoCompilazione e =
      compila(unisci(prova::linea_prova()), unisci(prova::treno_prova()), kNome, kNumero, true);
  FileBinari f = binari(e);
  f.celle.pop_back();
  EXPECT_THROW(decompila(f, kNome, kNumero), ErroreFormato);
}

// ---- the round trip on generated scenarios -----------------------------------

#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned kCasi = 100;  // the instrumented build is some forty times slower
#else
// Seeds run by default; fewer under AddressSanitizer.
constexpr unsigned kCasi = 2000;
#endif

// P1_SEMI_DECOMPILAZIONE=N[,PRIMO] runs N seeds from PRIMO (1) instead, to
// look for files that do not come back; the first failure stops the run and
// names its seed and texts.
std::pair<unsigned, unsigned> semi() {
  // An unset or empty variable keeps the default of kCasi seeds from 1.
  const char* e = std::getenv("P1_SEMI_DECOMPILAZIONE");
  if (e == nullptr || *e == 0) return {kCasi, 1};
  const std::string s = e;
  // For "300,50" this gives {300, 50}; for "300" there is no comma, so substr takes the whole
  // string and the first seed is 1. std::stoul throws on text that is not a number.
  const std::size_t virgola = s.find(',');
  return {
      static_cast<unsigned>(std::stoul(s.substr(0, virgola))),
      virgola == std::string::npos ? 1u : static_cast<unsigned>(std::stoul(s.substr(virgola + 1)))};
}

TEST(Decompilazione, AndataERitornoDiScenariGenerati) {
  const auto [casi, primo] = semi();
  unsigned scritti = 0;
  unsigned riusciti = 0;
  // Seeds primo to primo + casi − 1.
  for (unsigned seme = primo; seme < primo + casi; ++seme) {
    prova::Generatore g(seme);
    g.genera();
    // A text that ends the run without files (1250, 1251) gives nothing to
    // read back.
    if (compila(g.linea(), g.treno(), kNome, kNumero, g.con_piano()).fatale != Fatale::kNessuno) {
      continue;
    }
    ++scritti;
    const EsitoDecompilazione d =
        andata_e_ritorno(g.linea(), g.treno(), g.con_piano(), "seme " + std::to_string(seme));
    if (d.riuscita) ++riusciti;
    // Stops at the first failure, so the log names a single seed and its texts.
    if (::testing::Test::HasFailure()) break;
  }
  // Every scenario that wrote files must come back.
  EXPECT_EQ(riusciti, scritti);
  // At least one seed in ten may go without files: with 2000 seeds, more than 1800 must write
  // them.
  EXPECT_GT(scritti, casi * 9 / 10);
}

// ---- the subcommand ----------------------------------------------------------

class Decompile : public prova::CartellaCompilazione {
 protected:
  // Compiles the test texts into uscita_ with the tool.
  void compila_prova(const Righe& linea, const Righe& treno, bool con_piano = true) {
    // Writes the texts to linea_ and treno_, the fixture's paths, which the test below redirects
    // for a while.
    prova::scrivi(linea_, unisci(linea));
    prova::scrivi(treno_, unisci(treno));
    std::vector<std::string> a = {"compile",       "--line", linea_.string(), "--train",
                                  treno_.string(), "--name", kNome,           "--number",
                                  kNumero,         "--out",  uscita_.string()};
    // Without a plan the tool is told not to write the line file.
    if (!con_piano) a.push_back("--no-plan");
    // The exit state is not checked here; each test checks the files it needs.
    prova::esegui(a);
  }
  prova::Esito decompile(bool json = false) {
    std::vector<std::string> a = {"decompile", "--dir", uscita_.string(), "--name",       kNome,
                                  "--number",  kNumero, "--out",          testi_.string()};
    if (json) a.push_back("--json");
    return prova::esegui(a);
  }
  void SetUp() override {
    // The base SetUp runs first so that cartella_ is set before testi_ is derived from it. testi_
    // is not created here, and refusals must leave it missing.
    CartellaCompilazione::SetUp();
    testi_ = cartella_ / "testi";
  }
  fs::path testi_;
};

TEST_F(Decompile, AiutoConGliStatiDUscita) {
  const prova::Esito e = prova::esegui({"decompile", "--help"});
  EXPECT_EQ(e.stato, 0);
  for (const char* s :
       {"--dir", "--name", "--number", "--out", "--json", "Stato d'uscita", "forma normale"}) {
    EXPECT_NE(e.out.find(s), std::string::npos) << s;
  }
  EXPECT_NE(prova::esegui({"--help"}).out.find("decompile"), std::string::npos);
}

TEST_F(Decompile, TestiScrittiCheCompilanoAgliStessiFile) {
  for (bool con_piano : {true, false}) {
    // Both folders are cleared so that each pass, with and without a plan, starts from nothing.
    fs::remove_all(uscita_);
    fs::remove_all(testi_);
    compila_prova(prova::linea_prova(), prova::treno_prova(), con_piano);
    // A snapshot of the compiled files, name to content, to compare with after the second
    // compilation.
    const std::map<std::string, std::string> binari = prova::contenuto(uscita_);
    const prova::Esito e = decompile(true);
    ASSERT_EQ(e.stato, 0) << e.err;
    // The JSON must begin with error code 0 and the two written text names, line then train,
    // followed by the notes.
    EXPECT_EQ(e.out.rfind("{\"codice_errore\":0,\"files\":[\"Prova_linea.txt\",\"Prova_11-.txt\"],"
                          "\"note\":[",
                          0),
              0u)
        << e.out;
    EXPECT_NE(e.out.find("\"differenze\":[]}"), std::string::npos) << e.out;
    // The written texts, compiled by the tool, give the same files.
    fs::remove_all(uscita_);
    linea_ = testi_ / "Prova_linea.txt";
    treno_ = testi_ / "Prova_11-.txt";
    std::vector<std::string> a = {"compile",       "--line", linea_.string(), "--train",
                                  treno_.string(), "--name", kNome,           "--number",
                                  kNumero,         "--out",  uscita_.string()};
    if (!con_piano) a.push_back("--no-plan");
    ASSERT_EQ(prova::esegui(a).stato, 0);
    // Every file name and every byte must match the snapshot.
    EXPECT_TRUE(prova::contenuto(uscita_) == binari) << con_piano;
    // Put back under cartella_; otherwise the next pass's compila_prova would write into testi_,
    // which that pass has just removed.
    linea_ = cartella_ / "linea.txt";
    treno_ = cartella_ / "treno.txt";
  }
}

// Texts already in the folder and different (an author's edits) are named
// and left alone; with --force they are replaced.
TEST_F(Decompile, TestiModificatiNonSostituitiSenzaForce) {
  compila_prova(prova::linea_prova(), prova::treno_prova());
  ASSERT_EQ(decompile().stato, 0);
  // Running it again over identical texts loses nothing, so the state is still 0.
  ASSERT_EQ(decompile().stato, 0);  // the same texts again: nothing to lose
  const fs::path treno = testi_ / "Prova_11-.txt";
  const std::string giusto = prova::leggi(treno);
  prova::scrivi(treno, giusto + "segnale,  4500,  1, 4, 1, 0, 0, 0, 0, 0, 0, 0\r\n");
  const auto prima = prova::contenuto(testi_);
  const prova::Esito e = decompile();
  // State 2 and the path of the differing file listed under "non ho scritto nulla:"; nothing is
  // reported as written and the folder is unchanged.
  EXPECT_EQ(e.stato, 2);
  EXPECT_NE(e.err.find("non ho scritto nulla:\n  " + treno.string() + "\n"), std::string::npos)
      << e.err;
  EXPECT_EQ(e.out.find("scritto "), std::string::npos) << e.out;
  EXPECT_EQ(prova::contenuto(testi_), prima);
  std::vector<std::string> a = {"decompile", "--dir", uscita_.string(), "--name",        kNome,
                                "--number",  kNumero, "--out",          testi_.string(), "--force"};
  EXPECT_EQ(prova::esegui(a).stato, 0);
  EXPECT_EQ(prova::leggi(treno), giusto);
}

TEST_F(Decompile, UnCodiceDErroreNeiTestiStato1) {
  // A chainage start off the 50 m grid records code 2; the files are written
  // all the same, and the texts that give them record it again.
  Righe linea = prova::linea_prova();
  linea[2] = "progressiva chilometrica uno,    30,    100800,    1";
  compila_prova(linea, prova::treno_prova());
  const prova::Esito e = decompile();
  EXPECT_EQ(e.stato, 1) << e.err;
  EXPECT_TRUE(fs::exists(testi_ / "Prova_linea.txt"));
}

TEST_F(Decompile, FileRovinatoStato2ConIlByte) {
  compila_prova(prova::linea_prova(), prova::treno_prova());
  std::string celle = prova::leggi(uscita_ / "Prova_11.dat");
  // One byte is removed from the cell file.
  celle.pop_back();
  prova::scrivi(uscita_ / "Prova_11.dat", celle);
  const prova::Esito e = decompile();
  EXPECT_EQ(e.stato, 2);
  // The message starts with the file's path and gives its size after the byte was removed.
  EXPECT_EQ(e.err.rfind((uscita_ / "Prova_11.dat").string() + ": errore: il file ha 3614 byte", 0),
            0u)
      << e.err;
  // A file that cannot be read creates no texts folder.
  EXPECT_FALSE(fs::exists(testi_));
}

TEST_F(Decompile, NessunTestoDaIFileStato3NienteScritto) {
  compila_prova(prova::linea_prova(), prova::treno_prova());
  std::string celle = prova::leggi(uscita_ / "Prova_11.dat");
  // Same change as the "genere sconosciuto" case above, this time made through the tool.
  celle[30 * kByteCella] = 7;
  prova::scrivi(uscita_ / "Prova_11.dat", celle);
  const prova::Esito e = decompile(true);
  // State 3: the files are read, but no texts give them back. The first difference names cell 30,
  // and no file is listed or written.
  EXPECT_EQ(e.stato, 3);
  EXPECT_NE(e.out.find("\"differenze\":[\"cella 30: "), std::string::npos) << e.out;
  EXPECT_NE(e.out.find("\"files\":[]"), std::string::npos) << e.out;
  EXPECT_FALSE(fs::exists(testi_));
}
}  // namespace
}  // namespace progetto1::strumento
