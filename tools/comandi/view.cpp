// scenario view: the compiled line as one self-contained HTML page to explore,
// or, with --serve, the same page served live from the two texts.
#include <memory>
#include <optional>
#include <utility>

#include "tools/anteprima/anteprima.h"
#include "tools/anteprima/servizio.h"
#include "tools/comandi/comandi.h"
#include "tools/comandi/comune.h"
#include "tools/comandi/opzioni.h"
#include "tools/comandi/sottocomandi.h"
#include "tools/disegno/vista.h"
#include "tools/motore/spazio.h"
#include "tools/motore/verifica.h"
#include "tools/terminale/percorsi.h"
#include "tools/terminale/terminale.h"

namespace progetto1::strumento {

namespace {

// Footer that view's --help prints; pagina_man also sets it in roff for the manual page.
const char* const kPiedeView = R"(
Legge da DIR gli stessi file di map e scrive una pagina HTML che basta a se
stessa (dati, stile e programma dentro il file, nessun accesso alla rete), da
aprire con un browser: la pianta e il profilo collegati, da spostare con il
mouse e ingrandire con la rotella; una casella di ricerca che accetta una
posizione in metri (30400), una cella (cella 609), un chilometro (km 70,4) o
il nome di una stazione; l'ispettore della cella scelta, con i campi come li
nomina dump, accanto a ogni valore nel file il suo significato, e la tratta di
progressiva in cui cade la posizione, come la scrive il testo; l'elenco delle
stazioni, con categoria e orario decodificati; gli strati da accendere e
spegnere. Con --line e --train verifica anche i due testi come check e mostra
le diagnostiche, ognuna con il suo file e la sua riga, sulla linea dove
cadono; l'ispettore nomina allora le righe dei testi che hanno fatto la cella
(file:riga), e un clic sulla cella o su una diagnostica ne mostra il testo.
La cartella del file HTML viene creata se manca.

Anteprima dal vivo: con --serve (e --line e --train, senza --dir e --out)
compila i due testi in memoria, senza file binari, e serve la stessa pagina
all'indirizzo che scrive come prima riga, http://127.0.0.1:PORTA/ (con
--port 0 o senza --port una porta libera). A ogni salvataggio di uno dei due
testi li compila di nuovo e ogni pagina aperta si ridisegna al suo posto:
stessa posizione, stesso ingrandimento, stessa cella scelta. Finché i testi
non si compilano (un codice d'errore ferma la lettura) la pagina tiene
l'ultimo disegno riuscito e mostra in alto le diagnostiche. Nome della linea
e numero del treno vengono dai nomi dei testi (NOME_linea.txt,
NOME_NUMERO-.txt) quando --name e --number mancano. Ascolta solo su
127.0.0.1; --address ne sceglie un altro (con un avviso: chiunque lo
raggiunga vede i testi). Ctrl-C la chiude.
)";

// Filled by the parse in prepara_view and read by the body, which reaches it through the
// shared_ptr it captures.
struct OpzioniView {
  // The --dir, --name, --number and --out values, which scrivi_pagina passes to da_disegnare.
  OpzioniDisegno disegno;
  // Paths registered by opzioni_testi_per_diagnostiche; linea is empty unless --line was given.
  std::string linea, treno;
  bool servi = false;
  // Port and address for --serve; servi compares the address with a default-constructed Ascolto to
  // decide whether to warn.
  Ascolto ascolto;
};

// The parser cannot mark these four options as required, because --serve excludes --dir and --out,
// so they are checked here with a message shaped like the parser's own.
int scrivi_pagina(const OpzioniView& o, const Ambiente& a) {
  for (const auto& [valore, nome] : {std::pair{&o.disegno.cartella, "--dir"},
                                     {&o.disegno.nome, "--name"},
                                     {&o.disegno.numero, "--number"},
                                     {&o.disegno.uscita, "--out"}}) {
    // Reports only the first empty option, in the order --dir, --name, --number, --out.
    if (valore->empty()) {
      a.err << "scenario: manca l'opzione obbligatoria " << nome
            << " (o --serve con --line e --train)\nUsa --help per l'aiuto.\n";
      return kUscitaUso;
    }
  }
  // da_disegnare writes its own error message before returning nullopt.
  const std::optional<Disegno> d = da_disegnare(o.disegno, ".html", a.err);
  if (!d) return kUscitaUso;
  std::optional<EsitoVerifica> diagnostiche;
  // Whether --line was given decides if the texts are checked; leggi_testi then reads both texts.
  if (!o.linea.empty()) {
    std::string testo_linea, testo_treno;
    if (!leggi_testi(o.linea, o.treno, testo_linea, testo_treno, a.err)) return kUscitaUso;
    // The names come from d->p, the same ones that name the binary files, and the two paths are
    // passed along with the texts.
    diagnostiche =
        verifica(testo_linea, testo_treno, d->p.nome_linea, d->p.numero_treno, o.linea, o.treno);
  }
  // Passing nullptr makes a page without diagnostics.
  return scrivi_disegno(o.disegno.uscita,
                        pagina_vista(d->dati, diagnostiche ? &*diagnostiche : nullptr), *d, a);
}

// The name or number a text's file name gives, for --name or --number.
std::optional<std::string> dal_nome(const std::string& file, catalogo::Testo t) {
  // Returns nullopt when the file name does not parse or belongs to the other kind of text, such
  // as a train text given as --line.
  const std::optional<NomeTesto> n = nome_testo(percorso(file));
  if (!n || n->testo != t) return std::nullopt;
  return t == catalogo::Testo::kLinea ? n->nome_linea : n->numero_treno;
}

// An explicit --name or --number takes precedence; otherwise the value comes from the text's file
// name. nomi_pacchetto then validates both, and the texts are read once so that a missing file
// fails before the server starts.
int servi(const OpzioniView& o, const Ambiente& a) {
  std::string nome = o.disegno.nome;
  std::string numero = o.disegno.numero;
  if (nome.empty()) {
    const std::optional<std::string> n = dal_nome(o.linea, catalogo::Testo::kLinea);
    if (!n) {
      a.err << "scenario: " << o.linea
            << ": il nome non è NOME_linea.txt: dai il nome della linea con --name\n";
      return kUscitaUso;
    }
    nome = *n;
  }
  if (numero.empty()) {
    const std::optional<std::string> n = dal_nome(o.treno, catalogo::Testo::kTreno);
    if (!n) {
      a.err << "scenario: " << o.treno
            << ": il nome non è NOME_NUMERO-.txt: dai il numero del treno con --number\n";
      return kUscitaUso;
    }
    numero = *n;
  }
  Pacchetto p;
  if (!nomi_pacchetto(nome, numero, p, a.err)) return kUscitaUso;
  // Both texts must be there at the start; later a save may miss one a moment.
  std::string testo_linea, testo_treno;
  if (!leggi_testi(o.linea, o.treno, testo_linea, testo_treno, a.err)) return kUscitaUso;
  // Any address other than the default triggers the warning, including another spelling of a
  // loopback address.
  if (o.ascolto.indirizzo != Ascolto{}.indirizzo) {
    a.err << "scenario: avviso: ascolto su " << o.ascolto.indirizzo
          << ", non solo su questo computer: chi raggiunge l'indirizzo vede la pagina e i testi\n";
  }
  // Anteprima receives the paths, not the texts read above, so it reads the files itself on each
  // compile.
  Anteprima anteprima({percorso(o.linea), percorso(o.treno), nome, numero});
  // Ctrl-C asks the server to stop once it listens.
  return servi_anteprima(anteprima, pagina_servita(nome, numero), o.ascolto, a.out, a.err,
                         intercetta_interruzione, interruzione_richiesta) == 0
             ? kUscitaPulita
             : kUscitaUso;
}

}  // namespace

