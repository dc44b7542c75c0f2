// The line text back from the files: the general section with the chainage
// ranges, the runs of gradients, the curves from the plan, the mountain
// stretches, the speed boards and the signs.
#include <algorithm>
#include <bit>
#include <map>
#include <set>

#include "compiler/piano.h"
#include "compiler/progressive.h"
#include "model/numeri.h"
#include "model/pacchetto.h"
#include "model/tabella_linea.h"
#include "tools/decompilazione/lavoro.h"

namespace progetto1::strumento::decompilazione {

namespace {

void progressive(Lavoro& w, Righe& r) {
  // The three ranges as the text gave them, before the added chainage; then the
  // package's own ordering tells which keyword each must carry.
  stazione dato[3];
  for (int i = 0; i < 3; ++i) {
    dato[i] = stazione{};
    const stazione& s = w.slot[kSlotProgressive + i];
    dato[i].valore1 = s.valore1;
    dato[i].valore2 = con_aggiunta(s.valore3) ? s.valore2 - kAggiuntaProgressiva : s.valore2;
    dato[i].valore3 = s.valore3;
  }
  int ordine[3] = {0, 1, 2};
  do {
    Pacchetto p;
    for (int i = 0; i < 3; ++i) p.stazioni[kSlotProgressive + i] = dato[ordine[i]];
    progressive_ordina(p);
    bool uguale = true;
    for (int i = 0; i < 3; ++i)
      uguale = uguale && p.stazioni[kSlotProgressive + i] == w.slot[kSlotProgressive + i];
    if (uguale) {
      const char* const nomi[] = {"tre", "due", "uno"};
      Righe righe(3);
      for (int i = 0; i < 3; ++i) {
        const stazione& s = dato[ordine[i]];
        righe[static_cast<std::size_t>(2 - i)] = riga(
            std::string("progressiva chilometrica ") + nomi[i], {s.valore1, s.valore2, s.valore3});
      }
      r.insert(r.end(), righe.begin(), righe.end());
      return;
    }
  } while (std::next_permutation(ordine, ordine + 3));
  throw Rifiuto{slot_n(kSlotProgressive) + "-" + numero(kSlotProgressive + 2) +
                ": nessun testo dà questi tratti di progressiva chilometrica"};
}

}  // namespace

Righe generale_linea(Lavoro& w) {
  const stazione& generali = w.slot[kSlotGenerali];
  const stazione& linea = w.slot[kSlotLinea];
  const stazione& treno = w.slot[kSlotTreno];
  Righe r{"[generale]", riga("lunghezza percorso", {generali.valore2})};
  progressive(w, r);
  r.push_back(riga("sfondo uno", {linea.valore1}));
  r.push_back(riga("sfondo due", {linea.valore3}));
  r.push_back(riga("sfondo tre", {linea.valore2}));
  std::string chiave;
  if (treno.valore3 == 4 || treno.valore3 == 9) {
    chiave = "ripetizione segnali " + numero(treno.valore3) + " codici";
  } else if (treno.valore3 == 0 && treno.valore2 == 0) {
    chiave = "ripetizione segnali 4 codici";
    w.nota(Nota::Luogo::kSlot, kSlotTreno,
           "ripetizione dei segnali con la seconda posizione 0: il numero dei codici (4 o 9) "
           "non resta nei file; scritto 4");
  } else {
    throw Rifiuto{slot_n(kSlotTreno) + ": " + numero(treno.valore3) +
                  " codici di ripetizione dei segnali, che nessun testo dà"};
  }
  r.push_back(riga(chiave, {treno.valore1, treno.valore2}));
  return r;
}

// Runs of one byte of the cells as records "chiave, posizione, valore". The
// reader fills the cells in order, each record the cells up to its own with
// the value before it, and at least one: so a record near the origin after
// the fill has passed it fills just the next cell. Its final fill reaches the
// third from last cell, or the one the records left it on. Each cell carries
// the value that starts at or before it; the cells past the last one filled
// keep 0. The last cells past where a record may stand are filled one each
// by records at 50 m.
// With `chiusa` the text stops before the reader's final fill: the records
// fill the cells themselves, up to the third from last at least.
Righe serie(Lavoro& w, const char* chiave, std::uint8_t cella::*campo, const char* nome,
            const std::function<long long(std::uint8_t)>& valore, bool chiusa) {
  const long u = w.ultima;
  const auto v = [&](long c) -> std::uint8_t {
    return c <= u ? w.celle[static_cast<std::size_t>(c)].*campo : 0;
  };
  const long ultimo_record = u - 2;  // the last cell a record's position reaches
  // The last cell filled: the final fill reaches the one before ultimo_record.
  long piena = ultimo_record - 1;
  for (long c = u; c > piena; --c) {
    if (v(c) != 0) {
      piena = c;
      break;
    }
  }
  Righe r{riga(chiave, {0, valore(v(0))})};
  for (long c = 1; c < ultimo_record; ++c) {
    if (v(c) != v(c - 1)) {
      r.push_back(riga(chiave, {static_cast<long long>(c) * kMetriCella, valore(v(c))}));
    }
  }
  if (chiusa || piena >= ultimo_record) {
    r.push_back(riga(
        chiave, {static_cast<long long>(ultimo_record) * kMetriCella, valore(v(ultimo_record))}));
  }
  // The final fill writes the cell the records leave it on; without one, the
  // records fill that one too.
  const long fino = chiusa ? piena : piena - 1;
  for (long c = ultimo_record; c <= fino; ++c) {
    r.push_back(riga(chiave, {kMetriCella, valore(v(c + 1))}));
  }
  if (fino >= ultimo_record) {
    w.nota(Nota::Luogo::kCella, ultimo_record,
           std::string(nome) +
               " nelle ultime celle, dove nessun record arriva: scritti record a 50 m, che "
               "riempiono una cella ciascuno dopo quelle già piene");
  }
  return r;
}

// fermata: the plan ends before the line's end, as after a reader that
// stopped; the texts must then end with a record that stops it there.
Righe curve(Lavoro& w, const Piano& piano, long estesa, bool& fermata) {
  const long punti = static_cast<long>(piano.x.size());
  if (punti != estesa + 1) {
    throw Rifiuto{"piano: " + numero(punti) + " punti, ma la lunghezza della linea ne dà " +
                  numero(estesa + 1)};
  }
  auto punto_atteso = [&](long i, TipoValore tipo) {
    for (const std::vector<ValorePiano>* c : {&piano.x, &piano.y}) {
      if ((*c)[static_cast<std::size_t>(i)].tipo != tipo) {
        throw Rifiuto{"punto " + numero(i) + " del piano: un valore " +
                      nome_tipo_valore((*c)[static_cast<std::size_t>(i)].tipo) +
                      " dove ogni testo dà " + nome_tipo_valore(tipo)};
      }
    }
  };
  for (long i = 0; i <= 1; ++i) punto_atteso(i, TipoValore::kIntero);
  // A reader that stopped early left the rest of the plan empty.
  long ultimo = 1;
  while (ultimo + 1 <= estesa &&
         piano.x[static_cast<std::size_t>(ultimo + 1)].tipo != TipoValore::kVuoto) {
    ++ultimo;
  }
  for (long i = 2; i <= ultimo; ++i) punto_atteso(i, TipoValore::kDoppio);
  for (long i = ultimo + 1; i <= estesa; ++i) punto_atteso(i, TipoValore::kVuoto);
  fermata = ultimo < estesa - 2;
  if (fermata) {
    w.nota(Nota::Luogo::kPunto, ultimo + 1,
           "il piano finisce qui, come dopo una lettura fermata: il testo della linea finisce "
           "con una curva senza grado, che la ferma allo stesso punto (codice 103), e il testo "
           "del treno non viene letto");
  }
  if (piano.x[0].valore != 0 || piano.y[0].valore != 0 || piano.x[1].valore != 0 ||
      piano.y[1].valore != 1) {
    throw Rifiuto{"punti 0 e 1 del piano: non sono l'origine (0, 0) e (0, 1)"};
  }

  // Each metre is one step of the package's own plan stepping: straight or
  // one of the six curvatures either way, tried on the stored doubles.
  std::vector<double> curvature{0};
  for (int g = 1; g <= kGradoCurvaMassimo; ++g) {
    curvature.push_back(curvatura_grado(g));
    curvature.push_back(-curvatura_grado(g));
  }
  TabellaLinea prova;
  prova.crea(2);
  std::vector<std::size_t> scelta(static_cast<std::size_t>(estesa + 1), 0);
  std::size_t ultima_scelta = 0;
  for (long i = 2; i <= ultimo; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    prova.imposta_doppio(0, 0, piano.x[ui - 2].valore);
    prova.imposta_doppio(0, 1, piano.y[ui - 2].valore);
    prova.imposta_doppio(1, 0, piano.x[ui - 1].valore);
    prova.imposta_doppio(1, 1, piano.y[ui - 1].valore);
    auto prova_k = [&](std::size_t j) {
      std::int32_t indice = 2;
      estendi_piano(prova, indice, 2, curvature[j]);
      return std::bit_cast<std::uint64_t>(prova.valore(2, 0)) ==
                 std::bit_cast<std::uint64_t>(piano.x[ui].valore) &&
             std::bit_cast<std::uint64_t>(prova.valore(2, 1)) ==
                 std::bit_cast<std::uint64_t>(piano.y[ui].valore);
    };
    bool trovata = prova_k(ultima_scelta);
    for (std::size_t j = 0; !trovata && j < curvature.size(); ++j) {
      if (j != ultima_scelta && prova_k(j)) {
        ultima_scelta = j;
        trovata = true;
      }
    }
    if (!trovata) {
      throw Rifiuto{"punto " + numero(i) +
                    " del piano: nessun passo dritto né curvo del compilatore dà questi valori"};
    }
    scelta[ui] = ultima_scelta;
  }

  Righe r;
  for (long i = 2; i <= ultimo;) {
    const std::size_t j = scelta[static_cast<std::size_t>(i)];
    long fine = i;
    while (fine + 1 <= ultimo && scelta[static_cast<std::size_t>(fine + 1)] == j) ++fine;
    if (j == 0 && fermata && fine == ultimo) {
      // The straight end of a plan that stops: a curve of no length reaches it.
      w.entro(fine, kMargineRecord, "punto " + numero(fine) + " del piano");
      r.push_back(riga("curvad1", {fine, 0}));
    } else if (j == 0 && fine > estesa - 2) {
      throw Rifiuto{"punto " + numero(estesa - 1) +
                    " del piano: un passo dritto dove il piano finisce, che solo una curva dà"};
    } else if (j != 0) {
      long inizio = i - 1;  // the curve's first metre follows its start
      // A curve whose start is past the last position a record may hold
      // begins where the plan already is when an earlier start is written,
      // after a curve that ended just before.
      const long ultima_ammessa = kMetriCella * w.ultima - kMargineRecord;
      if (inizio > ultima_ammessa && i > 2 && scelta[static_cast<std::size_t>(i - 1)] != 0) {
        inizio = ultima_ammessa;
        w.nota(Nota::Luogo::kPunto, i,
               "curva che comincia oltre l'ultima posizione che un record può avere: scritta da " +
                   numero(inizio) + " m, e il piano la piega solo da qui");
      }
      w.entro(inizio, kMargineRecord, "punto " + numero(i) + " del piano");
      const double k = curvature[j];
      const int grado = static_cast<int>((j + 1) / 2);
      const std::string chiave = std::string("curva") + (k > 0 ? "d" : "s") + numero(grado);
      r.push_back(riga(chiave, {inizio, fine - inizio}));
    }
    i = fine + 1;
  }
  return r;
}

namespace {

// One mountain record as the cells want it: cells a to b painted with the
// byte, marks on every fourth cell or not. `conta`: whether the byte stays
// in some cell, so that joining it to the record before must be avoided.
struct Tratto {
  long a = 0;
  long b = 0;
  std::uint8_t byte = 0;
  bool marcatori = false;
  bool conta = true;
};

long long tipo_scritto(std::uint8_t byte, bool marcatori) {
  if (marcatori) return byte == 0 ? 256 + kMontagnaConMarcatori : byte + kMontagnaConMarcatori;
  // The same low byte without marks.
  return byte > kMontagnaConMarcatori ? static_cast<long long>(byte) - 256 : byte;
}

}  // namespace

// The mountain stretches from the cells' mountain bytes and marks. The marks
// persist under later stretches and only other features replace them, which
// every placement treats as free: so all stretches come before the features,
// and the cells a stretch paints can be painted again by later ones. The
// normal form: each run of one byte one stretch, in cell order, with marks
// when its fourth cells show them. Marks that no run gives (stretches that
// overlapped, ran on under another, or had no kind) come first, from
// stretches of no kind along each chain of them; runs that start past the
// last cell a record reaches are painted from that cell, before the runs
// that paint over it. A stretch close after the one before would take the
// joined kind: an empty stretch at the origin in between keeps its own.
Righe montagne(Lavoro& w) {
  const long u = w.ultima;
  const long ultimo_inizio = u - 2;  // the last cell a record's start reaches
  const auto m = [&](long c) { return w.celle[static_cast<std::size_t>(c)].montagna; };
  const auto g = [&](long c) { return w.celle[static_cast<std::size_t>(c)].genere; };
  for (long c = 0; c < kPassoMarcatori - 1 && c <= u; ++c) {
    if (g(c) == kMarcaMontagna) {
      throw Rifiuto{cella_n(c) +
                    ": un segno di montagna prima della quarta cella del percorso, "
                    "dove nessun tratto lo mette"};
    }
  }
  std::vector<bool> spiegata(w.celle.size(), false);

  // Runs of one nonzero byte.
  struct Corsa {
    long a, b;
  };
  std::vector<Corsa> corse;
  for (long a = 0; a <= u;) {
    long b = a;
    while (b + 1 <= u && m(b + 1) == m(a)) ++b;
    if (m(a) != 0) corse.push_back({a, b});
    a = b + 1;
  }

  std::vector<Tratto> dopo;  // in cell order, after the chains and the tails
  for (const Corsa& k : corse) {
    if (k.a > ultimo_inizio) continue;
    bool segni = false;
    bool vuoti = false;
    for (long c = k.a + kPassoMarcatori - 1; c <= k.b; c += kPassoMarcatori) {
      segni = segni || g(c) == kMarcaMontagna;
      vuoti = vuoti || g(c) == kNessuno;
    }
    const bool marcatori = segni && !vuoti;
    if (marcatori) {
      for (long c = k.a + kPassoMarcatori - 1; c <= k.b; c += kPassoMarcatori) {
        spiegata[static_cast<std::size_t>(c)] = true;
      }
    } else if (!segni && !vuoti && k.b - k.a >= kPassoMarcatori - 1) {
      w.nota(Nota::Luogo::kCella, k.a,
             "tratto di montagna: ogni quarta cella è coperta da un altro elemento, i segni "
             "di montagna non si vedono; scritto senza");
    }
    dopo.push_back({k.a, k.b, m(k.a), marcatori, true});
  }

  // Chains of the marks left, each cell four after the one before, through
  // cells that a mark may lie under.
  std::vector<Tratto> prima;
  for (long c = kPassoMarcatori - 1; c <= u; ++c) {
    if (g(c) != kMarcaMontagna || spiegata[static_cast<std::size_t>(c)]) continue;
    long ultima = c;
    for (long d = c; d <= u && g(d) != kNessuno; d += kPassoMarcatori) {
      if (g(d) == kMarcaMontagna && !spiegata[static_cast<std::size_t>(d)]) {
        spiegata[static_cast<std::size_t>(d)] = true;
        ultima = d;
      }
    }
    Tratto t{c - (kPassoMarcatori - 1), ultima, 0, true, false};
    for (long d = t.a; d <= t.b; ++d) t.conta = t.conta || m(d) == 0;
    prima.push_back(t);
    w.nota(Nota::Luogo::kCella, c,
           "segni di montagna che nessun tratto visibile dà (tratti sovrapposti, o sotto un altro "
           "tratto): scritto prima un tratto senza tipo che li mette, poi i tratti che si vedono "
           "sopra");
  }
  std::sort(prima.begin(), prima.end(), [](const Tratto& x, const Tratto& y) { return x.a < y.a; });

  // Runs past the last start, painted from it, the latest first; the cells
  // they paint before their own are painted again after.
  long sporca_fino = -1;
  for (auto k = corse.rbegin(); k != corse.rend() && k->a > ultimo_inizio; ++k) {
    prima.push_back({ultimo_inizio, k->b, m(k->a), false, true});
    sporca_fino = std::max(sporca_fino, k->a - 1);
    w.nota(Nota::Luogo::kCella, k->a,
           "tratto di montagna che comincia dove nessun record arriva: scritto dalla " +
               cella_n(ultimo_inizio) + ", prima dei tratti che ne ricoprono l'inizio");
  }
  if (sporca_fino >= 0) {
    // Cells of no kind under those starts, painted back to none.
    for (long a = ultimo_inizio; a <= sporca_fino;) {
      if (m(a) != 0) {
        ++a;
        continue;
      }
      long b = a;
      while (b + 1 <= sporca_fino && m(b + 1) == 0) ++b;
      long inizio = a;
      while (inizio > 0 && m(inizio - 1) == 0) --inizio;
      dopo.push_back({inizio, b, 0, false, true});
      a = b + 1;
    }
    std::sort(dopo.begin(), dopo.end(), [](const Tratto& x, const Tratto& y) { return x.a < y.a; });
  }

  Righe r;
  long fine_prima = 0;
  bool primo = true;
  const auto scrivi = [&](const Tratto& t, bool nota_attacco) {
    const long inizio = t.a * kMetriCella;
    const long fine = (t.b + 1) * kMetriCella;
    w.entro(inizio, kMargineRecord, cella_n(t.a));
    if (!primo && t.conta && t.byte != kTipoMontagnaUnita &&
        inizio - fine_prima <= kDistanzaMontagneUnite) {
      r.push_back(riga("montagna", {0, inizio > kDistanzaMontagneUnite ? 0 : -200, 0}));
      if (nota_attacco) {
        w.nota(Nota::Luogo::kCella, t.a,
               "tratto di montagna attaccato al precedente: scritto dopo un tratto vuoto in 0, "
               "che gli lascia il suo tipo");
      }
    }
    r.push_back(riga("montagna", {inizio, fine, tipo_scritto(t.byte, t.marcatori)}));
    fine_prima = fine;
    primo = false;
  };
  for (const Tratto& t : prima) scrivi(t, false);
  for (const Tratto& t : dopo) scrivi(t, true);
  if (static_cast<long>(r.size()) > kMassimoMontagne) {
    throw Rifiuto{"celle: più di " + numero(kMassimoMontagne) +
                  " tratti di montagna, che nessun testo dà"};
  }
  return r;
}

std::string indicatore_riga(Lavoro& w, long c, const cella& x) {
  const long pos = inizio_cella(c);
  w.entro(pos, kMargineRecord, cella_n(c));
  const long long d[3] = {x.dato1, x.dato2, x.dato3};
  long long s[3];
  long long v[3];
  for (int i = 0; i < 3; ++i) {
    s[i] = div_giu(d[i], kFattoreIndicatore);
    v[i] = kPassoVelocita * mod_giu(d[i], kFattoreIndicatore);
  }
  return riga("indicatori_vmax", {pos, s[0], s[1], s[2], div_giu(x.dato4, 10), v[0], v[1], v[2],
                                  mod_giu(x.dato4, 10)});
}

Righe indicatori(Lavoro& w) {
  Righe r;
  for (long c = 0; c <= w.ultima; ++c) {
    const cella& x = w.celle[static_cast<std::size_t>(c)];
    if (x.genere != kIndicatoreVmax) continue;
    r.push_back(indicatore_riga(w, c, x));
    w.nota(Nota::Luogo::kCella, c,
           "cartello di velocità: ogni valore è v_s × 20 + v_d / 5, che più coppie danno; "
           "scelta la coppia con v_d / 5 tra 0 e 19, e le strisce come decine e unità");
  }
  return r;
}

namespace {

bool solo_testo(const stazione& s) {
  stazione t;
  t.testo = s.testo;
  return !s.testo.empty() && s == t;
}

// Stop-mark cells that show nothing of what they cover, for signs that only
// their slot text still shows.
std::vector<long> fermate_mute(const Lavoro& w, const std::set<long>& riservate) {
  std::vector<long> r;
  for (long c = 0; c <= w.ultima; ++c) {
    const cella& x = w.celle[static_cast<std::size_t>(c)];
    if (x.genere == kFermata && x.dato2 == 0 && x.dato3 == 0 && x.dato4 == 0 && x.tempo == 0 &&
        !riservate.count(c)) {
      r.push_back(c);
    }
  }
  return r;
}

}  // namespace

Righe cartelli(Lavoro& w, long& ultimo_slot, const std::set<long>& riservate) {
  std::map<long, long> per_slot;  // slot -> cell
  for (long c = 0; c <= w.ultima; ++c) {
    const cella& x = w.celle[static_cast<std::size_t>(c)];
    if (x.genere != kCartello) continue;
    if (!per_slot.emplace(x.dato1, c).second) {
      throw Rifiuto{cella_n(c) + ": un cartello con lo slot " + numero(x.dato1) +
                    " già dato a quello della " + cella_n(per_slot[x.dato1])};
    }
  }
  const std::vector<long> mute = fermate_mute(w, riservate);
  std::size_t prossima_muta = 0;
  Righe r;
  // Signs take the slots from 80 downward in text order; a sign whose cell
  // a station's stop mark took later shows only its text.
  long slot = kPrimoSlotCartelli;
  for (; slot >= 1; --slot) {
    long c = -1;
    if (const auto it = per_slot.find(slot); it != per_slot.end()) {
      c = it->second;
      per_slot.erase(it);
    } else if (solo_testo(w.slot[static_cast<std::size_t>(slot)])) {
      if (prossima_muta == mute.size()) {
        throw Rifiuto{slot_n(slot) +
                      ": il testo di un cartello senza cella, e nessun segno di "
                      "fermata libero che lo possa coprire"};
      }
      c = mute[prossima_muta++];
      w.nota(Nota::Luogo::kSlot, slot,
             "cartello coperto da un segno di fermata: ne resta il testo; scritto nella " +
                 cella_n(c));
    } else {
      break;
    }
    const long pos = inizio_cella(c);
    w.entro(pos, kMargineRecord, cella_n(c));
    const std::string testo =
        testo_campo(w.slot[static_cast<std::size_t>(slot)].testo, slot_n(slot));
    r.push_back("cartello_indicatore,  " + numero(pos) + ",  " + testo);
  }
  ultimo_slot = slot + 1;
  if (!per_slot.empty()) {
    const auto& [s_resto, c_resto] = *per_slot.rbegin();
    throw Rifiuto{cella_n(c_resto) + ": il cartello ha lo slot " + numero(s_resto) +
                  ", ma il prossimo libero è " + numero(slot)};
  }
  return r;
}

}  // namespace progetto1::strumento::decompilazione
