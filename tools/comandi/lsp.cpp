// scenario lsp: the language server of the scenario texts, on the standard
// input and output.
#include <memory>

#include "tools/comandi/comandi.h"
#include "tools/comandi/sottocomandi.h"
#include "tools/lsp/server.h"
#include "tools/terminale/terminale.h"

namespace progetto1::strumento {

namespace {

// Footer that lsp's --help prints; pagina_man also copies it into the manual page's entry for lsp.
const char* const kPiedeLsp = R"(
Un server del Language Server Protocol (JSON-RPC 2.0 con Content-Length)
sull'ingresso e sull'uscita standard, per l'editor dell'autore. Per i testi
NOME_linea.txt e NOME_NUMERO-.txt, accoppiati per nome nella stessa cartella
(il compagno non aperto è letto dal disco):
  - le diagnostiche di check, a ogni apertura e modifica, per tutti e due,
    con le righe a cui rimandano;
  - hover: su una parola chiave il riferimento del record, su un valore il
    suo campo (nome, unità, valori, che cosa ne fa il pacchetto) e, su una
    posizione, la cella, chi la tiene e che cosa contiene;
  - completamento delle parole chiave della sezione, con i campi come
    segnaposto, e delle intestazioni;
  - i simboli del documento: le sezioni e i loro record;
  - le correzioni che check suggerisce, come azioni dell'editor.
Le posizioni sono nella codifica che l'editor offre per prima tra UTF-8,
UTF-16 e UTF-32 (UTF-16 se non ne offre). I moduli per Neovim, VS Code ed
Emacs sono nella cartella editors/ dei sorgenti; il manuale dice come usarli.
Esce con 0 dopo "shutdown" ed "exit", con 1 senza "shutdown" o quando
l'ingresso si chiude.
)";

}  // namespace

// Declares no options, only the footer. The body hands the program's input and a.out to lsp::servi
// and returns its result as the exit status. a.err, a.sistema and a.luogo are not passed on, so
// the protocol stream on out is the server's only channel.
Corpo prepara_lsp(CLI::App& c) {
  c.footer(kPiedeLsp);
  return [](const Ambiente& a) { return lsp::servi(ingresso_programma(), a.out); };
}

}  // namespace progetto1::strumento