// --dir and --out are deliberately not marked required; scrivi_pagina checks them so that --serve
// can run without them.
Corpo prepara_view(CLI::App& c) {
  auto o = std::make_shared<OpzioniView>();
  // Required without --serve; the body says so, as the parser would.
  CLI::Option* dir = c.add_option("--dir", o->disegno.cartella,
                                  "cartella dei file binari (obbligatoria senza --serve)")
                         ->type_name("DIR");
  c.add_option("--name", o->disegno.nome,
               "nome della linea (prima parte dei nomi dei file; con --serve di solito dal "
               "nome del testo della linea)")
      ->type_name("NOME_LINEA");
  c.add_option("--number", o->disegno.numero,
               "numero del treno (con --serve di solito dal nome del testo del treno)")
      ->type_name("NUMERO_TRENO");
  CLI::Option* out =
      c.add_option("--out", o->disegno.uscita, "file HTML da scrivere (obbligatorio senza --serve)")
          ->type_name("FILE.html");
  opzioni_testi_per_diagnostiche(c, o->linea, o->treno);
  CLI::Option* serve = c.add_flag(
      "--serve", o->servi, "anteprima dal vivo dei due testi, ridisegnata a ogni salvataggio");
  // get_option("--line") needs --line to be registered already, so opzioni_testi_per_diagnostiche
  // must run before this line.
  serve->needs(c.get_option("--line"))->excludes(dir)->excludes(out);
  // needs(serve) makes --port without --serve a parse error.
  c.add_option("--port", o->ascolto.porta, "porta dell'anteprima (0 o assente: una libera)")
      ->type_name("PORTA")
      ->needs(serve);
  // Like --port, --address is rejected by the parser unless --serve is given.
  c.add_option("--address", o->ascolto.indirizzo,
               "indirizzo su cui ascoltare (di solito 127.0.0.1, solo questo computer)")
      ->type_name("INDIRIZZO")
      ->needs(serve);
  c.footer(kPiedeView);
  // The mode is chosen at run time from o->servi, which the parse has filled by then.
  return [o](const Ambiente& a) { return o->servi ? servi(*o, a) : scrivi_pagina(*o, a); };
}

}  // namespace progetto1::strumento
