/*
 * Holds the single list of subcommands. Each row gives a name, the summary shown in help and
 * usage, and the prepara_ function declared in sottocomandi.h that registers the subcommand's
 * options on its CLI::App and returns the body to run. The list is built once, on the first call,
 * and returned by reference, and its row order is the order in which the help lists them.
 */
#include "tools/comandi/sottocomandi.h"

namespace progetto1::strumento {

const std::vector<Sottocomando>& sottocomandi() {
  // A function-local static is initialised once, on the first call; C++11 makes that
  // initialisation thread-safe, and the reference stays valid until the program exits. The
  // embedded \n characters break a summary over lines wherever it is printed.
  static const std::vector<Sottocomando> tabella = {
      {"compile",
       "Compila un testo della linea e uno del treno come fa il pacchetto e scrive i file binari",
       prepara_compile},
      {"check",
       "Verifica un testo della linea e uno del treno: tutti gli errori in una volta, e un\n"
       "avviso dove il pacchetto cambierebbe in silenzio quello che il testo dice",
       prepara_check},
      {"texts",
       "Scrive i cinque testi dello scenario incorporato (linea, treno, note, rallentamenti,\n"
       "scheda) come li scrive il pacchetto; non sostituisce testi modificati senza --force",
       prepara_texts},
      {"dump", "Decodifica piano (_linea.dat), stazioni (.sim) e celle (.dat) in testo o JSON",
       prepara_dump},
      {"map", "Disegna la linea compilata come immagine SVG", prepara_map},
      {"view",
       "Scrive la linea compilata come una pagina HTML da esplorare: pianta e profilo, ricerca,\n"
       "celle, stazioni, strati e, con i testi, le diagnostiche di check; con --serve\n"
       "l'anteprima dal vivo dei due testi, ridisegnata a ogni salvataggio",
       prepara_view},
      {"decompile",
       "Riscrive i testi della linea e del treno dai tre file binari, verificati: compilati\n"
       "danno gli stessi byte",
       prepara_decompile},
      {"package",
       "Scrive un pacchetto (Windows o Linux) che porta con sé i cinque testi di uno scenario:\n"
       "avviato, fa quello che fa Progetto1 con questo scenario",
       prepara_package},
      {"help",
       "Spiega un record, una sezione, i codici d'errore, gli avvisi, i documenti o le celle;\n"
       "con --manuale scrive i file generati del manuale degli autori",
       prepara_help},
      {"lsp",
       "Server del Language Server Protocol per l'editor: diagnostiche, hover, completamento e\n"
       "simboli dei testi della linea e del treno",
       prepara_lsp},
  };
  return tabella;
}

}  // namespace progetto1::strumento
