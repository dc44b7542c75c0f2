/*
 * Checks a line text and a train text by running the package's own loading and finishing stages on
 * them with an observer attached, then turns what the observer hears into diagnostics worded for
 * the author. Raccolta gathers error codes, warnings, failed reads and the record that wrote each
 * cell, and it caps each rule's repeats. verifica places each event in a file, line and column,
 * counting columns in characters when the text was saved in UTF-8, and adds fixes, related places
 * and each cell field's source lines. When a text looks like the other one of the pair, its own
 * events give way to one testo-scambiato diagnostic. testo_verifica, json_verifica and
 * sarif_verifica then render the result, and regole() gives SARIF its rule list: errors first,
 * then warnings in table order.
 */
#include "tools/motore/verifica.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <type_traits>

#include "compiler/aritmetica.h"
#include "compiler/campi.h"
#include "compiler/catalogo/catalogo.h"
#include "compiler/memorizza_dati.h"
#include "compiler/osservatore.h"
#include "model/archivio_memoria.h"
#include "model/avvisi.h"
#include "model/cella.h"
#include "model/costanti.h"
#include "model/cp1252.h"
#include "model/guasto.h"
#include "model/numeri.h"
#include "model/pacchetto.h"
#include "model/tracciati.h"
#include "output/finitura.h"
#include "tools/aiuto/rimedi.h"
#include "tools/binari/significato.h"
#include "tools/motore/compilazione.h"
#include "tools/motore/diagnosi.h"
#include "tools/motore/somiglianza.h"
#include "tools/terminale/percorsi.h"

namespace progetto1::strumento {

namespace {

// One warning the readers can raise: its enum value, the stable id written in every output, and
// the sentence that opens its message. Of the entries below, only testo-scambiato overrides the
// default severity.
struct VoceAvviso {
  Avviso avviso;
  const char* id;
  std::string descrizione;  // the rule, for the SARIF rule list and for the message
  // An error for what no package code names but nothing can come of.
  Gravita gravita = Gravita::kAvviso;
};

// Turns the package's constants into text, so the sentences below quote the same numbers the
// readers use.
std::string n(long v) { return std::to_string(v); }

// The rule's words begin the message; what the record says follows. Where
// they name a rule of the readers, its number comes from the rule's
// constant.
const std::vector<VoceAvviso>& tabella_avvisi() {
  // Built once, on the first call. After the errors, regole() lists the warnings in this order,
  // and SARIF ruleIndex values point into that list.
  static const std::vector<VoceAvviso> avvisi = {
      {Avviso::kChiaveSconosciuta, "chiave-sconosciuta",
       "campo che nessuna parola chiave riconosce: il pacchetto lo salta"},
      {Avviso::kChiaveAmbigua, "chiave-ambigua",
       "campo con le parole di più parole chiave: il pacchetto lo legge come ognuna, una dopo "
       "l'altra"},
      {Avviso::kValoreInPiu, "valore-in-piu",
       "campo in più dopo i valori del record: il pacchetto lo prova come parola chiave"},
      {Avviso::kChiaveConTrattino, "chiave-con-trattino",
       "campo con un trattino (-): il pacchetto lo salta senza provarlo come parola chiave"},
      {Avviso::kFuoriSezione, "fuori-sezione",
       "record fuori dalla sua parte del testo (i record generali valgono solo fino alla prima "
       "intestazione dopo \"[generale]\", gli altri solo dopo): il pacchetto lo ignora"},
      {Avviso::kLunghezzaRipetuta, "lunghezza-ripetuta",
       "seconda riga della lunghezza: il pacchetto crea di nuovo il percorso, vuoto"},
      {Avviso::kCurvaPiuCifre, "curva-piu-cifre",
       "la parola chiave della curva contiene più cifre: il pacchetto usa la prima delle cifre "
       "da 1 a " +
           n(kGradoCurvaMassimo) + " in quest'ordine"},
      {Avviso::kFuoriGriglia, "fuori-griglia",
       "posizione non multipla di " + n(kMetriCella) +
           " che l'arrotondamento porta nella cella successiva a quella in cui cade"},
      {Avviso::kFuoriOrdine, "fuori-ordine",
       "record che non viene dopo il precedente dello stesso tipo: il pacchetto non lo colloca "
       "dove è scritto"},
      {Avviso::kOltreLaLinea, "oltre-la-linea", "posizione oltre la lunghezza della linea"},
      {Avviso::kVelocitaFuoriPasso, "velocita-fuori-passo",
       "velocità che non è un multiplo di 5 km/h tra 0 e 495: in una velocità del treno il "
       "pacchetto la divide per 5 e arrotonda; in un cartello indicatore la parte in più passa "
       "nell'altro gruppo"},
      {Avviso::kTestoLungo, "testo-lungo", "testo più lungo di quanto i documenti gli riservano"},
      {Avviso::kCarattereNonCp1252, "carattere-non-cp1252",
       "testo con byte che non sono caratteri Windows-1252, o in UTF-8: il pacchetto scrive "
       "ogni byte così com'è"},
      {Avviso::kRallentamentoSenzaFine, "rallentamento-senza-fine",
       "inizio e fine del rallentamento nella stessa cella: l'inizio sostituisce la fine e i "
       "punti codice proseguono fino alla fine di un altro rallentamento"},
      {Avviso::kOrarioIndietro, "orario-indietro",
       "orario della stazione prima di quello dell'ultima stazione precedente con un orario"},
      {Avviso::kPendenzaTroncata, "pendenza-troncata",
       "pendenza fuori da " + n(-kScostamentoPendenza) + " ... " +
           n(std::numeric_limits<std::uint8_t>::max() - kScostamentoPendenza) +
           ": il pacchetto ne tiene gli 8 bit bassi"},
      {Avviso::kMarcaSostituita, "marca-sostituita",
       "record su una marca di montagna: il pacchetto la sostituisce"},
      {Avviso::kTempoAlzato, "tempo-alzato",
       "tempo del segnale da 1 a " + n(kTempoSegnaleMinimo - 1) + ": il pacchetto lo porta a " +
           n(kTempoSegnaleMinimo)},
      {Avviso::kMontagnaUnita, "montagna-unita",
       "tratto di montagna che inizia al massimo " + n(kDistanzaMontagneUnite) +
           " m dopo la fine del precedente: il pacchetto lo fa di tipo " + n(kTipoMontagnaUnita)},
      {Avviso::kRegistroResiduo, "registro-residuo",
       "con il codice " + testo_codice(CodiceErrore::kOltreIlPercorso) +
           " del testo della linea ancora registrato il pacchetto fermerebbe qui la lettura del "
           "treno"},
      {Avviso::kIntestazioneSconosciuta, "intestazione-sconosciuta",
       "intestazione che non è tra quelle del testo: serve solo a chi legge, ma se contiene le "
       "parole di un record il pacchetto la legge come quel record"},
      {Avviso::kFuoriIntervallo, "fuori-intervallo",
       "valore fuori da quelli che il suo campo ammette: il pacchetto lo prende com'è"},
      {Avviso::kVirgolaDecimale, "virgola-decimale",
       "numero seguito da un campo di una, due o tre cifre dove il record non ne ha altri: forse "
       "una virgola decimale, ma i numeri sono interi e la virgola separa i campi"},
      {Avviso::kStazioneFuoriOrdine, "stazione-fuori-ordine",
       "stazione scritta dopo una stazione che sta più avanti sulla linea: le stazioni vanno in "
       "ordine di posizione"},
      {Avviso::kTestoScambiato, "testo-scambiato",
       "il testo sembra l'altro dei due (quasi tutte le sue parole chiave sono dell'altro testo): "
       "il pacchetto non vi trova quasi nulla",
       Gravita::kErrore},
      {Avviso::kValoreTroncato, "valore-troncato",
       "valore che il suo campo di 16 bit non contiene: il pacchetto ne tiene i 16 bit bassi"},
  };
  return avvisi;
}

// Every Avviso given here must have an entry in tabella_avvisi, because the find_if result is
// dereferenced without checking for end.
const VoceAvviso& voce_avviso(Avviso a) {
  const std::vector<VoceAvviso>& t = tabella_avvisi();
  return *std::find_if(t.begin(), t.end(), [a](const VoceAvviso& v) { return v.avviso == a; });
}

// The five fields of a station written out of order (its name and position,
// the earlier one's name, line and position), the three numbers checked;
// none when the detail is not so.
std::vector<std::string> campi_fuori_ordine(const std::string& d) {
  std::vector<std::string> v;
  std::istringstream in(d);
  // Splits the detail at tabs: "A\t1200\tB\t14\t3400" gives five fields.
  for (std::string x; std::getline(in, x, '\t');) v.push_back(x);
  const auto numero = [](const std::string& x) {
    // A loose check: the field is non-empty, holds only digits and minus signs, and is at most 11
    // characters long.
    return !x.empty() && x.find_first_not_of("-0123456789") == std::string::npos && x.size() < 12;
  };
  // If the count is not five, or field 2, 4 or 5 is not such a number, the result is empty and
  // callers fall back to the raw detail.
  if (v.size() != 5 || !numero(v[1]) || !numero(v[3]) || !numero(v[4])) return {};
  return v;
}

// What the record says, after the rule's words.
std::string dettaglio_avviso(Avviso a, const std::string& d) {
  // Each case reads the detail in the format its own warning writes. The default gives an empty
  // string, and the caller then adds no parentheses.
  switch (a) {
    case Avviso::kChiaveAmbigua:
      return d + " parole chiave";
    case Avviso::kCurvaPiuCifre:
      return "grado " + d;
    case Avviso::kFuoriGriglia: {
      // The detail is a position in metres. A position k·kMetriCella + r, with r > 0, lies in cell
      // k+1 (counted from 1), while cella_di gives the cell the package's rounding picks.
      const std::int32_t pos = std::stoi(d);
      return d + " m cade nella cella " + std::to_string(pos / kMetriCella + 1) +
             ", il pacchetto la mette nella cella " + std::to_string(cella_di(pos));
    }
    case Avviso::kFuoriOrdine: {
      // The detail is either "metres" or "metres line". With the line, verifica also adds a
      // related location pointing at that line.
      const std::size_t spazio = d.find(' ');
      if (spazio == std::string::npos) return "il precedente arriva a " + d + " m";
      return "il precedente, alla riga " + d.substr(spazio + 1) + ", è a " + d.substr(0, spazio) +
             " m: vanno in ordine di posizione";
    }
    case Avviso::kOltreLaLinea:
      return "la linea è lunga " + d + " m";
    case Avviso::kVelocitaFuoriPasso:
      return d + " km/h";
    case Avviso::kTestoLungo:
      return "più di " + d + " caratteri";
    case Avviso::kCarattereNonCp1252:
      return d;
    case Avviso::kMontagnaUnita:
      return "tipo " + d;
    case Avviso::kValoreTroncato:
      // Prints the value together with its low 16 bits, which is what the 16-bit field stores.
      return d + ", nella cella " + std::to_string(basso16(std::stoi(d)));
    case Avviso::kFuoriIntervallo: {
      // The detail is three whitespace-separated integers: the record's Voce, the field's 1-based
      // number and the value. The field number indexes campi from 0 after subtracting one.
      std::istringstream in(d);
      int voce = 0;
      int campo = 0;
      long valore = 0;
      in >> voce >> campo >> valore;
      const catalogo::Campo& c = catalogo::record(static_cast<catalogo::Voce>(voce))
                                     .campi[static_cast<std::size_t>(campo) - 1];
      return std::string(c.nome) + " " + std::to_string(valore) + ": il campo vuole da " +
             std::to_string(c.minimo) + " a " + std::to_string(c.massimo);
    }
    case Avviso::kVirgolaDecimale: {
      // For a detail such as "12,5", intero is "12" and the extra field is "5".
      const std::string intero = d.substr(0, d.find(','));
      return "il campo in più è \"" + d.substr(d.find(',') + 1) + "\": se era \"" + d +
             "\", si legge " + intero +
             " e un campo in più; scrivi ogni numero intero, senza "
             "virgola decimale";
    }
    case Avviso::kStazioneFuoriOrdine: {
      const std::vector<std::string> v = campi_fuori_ordine(d);
      // The detail did not split into the expected five fields, so it is shown as it came.
      if (v.empty()) return d;
      // The two names are bytes from the text and are converted from Windows-1252. The numbers are
      // ASCII and are used as they are.
      return da_cp1252(v[0]) + " (" + v[1] + " m) sta prima di " + da_cp1252(v[2]) + " (riga " +
             v[3] + ", " + v[4] + " m) ma è scritta dopo";
    }
    case Avviso::kOrarioIndietro: {
      // The detail is the station's time, then a space, then the earlier station's time. orario()
      // formats both.
      const std::int32_t questo = std::stoi(d);
      const std::int32_t prima = std::stoi(d.substr(d.find(' ') + 1));
      return orario(questo) + ", la stazione precedente " + orario(prima);
    }
    case Avviso::kPendenzaTroncata: {
      // Adds the package's offset and keeps the low 8 bits. This is the byte the cells record, and
      // pendenza_cella reads it back as a gradient.
      const std::int32_t g = std::stoi(d);
      const std::uint8_t byte = basso8(somma(g, kScostamentoPendenza));
      return d + " ‰: le celle registrano " + std::to_string(byte) + ", cioè " +
             pendenza_cella(byte);
    }
    default:
      return "";
  }
}

// The nearest keyword of the text being read, by edit distance, ignoring
// case; never the word itself. in_minuscolo: the right words in the wrong
// case.
struct Suggerimento {
  std::string chiave;
  bool in_minuscolo = false;
};
// Only records of the same text are candidates. A Luogo::Testo other than kLinea is treated as the
// train text.
Suggerimento suggerimento(const std::string& campo, Luogo::Testo testo) {
  std::vector<std::string> parole;
  for (const catalogo::Record& r : catalogo::records()) {
    const bool linea = r.testo == catalogo::Testo::kLinea;
    if (linea != (testo == Luogo::Testo::kLinea)) continue;
    // Right words in the wrong case: that record, whatever the distance.
    if (r.minuscole && catalogo::riconosce(r.voce, minuscole(campo))) {
      // The first record whose lowercase-only form recognises the lowered field wins at once,
      // before any distance is computed.
      return {std::string(r.chiave), true};
    }
    parole.emplace_back(r.chiave);
  }
  // Otherwise piu_vicina chooses among the keywords of all the text's records.
  return {piu_vicina(campo, parole), false};
}

// The fixes of a position off the cells' grid: the start of the cell it lies
// in, as the author likely meant, or of the cell the package puts it in.
std::vector<Correzione> correzioni_griglia(std::int32_t pos) {
  // dove_cade truncates to the start of the cell the position lies in. dove_va is the start of the
  // 1-based cell chosen by cella_di, since cell n begins at (n-1)·kMetriCella.
  const std::int32_t dove_cade = pos / kMetriCella * kMetriCella;
  const std::int32_t dove_va = (cella_di(pos) - 1) * kMetriCella;
  return {{"scrivi " + std::to_string(dove_cade) + " (cella " +
               std::to_string(dove_cade / kMetriCella + 1) + ", dove la posizione cade)",
           std::to_string(dove_cade)},
          {"scrivi " + std::to_string(dove_va) + " (cella " + std::to_string(cella_di(pos)) +
               ", dove il pacchetto la mette)",
           std::to_string(dove_va)}};
}

// The fix of a speed off its step: the step's multiple that a train's speed
// record would store, within 0 to 495 km/h.
Correzione correzione_velocita(std::int32_t v) {
  // kMassima is the largest multiple of the step below 500. For v = 612, the rounded multiple (610
  // or 615) is clamped to kMassima, and negative speeds are clamped to 0.
  constexpr std::int32_t kMassima = 500 - kPassoVelocita;
  const std::int32_t passi = static_cast<std::int32_t>(arrotonda(v / double{kPassoVelocita}));
  const std::int32_t giusta = std::clamp(passi * kPassoVelocita, 0, kMassima);
  return {"scrivi " + std::to_string(giusta) + " km/h, un multiplo di " +
              std::to_string(kPassoVelocita),
          std::to_string(giusta)};
}

// The column an editor shows for byte column c of a UTF-8 line: its
// characters before it, plus one.
long colonna_utf8(std::string_view riga, long c) {
  // Counts the bytes before byte column c (1-based) that are not UTF-8 continuation bytes
  // (10xxxxxx). In "città,5", byte column 8 (the 5) becomes column 7, because à takes two bytes.
  // The loop also stops at the line's end.
  long n = 1;
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(c) && i < riga.size(); ++i) {
    if ((static_cast<unsigned char>(riga[i]) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Appended to carattere-non-cp1252 only when the file is valid UTF-8, where saving it again in
// Windows-1252 cures every such warning.
const char* const kComeSalvare =
    "salvalo in Windows-1252 con righe CR LF (il manuale, \"Codifica e fine riga\", dice come "
    "in ogni editor): nel Blocco note \"Salva con nome\", codifica ANSI; in Notepad++ Codifica > "
    "Set di caratteri > Europa occidentale > Windows-1252; in VS Code \"Salva con codifica\", "
    "Western (Windows 1252); in Vim :set fileencoding=cp1252 fileformat=dos e poi :w; da riga di "
    "comando iconv -f UTF-8 -t WINDOWS-1252 bozza.txt | sed 's/\\r*$/\\r/' > NOME.txt";

// The first field of each line of a text: how many are keywords of the line
// text's records, and how many of the train text's.
std::pair<int, int> parole_chiave(std::string_view testo) {
  // Lines end at CR or LF. Only the text before the first comma of each line is examined.
  int linea = 0;
  int treno = 0;
  for (std::size_t i = 0; i < testo.size();) {
    std::size_t fine = testo.find_first_of("\r\n", i);
    if (fine == std::string_view::npos) fine = testo.size();
    const std::string_view riga = testo.substr(i, fine - i);
    const std::string_view campo = riga.substr(0, riga.find(','));
    // Fields containing a dash are skipped, as the package skips them (chiave-con-trattino).
    if (campo.find('-') == std::string_view::npos) {
      const std::string m = minuscole(campo);
      const bool e_linea = catalogo::riconoscimenti_generali(campo, m) +
                               catalogo::riconoscimenti_linea(campo, m, true) >
                           0;
      const bool e_treno = catalogo::riconoscimenti_treno(campo, m) > 0;
      // A field that both texts recognise counts for neither, so shared keywords do not tip the
      // balance.
      linea += e_linea && !e_treno;
      treno += e_treno && !e_linea;
    }
    // Moves past the terminator. When fine equals the size, this ends the loop.
    i = fine + 1;
  }
  return {linea, treno};
}

// A text given as one of the two that holds mostly the other's keywords.
bool scambiato(std::string_view testo, bool dato_come_linea) {
  const auto [linea, treno] = parole_chiave(testo);
  const int proprie = dato_come_linea ? linea : treno;
  const int altrui = dato_come_linea ? treno : linea;
  // At least three of the other text's keywords, and more than twice its own. Given as the line
  // text with 10 train keywords and 4 line keywords: 10 > 8, so it is swapped. With 5 line
  // keywords it is not, since 10 is not > 10.
  return altrui >= 3 && altrui > 2 * proprie;
}

// One report from the observer. With codice set it is an error and posizione holds metres on the
// route. Without it, avviso and dettaglio describe a warning.
struct Evento {
  std::optional<CodiceErrore> codice;
  Avviso avviso{};
  std::int32_t posizione = 0;
  Luogo luogo;
  std::string dettaglio;
  std::optional<GuastoLettura> guasto;  // what a failed read (code 25) met
};

// The record a keyword field stands for in a text, as the readers take it.
const catalogo::Record* record_di(const std::string& chiave, bool linea) {
  return catalogo::record_della_chiave(linea ? catalogo::Testo::kLinea : catalogo::Testo::kTreno,
                                       chiave);
}

// Wraps text from the input in quotes, converting it from Windows-1252, for use inside a message.
std::string tra_virgolette(const std::string& s) { return "\"" + da_cp1252(s) + "\""; }

// The wording of each field type's expected value. The kIntero bounds are those of a signed 16-bit
// integer.
std::string atteso(const catalogo::Campo& c) {
  switch (c.tipo) {
    case catalogo::Tipo::kByte:
      return "un numero intero da 0 a 255";
    case catalogo::Tipo::kIntero:
      return "un numero intero da -32768 a 32767";
    case catalogo::Tipo::kLong:
      return "un numero intero";
    case catalogo::Tipo::kTesto:
      return "un testo";
  }
  return "";
}

// A failed read told in the words of the catalogue: the record, the field by
// name and number, what was found and what was expected. The place moves to
// the end of the record's line when the line ran out of values and the read
// went on into the next one.
struct SpiegazioneLettura {
  std::string messaggio;
  long riga = 0;
  long colonna = 0;
};
// Gives nullopt when the keyword's record or the field number is unknown, and the caller then uses
// the code's generic phrase. Returning riga 0 keeps the event's own place.
std::optional<SpiegazioneLettura> spiega_lettura(const GuastoLettura& g, bool linea,
                                                 std::string_view riga_record) {
  const catalogo::Record* r = record_di(g.chiave, linea);
  // An index out of range while reading a non-general line record means the route had no cells
  // yet, because the length record comes first.
  if (g.guasto == Guasto::indice_fuori_intervallo().numero() && r != nullptr &&
      (r->testo == catalogo::Testo::kLinea && !r->generale)) {
    return SpiegazioneLettura{
        "il record " + std::string(r->nome) +
            " viene prima della lunghezza della linea (\"lunghezza percorso\" nella sezione "
            "[generale]), o la lunghezza non è stata letta: il pacchetto non ha ancora le celle "
            "del percorso",
        g.riga_record, g.colonna_record};
  }
  if (r == nullptr || g.campo < 1 || static_cast<std::size_t>(g.campo) > r->campi.size()) {
    return std::nullopt;
  }
  const std::size_t totale = r->campi.size();
  const catalogo::Campo& c = r->campi[static_cast<std::size_t>(g.campo) - 1];
  const std::string nome_campo = "campo " + std::to_string(g.campo) + " di " +
                                 std::to_string(totale) + " (" + std::string(c.nome) + ": " +
                                 std::string(c.descrizione) + ")";
  const bool fine_testo = g.guasto == Guasto::input_oltre_fine().numero();
  // Either the text ended, or the value that failed was taken from a line after the record's own.
  if (fine_testo || g.riga_campo > g.riga_record) {
    // The record's line ended before its values did.
    std::string mancano;
    for (std::size_t i = static_cast<std::size_t>(g.campo) - 1; i < totale; ++i) {
      mancano += (mancano.empty() ? "" : ", ") + std::string(r->campi[i].nome);
    }
    // For a five-field record that failed at field 3: "ha 2 valori su 5: mancano" followed by the
    // names of fields 3, 4 and 5 (quanti = 5 − 3 + 1 = 3).
    const std::size_t quanti = totale - static_cast<std::size_t>(g.campo) + 1;
    std::string m = "il record " + std::string(r->nome) + " ha " + std::to_string(g.campo - 1) +
                    (g.campo - 1 == 1 ? " valore" : " valori") + " su " + std::to_string(totale) +
                    (quanti == 1 ? ": manca " : ": mancano ") + mancano;
    // Listing all fields helps only once at least one value was read, since a missing earlier
    // value shifts the ones after it.
    if (g.campo > 1) {
      std::string tutti;
      for (const catalogo::Campo& x : r->campi) {
        tutti += (tutti.empty() ? "" : ", ") + std::string(x.nome);
      }
      m += " (i campi sono, in ordine: " + tutti +
           "; se ne manca uno prima, quelli che lo seguono sono spostati di un posto)";
    }
    m += fine_testo ? " (il testo finisce prima)"
                    : "; il pacchetto ha preso come " + std::string(c.nome) + " il campo " +
                          tra_virgolette(g.trovato) + " della riga " +
                          std::to_string(g.riga_campo) + ", e lì si è fermato";
    // Points just past the end of the record's own line, where the missing values belong. For a
    // UTF-8 text, colonna_utf8 later turns this into a character column.
    return SpiegazioneLettura{m, g.riga_record, static_cast<long>(riga_record.size()) + 1};
  }
  std::string m = "nel record " + std::string(r->nome) + ", " + nome_campo + ": ";
  if (g.guasto == Guasto::overflow().numero()) {
    m += tra_virgolette(g.trovato) + " non sta nel campo, che vuole " + atteso(c);
  } else {
    m += "trovato " + tra_virgolette(g.trovato) + " dove serve " + atteso(c);
    // A colon suggests a time written as h:m. Letters suggest that a value is missing and the
    // fields have shifted.
    if (g.trovato.find(':') != std::string::npos) {
      m += "; un orario si scrive in tre campi, ore, minuti e secondi, separati da virgole: "
           "7:22 diventa 7, 22, 0 (o 7, 22 se i secondi seguono già)";
    } else if (g.trovato.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") !=
               std::string::npos) {
      m += "; forse manca un valore prima di questo campo";
    }
  }
  // Riga 0 tells verifica to keep the place the error event already carries.
  return SpiegazioneLettura{m, 0, 0};
}

// A text can repeat one fault a million times: past this many of one rule
// only their number is kept, told in one diagnostic after the others.
constexpr long kMassimoPerRegola = 100;

// The observer for memorizza_percorso. It records events, the last record that wrote each cell,
// and every range of cells a record covered for a one-byte field.
class Raccolta : public Osservatore {
 public:
  void errore(CodiceErrore codice, std::int32_t posizione, const Luogo& luogo) override {
    // A failed read is reported through lettura_fallita just before its error. The next errore
    // call takes it and clears it, whether or not the event is kept.
    std::optional<GuastoLettura> g = std::move(guasto_);
    guasto_.reset();
    // tieni counts the event against its rule. Past kMassimoPerRegola, the event goes only into
    // omesse.
    if (tieni({codice, {}, posizione, luogo, {}, {}}))
      eventi.push_back({codice, {}, posizione, luogo, {}, std::move(g)});
  }
  void lettura_fallita(const GuastoLettura& g) override { guasto_ = g; }
  void avviso(Avviso a, const Luogo& luogo, const std::string& dettaglio) override {
    if (tieni({std::nullopt, a, 0, luogo, {}, {}}))
      eventi.push_back({std::nullopt, a, 0, luogo, dettaglio, {}});
  }

  struct Omesse {
    Evento primo;  // the first one not kept
    long quante = 0;
  };
  // Keyed like contate. Holds the first dropped event of each rule and how many were dropped.
  std::map<std::pair<std::int32_t, int>, Omesse> omesse;
  // A later record for the same cell replaces the earlier one, so each cell ends with its last
  // writer.
  void record(const Luogo& luogo, std::int32_t cella) override { celle[cella] = luogo; }
  void copre(const Luogo& luogo, std::int32_t prima, std::int32_t ultima,
             std::uint8_t cella::*campo) override {
    // Later entries win in provenienze, which overwrites cells in this order.
    coperture.push_back({luogo, prima, ultima, campo});
  }

  struct Copertura {
    Luogo luogo;
    std::int32_t prima = 0;
    std::int32_t ultima = 0;
    std::uint8_t cella::*campo = nullptr;
  };

  std::vector<Evento> eventi;
  std::map<std::int32_t, Luogo> celle;  // the last record that took each cell
  std::vector<Copertura> coperture;     // in the order told

 private:
  // The rule key is (code number, −1) for errors and (0, enum value) for warnings. From the 101st
  // event of a rule on, events are counted into omesse and the first such event is kept as primo.
  bool tieni(const Evento& ev) {
    const std::pair<std::int32_t, int> regola{ev.codice ? numero(*ev.codice) : 0,
                                              ev.codice ? -1 : static_cast<int>(ev.avviso)};
    if (++contate[regola] <= kMassimoPerRegola) return true;
    Omesse& o = omesse[regola];
    if (o.quante++ == 0) o.primo = ev;
    return false;
  }
  std::map<std::pair<std::int32_t, int>, long> contate;
  std::optional<GuastoLettura> guasto_;
};

// The record behind a code found on the cells: the signal or the slow-down
// start the pass was working on, or whatever took cell 1.
Luogo luogo_cella(const Raccolta& r, const Pacchetto& p, CodiceErrore c, std::int32_t posizione) {
  // Errors on cells carry a position in metres. Package-wide checks such as kValoriPacchetto and
  // kCodiciControllo are laid on cell 1.
  std::int32_t cella = posizione / kMetriCella;
  if (c == CodiceErrore::kValoriPacchetto || c == CodiceErrore::kCodiciControllo) cella = 1;
  if (c == CodiceErrore::kRallentamentoSenzaCodice) {
    // The walk along a slow-down: the nearest start at or before the cell.
    for (auto it = r.celle.upper_bound(cella); it != r.celle.begin();) {
      --it;
      if (p.percorso[it->first].genere == kInizioRallentamento) return it->second;
    }
    return {};
  }
  const auto it = r.celle.find(cella);
  return it == r.celle.end() ? Luogo{} : it->second;
}

// The lines that made the cells, field by field: each cell's field goes to
// the last record told for it, and neighbouring cells of one line make one
// run.
void provenienze(const Raccolta& r, long celle, EsitoVerifica& esito,
                 const std::function<std::size_t(const Luogo&)>& riga) {
  // Turns per-cell line indexes into runs. chi = {0,3,3,5} gives run 1..2 for line index 2 and run
  // 3..3 for index 4, because cell 0 has 0 and is skipped.
  const auto strisce = [&](const std::string& campo, const std::vector<std::size_t>& chi) {
    for (long c = 0; c < celle;) {
      const std::size_t k = chi[static_cast<std::size_t>(c)];
      long fine = c;
      while (fine + 1 < celle && chi[static_cast<std::size_t>(fine + 1)] == k) ++fine;
      if (k > 0) esito.provenienze.push_back({c, fine, campo, k - 1});
      c = fine + 1;
    }
  };
  // Only places inside a text with a real line number name a source line.
  const auto dal_testo = [](const Luogo& l) {
    return l.testo != Luogo::Testo::kNessuno && l.riga > 0;
  };
  // Line index + 1 per cell; 0 where no line wrote the field.
  std::vector<std::size_t> chi(static_cast<std::size_t>(celle));
  // Cells outside 0..celle−1 are ignored.
  for (const auto& [c, l] : r.celle) {
    if (c >= 0 && c < celle && dal_testo(l)) chi[static_cast<std::size_t>(c)] = riga(l) + 1;
  }
  strisce("genere", chi);
  // Only cell fields that are std::uint8_t members get runs, chosen at compile time. For each one,
  // chi is refilled from the coverages told for that field, clipped to the route.
  per_ogni_campo(kCampiCella, [&](const auto& campo) {
    if constexpr (std::is_same_v<decltype(campo.membro), std::uint8_t cella::*>) {
      std::fill(chi.begin(), chi.end(), 0);
      bool detto = false;
      for (const Raccolta::Copertura& x : r.coperture) {
        if (x.campo != campo.membro || !dal_testo(x.luogo)) continue;
        const std::size_t k = riga(x.luogo) + 1;
        for (long c = std::max<long>(x.prima, 0); c <= std::min<long>(x.ultima, celle - 1); ++c) {
          chi[static_cast<std::size_t>(c)] = k;
        }
        detto = true;
      }
      // A field that no text line covered adds no runs, not even empty ones.
      if (detto) strisce(campo.nome, chi);
    }
  });
}

// Passed to memorizza_percorso as its Avvisi alongside the observer. If the stage ever did call
// it, the logic_error would abort the check.
class AvvisiVerifica : public Avvisi {
 public:
  // With an observer the finishing stage never calls it.
  [[noreturn]] void errore(CodiceErrore) override { throw std::logic_error("errore"); }
};

}  // namespace

// True only for valid UTF-8 that contains at least one multibyte sequence. Pure ASCII is false
// because it reads the same either way. A Windows-1252 "à" (E0) followed by a comma fails the
// continuation test, so the result is false.
bool salvato_in_utf8(std::string_view t) {
  bool multibyte = false;
  for (std::size_t i = 0; i < t.size();) {
    const auto b = static_cast<unsigned char>(t[i]);
    // The lead byte gives the sequence length. C0, C1, F5 and above, and stray continuation bytes
    // give 0, which means the text is not UTF-8.
    const std::size_t n = b < 0x80                 ? 1
                          : b >= 0xC2 && b <= 0xDF ? 2
                          : b >= 0xE0 && b <= 0xEF ? 3
                          : b >= 0xF0 && b <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || i + n > t.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
    }
    multibyte = multibyte || n > 1;
    i += n;
  }
  return multibyte;
}

// A summary diagnostic for omitted repeats counts as all the repeats it stands for, so totals
// include what was not shown.
long EsitoVerifica::errori() const {
  long n = 0;
  for (const Diagnostica& d : diagnostiche) {
    if (d.gravita == Gravita::kErrore) n += d.omesse > 0 ? d.omesse : 1;
  }
  return n;
}

long EsitoVerifica::avvisi() const {
  long n = 0;
  for (const Diagnostica& d : diagnostiche) {
    if (d.gravita == Gravita::kAvviso) n += d.omesse > 0 ? d.omesse : 1;
  }
  return n;
}

// "E" followed by the code's text, such as E16.
std::string id_errore(CodiceErrore c) { return "E" + testo_codice(c); }

std::string id_avviso(Avviso a) { return voce_avviso(a).id; }

// Errors in tabella_errori order, then warnings in tabella_avvisi order. sarif_verifica's
// ruleIndex is the position in this list.
const std::vector<Regola>& regole() {
  static const std::vector<Regola> r = [] {
    std::vector<Regola> v;
    for (const VoceErrore& e : tabella_errori()) {
      v.push_back({id_errore(e.codice), Gravita::kErrore, e.frase});
    }
    for (const VoceAvviso& a : tabella_avvisi()) {
      v.push_back({a.id, a.gravita, a.descrizione});
    }
    return v;
  }();
  return r;
}

// Loads both texts into a fresh package, runs the finishing stage under Raccolta, then builds one
// diagnostic per kept event, one per rule with omitted repeats, and one for swapped texts. Finally
// it adds cell provenance and sorts the diagnostics.
EsitoVerifica verifica(std::string_view testo_linea, std::string_view testo_treno,
                       const std::string& nome_linea, const std::string& numero_treno,
                       const std::string& file_linea, const std::string& file_treno) {
  Pacchetto p;
  ArchivioMemoria archivio;
  carica_testi(p, archivio, std::string(testo_linea), std::string(testo_treno), nome_linea,
               numero_treno);

  // The package's own finishing stage, with the plan, observed.
  Raccolta r;
  AvvisiVerifica avvisi;
  // &r is the observer. Every error and warning arrives through it rather than through avvisi.
  memorizza_percorso(p, 1, archivio, avvisi, nullptr, &r);

  const LettoreCampi campi_linea(std::string{testo_linea});
  const LettoreCampi campi_treno(std::string{testo_treno});
  const std::vector<std::string_view> righe_linea_ = campi_linea.tutte_le_righe();
  const std::vector<std::string_view> righe_treno_ = campi_treno.tutte_le_righe();
  // Lines are numbered from 1. A number outside the text gives an empty view.
  const auto riga_di = [](const std::vector<std::string_view>& righe, long n) {
    return n >= 1 && n <= static_cast<long>(righe.size()) ? righe[n - 1] : std::string_view();
  };
  std::map<std::pair<Luogo::Testo, long>, std::int32_t> prima_cella;
  // r.celle is ordered by cell, and try_emplace keeps the first, so each (text, line) maps to the
  // lowest cell it was last writer of. Used at the end to give a diagnostic a cell.
  for (const auto& [c, l] : r.celle) prima_cella.try_emplace({l.testo, l.riga}, c);
  // A text given in the other's place: its warnings, nearly every field,
  // give way to one diagnostic that says so.
  const bool linea_scambiata = scambiato(testo_linea, true);
  // Computed before the loop so that every event of a swapped text can be dropped there.
  const bool treno_scambiato = scambiato(testo_treno, false);
  const bool utf8_linea = salvato_in_utf8(testo_linea);
  const bool utf8_treno = salvato_in_utf8(testo_treno);
  EsitoVerifica esito;
  std::map<std::pair<std::string, Luogo::Testo>, Suggerimento> suggerimenti;
  // Lines of stations written out of order: their code 22 comes of the order.
  std::set<long> stazioni_fuori_ordine;
  // Keyed by line number alone. Code 22 on one of these lines gets a remedy about ordering.
  for (const Evento& ev : r.eventi) {
    if (!ev.codice && ev.avviso == Avviso::kStazioneFuoriOrdine) {
      stazioni_fuori_ordine.insert(ev.luogo.riga);
    }
  }
  for (const Evento& ev : r.eventi) {
    Luogo luogo = ev.luogo;
    // Errors found on the cells carry no place, so the place comes from the record behind the
    // cell.
    if (ev.codice && luogo.testo == Luogo::Testo::kNessuno) {
      luogo = luogo_cella(r, p, *ev.codice, ev.posizione);
    }
    Diagnostica d;
    Origine origine = Origine::kLinea;
    if (ev.codice) origine = voce_errore(*ev.codice).origine;
    // With no place, an error goes to the line file when it comes from the line or from finishing.
    // A warning with no place goes there too, since origine stays kLinea.
    const bool linea = luogo.testo == Luogo::Testo::kLinea ||
                       (luogo.testo == Luogo::Testo::kNessuno &&
                        (origine == Origine::kLinea || origine == Origine::kFinitura));
    if (linea ? linea_scambiata : treno_scambiato) continue;
    d.file = linea ? file_linea : file_treno;
    d.riga = luogo.riga;
    d.colonna = luogo.colonna;
    std::optional<SpiegazioneLettura> lettura;
    if (ev.guasto) {
      lettura = spiega_lettura(
          *ev.guasto, linea, riga_di(linea ? righe_linea_ : righe_treno_, ev.guasto->riga_record));
      // Only an explanation with a line moves the place. Riga 0 means keep the event's own.
      if (lettura && lettura->riga > 0) {
        d.riga = lettura->riga;
        d.colonna = lettura->colonna;
      }
    }
    // A bad character is shown where it stands in its field.
    if (!ev.codice && ev.avviso == Avviso::kCarattereNonCp1252) {
      // The detail starts with the bad byte's 1-based offset in its field, so a field at column 10
      // with offset 3 gives column 12.
      d.colonna += std::stol(ev.dettaglio) - 1;
    }
    const std::string_view riga =
        d.riga > 0 ? riga_di(linea ? righe_linea_ : righe_treno_, d.riga) : std::string_view();
    const bool utf8 = linea ? utf8_linea : utf8_treno;
    // Lines and columns as the author's editor shows them: a text saved in
    // UTF-8 is shown as UTF-8, its columns counting characters.
    if (utf8) {
      d.testo_riga = std::string(riga);
      // Converts only a real column. Zero stays zero, meaning no column.
      if (d.colonna > 0) d.colonna = colonna_utf8(riga, d.colonna);
    } else {
      // A Windows-1252 text keeps byte columns, since each character is one byte. Only the shown
      // line is converted to UTF-8.
      d.testo_riga = da_cp1252(riga);
    }
    if (ev.codice) {
      d.gravita = Gravita::kErrore;
      d.id = id_errore(*ev.codice);
      d.codice = numero(*ev.codice);
      d.messaggio = voce_errore(*ev.codice).frase;
      if (lettura) d.messaggio = "errore di lettura: " + lettura->messaggio;
      // Some codes give no position text. Only those that do also set d.cella.
      const std::string posizione = testo_posizione(numero(*ev.codice), ev.posizione);
      if (!posizione.empty()) {
        d.messaggio += "; " + posizione;
        d.cella = cella_posizione(numero(*ev.codice), ev.posizione);
      }
      // How to mend it, where a failed read has not already said.
      std::string rimedio = aiuto::rimedio(*ev.codice);
      // In a station out of order, code 22 follows from the order itself, so the stock remedy is
      // replaced.
      if (*ev.codice == CodiceErrore::kStazioniTroppoVicine &&
          stazioni_fuori_ordine.count(luogo.riga) != 0) {
        rimedio =
            "la stazione è scritta fuori ordine (vedi l'avviso stazione-fuori-ordine): "
            "sposta la sua riga prima di quella della stazione che sta più avanti";
      }
      // A failed read already explains itself, so no remedy is added to it.
      if (!lettura && !rimedio.empty()) d.messaggio += ". Rimedio: " + rimedio;
    } else {
      const VoceAvviso& v = voce_avviso(ev.avviso);
      d.gravita = Gravita::kAvviso;
      d.id = v.id;
      d.messaggio = v.descrizione;
      std::string dettaglio = dettaglio_avviso(ev.avviso, ev.dettaglio);
      // The generic detail is replaced by a hint that depends on whether the whole file is UTF-8.
      if (ev.avviso == Avviso::kCarattereNonCp1252) {
        dettaglio = utf8 ? "il file è salvato in UTF-8; " + std::string(kComeSalvare)
                         : "un byte che Windows-1252 non definisce";
      }
      if (ev.avviso == Avviso::kChiaveSconosciuta) {
        // A long text may repeat one wrong word many times.
        auto [voce, nuova] = suggerimenti.try_emplace({ev.dettaglio, luogo.testo});
        // The memo is keyed by the word and its text, so a word repeated across a long text is
        // matched once.
        if (nuova) voce->second = suggerimento(ev.dettaglio, luogo.testo);
        const Suggerimento& s = voce->second;
        dettaglio = "\"" + da_cp1252(ev.dettaglio) + "\"";
        if (!s.chiave.empty()) {
          dettaglio +=
              "; forse \"" + s.chiave + "\"" + (s.in_minuscolo ? ", in minuscolo" : "") + "?";
          d.correzioni.push_back({"scrivi \"" + s.chiave + "\"", s.chiave});
        }
      }
      // Two fixes, the start of the cell the position falls in and the start of the cell the
      // package uses.
      if (ev.avviso == Avviso::kFuoriGriglia)
        d.correzioni = correzioni_griglia(std::stoi(ev.dettaglio));
      if (ev.avviso == Avviso::kVelocitaFuoriPasso) {
        d.correzioni.push_back(correzione_velocita(std::stoi(ev.dettaglio)));
      }
      // "metres line" names the earlier record's line. A bare "metres" adds no related place.
      if (ev.avviso == Avviso::kFuoriOrdine) {
        const std::size_t spazio = ev.dettaglio.find(' ');
        if (spazio != std::string::npos) {
          d.correlate.push_back({d.file, std::stol(ev.dettaglio.substr(spazio + 1)),
                                 "il record precedente dello stesso tipo"});
        }
      }
      if (ev.avviso == Avviso::kIntestazioneSconosciuta) {
        const catalogo::Testo t = linea ? catalogo::Testo::kLinea : catalogo::Testo::kTreno;
        std::vector<std::string> intestazioni;
        // Candidate headings are those of the same text, read from the catalogue's sections.
        for (const catalogo::Sezione& x : catalogo::sezioni()) {
          if (x.testo == t) intestazioni.emplace_back(x.intestazione);
        }
        dettaglio = tra_virgolette(ev.dettaglio);
        const std::string vicina = piu_vicina(ev.dettaglio, intestazioni);
        if (!vicina.empty()) {
          dettaglio += "; forse \"" + vicina + "\"?";
          d.correzioni.push_back({"scrivi \"" + vicina + "\"", vicina});
        }
        // A heading whose words make a record's keyword is read as that record. This is added so
        // the author sees why.
        if (const catalogo::Record* rec = record_di(ev.dettaglio, linea)) {
          dettaglio += "; il pacchetto la legge come un record " + std::string(rec->nome);
        }
      }
      if (ev.avviso == Avviso::kStazioneFuoriOrdine) {
        const std::vector<std::string> campi = campi_fuori_ordine(ev.dettaglio);
        if (!campi.empty()) {
          // Field 4 is the line of the station further along.
          d.correlate.push_back(
              {d.file, std::stol(campi[3]),
               "la stazione " + da_cp1252(campi[2]) + ", che sta più avanti sulla linea"});
        }
      }
      if (!dettaglio.empty()) d.messaggio += " (" + dettaglio + ")";
    }
    // A cell already taken: the record that took it.
    if (ev.codice &&
        std::string_view(voce_errore(*ev.codice).frase).find("occupata") !=
            std::string_view::npos &&
        d.cella > 0) {
      // Only errors whose phrase speaks of an occupied cell and that have a cell from
      // cella_posizione. The cell's last writer is linked when it is another line.
      const auto occupante = r.celle.find(static_cast<std::int32_t>(d.cella));
      if (occupante != r.celle.end() && occupante->second.riga > 0 &&
          occupante->second.riga != d.riga) {
        const bool sua_linea = occupante->second.testo == Luogo::Testo::kLinea;
        d.correlate.push_back({sua_linea ? file_linea : file_treno, occupante->second.riga,
                               "il record che occupa la cella " + std::to_string(d.cella)});
      }
    }
    // Otherwise the cell is the first one this line wrote, if it wrote any.
    if (d.cella == 0 && luogo.riga > 0) {
      const auto c = prima_cella.find({luogo.testo, luogo.riga});
      if (c != prima_cella.end()) d.cella = c->second;
    }
    esito.diagnostiche.push_back(std::move(d));
  }
  for (const auto& [regola, o] : r.omesse) {
    const Evento& ev = o.primo;
    Diagnostica d;
    // Places are chosen a little differently here. A placeless error goes to the line file unless
    // its origin is the train.
    const bool linea = ev.luogo.testo == Luogo::Testo::kLinea ||
                       (ev.luogo.testo == Luogo::Testo::kNessuno &&
                        (!ev.codice || voce_errore(*ev.codice).origine != Origine::kTreno));
    if (linea ? linea_scambiata : treno_scambiato) continue;
    d.file = linea ? file_linea : file_treno;
    d.gravita = ev.codice ? Gravita::kErrore : Gravita::kAvviso;
    d.id = ev.codice ? id_errore(*ev.codice) : voce_avviso(ev.avviso).id;
    d.codice = ev.codice ? std::optional<std::int32_t>(numero(*ev.codice)) : std::nullopt;
    // riga stays 0, so sorting puts this summary after its file's lines. The message names the
    // first omitted event's line.
    d.omesse = o.quante;
    d.messaggio = "altre " + std::to_string(o.quante) + " diagnostiche " + d.id +
                  " non mostrate (al massimo " + std::to_string(kMassimoPerRegola) +
                  " per regola), la prima alla riga " + std::to_string(ev.luogo.riga);
    esito.diagnostiche.push_back(std::move(d));
  }
  // Replaces every event of the swapped text with one error, also when both texts are swapped.
  // riga 0 puts it after the file's lines.
  if (linea_scambiata || treno_scambiato) {
    Diagnostica d;
    d.file = linea_scambiata ? file_linea : file_treno;
    d.gravita = voce_avviso(Avviso::kTestoScambiato).gravita;
    d.id = voce_avviso(Avviso::kTestoScambiato).id;
    d.messaggio = voce_avviso(Avviso::kTestoScambiato).descrizione + " (";
    if (linea_scambiata && treno_scambiato) {
      d.messaggio +=
          "il testo dato con --line è un testo del treno e quello dato con --train un "
          "testo della linea: scambia --line e --train)";
    } else if (linea_scambiata) {
      d.messaggio +=
          "il testo dato con --line è un testo del treno: con --line va il testo della "
          "linea, " +
          std::string(catalogo::nome_file(catalogo::Testo::kLinea)) + ")";
    } else {
      d.messaggio +=
          "il testo dato con --train è un testo della linea: con --train va il testo "
          "del treno, " +
          std::string(catalogo::nome_file(catalogo::Testo::kTreno)) + ")";
    }
    esito.diagnostiche.push_back(std::move(d));
  }
  std::map<std::pair<Luogo::Testo, long>, std::size_t> indice_riga;
  const auto riga_sorgente = [&](const Luogo& l) {
    // Each distinct (text, line) gets the next index in righe_sorgente on first use, and the line
    // is stored once. Provenance runs refer to these indices.
    const auto [voce, nuova] =
        indice_riga.try_emplace({l.testo, l.riga}, esito.righe_sorgente.size());
    if (nuova) {
      const bool linea = l.testo == Luogo::Testo::kLinea;
      const std::string_view riga = riga_di(linea ? righe_linea_ : righe_treno_, l.riga);
      esito.righe_sorgente.push_back(
          {linea ? file_linea : file_treno, l.riga,
           (linea ? utf8_linea : utf8_treno) ? std::string(riga) : da_cp1252(riga)});
    }
    return voce->second;
  };
  // Cells 0 to ultimo(), so celle is the count of cells in the route.
  provenienze(r, p.percorso.ultimo() + 1, esito, riga_sorgente);
  esito.celle.assign(p.percorso.begin(), p.percorso.end());
  esito.stazioni.assign(p.stazioni.begin(), p.stazioni.end());
  // Line text first, then the train text, each in the order of its lines;
  // what names no line stays after its text's lines.
  const auto chiave = [&](const Diagnostica& d) {
    // Files other than file_linea sort after it. riga 0 sorts after every numbered line, and
    // stable_sort keeps the order of equal keys as generated.
    return std::make_tuple(d.file == file_linea ? 0 : 1,
                           d.riga == 0 ? std::numeric_limits<long>::max() : d.riga, d.colonna);
  };
  std::stable_sort(
      esito.diagnostiche.begin(), esito.diagnostiche.end(),
      [&](const Diagnostica& a, const Diagnostica& b) { return chiave(a) < chiave(b); });
  return esito;
}

// For each diagnostic, one line with place, severity, message and [id], then whatever
// riga_con_segno builds from the source line and column.
std::string testo_verifica(const EsitoVerifica& e, FormaLuogo forma) {
  std::string s;
  for (const Diagnostica& d : e.diagnostiche) {
    s += testo_luogo(d.file, d.riga, d.colonna, forma);
    s += d.gravita == Gravita::kErrore ? " errore: " : " avviso: ";
    s += d.messaggio;
    s += " [";
    s += d.id;
    s += "]\n";
    s += riga_con_segno(d.testo_riga, d.colonna);
  }
  return s;
}

namespace {

using Json = nlohmann::ordered_json;

const char* nome_gravita(Gravita g) { return g == Gravita::kErrore ? "errore" : "avviso"; }

std::string scrivi(const Json& j) {
  // Compact output. error_handler_t::replace makes bytes that are not valid UTF-8 become U+FFFD
  // instead of making dump throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Zero, which means no line or column, becomes JSON null.
Json numero_o_null(long n) { return n > 0 ? Json(n) : Json(); }

// A path as a URI reference: relative stays relative, absolute becomes file://;
// bytes outside the unreserved set are percent-encoded.
std::string uri(const std::string& percorso) {
  return (percorso.starts_with('/') ? "file://" : "") + in_uri(percorso, "-._~/");
}

}  // namespace

std::string json_verifica(const EsitoVerifica& e) {
  Json j;
  j["diagnostics"] = Json::array();
  for (const Diagnostica& d : e.diagnostiche) {
    Json x;
    x["file"] = d.file;
    x["line"] = numero_o_null(d.riga);
    x["column"] = numero_o_null(d.colonna);
    x["severity"] = nome_gravita(d.gravita);
    x["id"] = d.id;
    x["code"] = d.codice ? Json(*d.codice) : Json();
    x["message"] = d.messaggio;
    // What editors and other tools take up; absent when there is none.
    for (const Correzione& c : d.correzioni) {
      // push_back on a missing key creates the array, so "fixes" and "related" appear only when
      // there are some. ordered_json keeps keys in insertion order.
      x["fixes"].push_back({{"title", c.titolo}, {"field", c.testo}});
    }
    for (const Correlata& c : d.correlate) {
      x["related"].push_back({{"file", c.file}, {"line", c.riga}, {"message", c.messaggio}});
    }
    j["diagnostics"].push_back(std::move(x));
  }
  // These counts include omitted repeats, through errori() and avvisi().
  j["summary"] = {{"errors", e.errori()}, {"warnings", e.avvisi()}};
  return scrivi(j);
}

std::string sarif_verifica(const EsitoVerifica& e) {
  const std::vector<Regola>& tutte = regole();
  Json regole_json = Json::array();
  for (const Regola& r : tutte) {
    regole_json.push_back({{"id", r.id},
                           {"shortDescription", {{"text", r.descrizione}}},
                           {"defaultConfiguration",
                            {{"level", r.gravita == Gravita::kErrore ? "error" : "warning"}}}});
  }
  Json risultati = Json::array();
  for (const Diagnostica& d : e.diagnostiche) {
    // Diagnostic ids come from the same tables as regole(), so the index is the rule's place in
    // the driver's rule list.
    const auto indice =
        std::find_if(tutte.begin(), tutte.end(), [&](const Regola& r) { return r.id == d.id; }) -
        tutte.begin();
    Json fisico;
    fisico["artifactLocation"] = {{"uri", uri(d.file)}};
    if (d.riga > 0) {
      Json regione;
      regione["startLine"] = d.riga;
      // SARIF regions start at 1. Zero lines and columns are left out instead of written.
      if (d.colonna > 0) regione["startColumn"] = d.colonna;
      fisico["region"] = regione;
    }
    Json r;
    r["ruleId"] = d.id;
    r["ruleIndex"] = indice;
    r["level"] = d.gravita == Gravita::kErrore ? "error" : "warning";
    r["message"] = {{"text", d.messaggio}};
    r["locations"] = Json::array({{{"physicalLocation", fisico}}});
    for (const Correlata& c : d.correlate) {
      // The id is the array's size before this push, so related places are numbered 0, 1, 2 within
      // a result.
      r["relatedLocations"].push_back(
          {{"id", r.value("relatedLocations", Json::array()).size()},
           {"physicalLocation",
            {{"artifactLocation", {{"uri", uri(c.file)}}}, {"region", {{"startLine", c.riga}}}}},
           {"message", {{"text", c.messaggio}}}});
    }
    risultati.push_back(std::move(r));
  }
  Json j;
  // One run with the tool's driver and its rules, then the results, inside a SARIF 2.1.0 log.
  j["$schema"] = "https://json.schemastore.org/sarif-2.1.0.json";
  j["version"] = "2.1.0";
  Json run;
  run["tool"] = {{"driver", {{"name", "scenario"}, {"rules", regole_json}}}};
  run["results"] = risultati;
  j["runs"] = Json::array({run});
  return scrivi(j);
}

}  // namespace progetto1::strumento
