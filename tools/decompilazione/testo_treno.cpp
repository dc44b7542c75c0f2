// The train text back from the files: the stations from their slots, the
// signals and slow-downs from their cells, and the order of stations and
// signals whose approach marks come out as the cells show them.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <tuple>

#include "model/numeri.h"
#include "tools/decompilazione/lavoro.h"

namespace progetto1::strumento::decompilazione {

namespace {

// 5 × 77 = 385 = 3 × 128 + 1.
constexpr long long kInversoDi5 = 77;

}  // namespace

std::string stazione_riga(Lavoro& w, long n, std::vector<std::pair<long, std::uint8_t>>& segni,
                          long& cella_fermata) {
  const stazione& s = w.slot[static_cast<std::size_t>(n)];
  const std::string dove = slot_n(n);
  const long p = s.valore3;
  w.entro(p, kMargineStazione, dove);
  long l = 0;
  long marca3 = s.marca3;
  if (zona_arretrata(s.codice)) {
    l = p - s.valore1;
    marca3 = 0;
  } else {
    l = 2 * (static_cast<long long>(p) - s.valore1);
    const long extra = s.valore2 - (p + l / 2);
    if (extra == kAllungoCampo6 && marca3 == 0) {
      marca3 = 1;
      w.nota(Nota::Luogo::kSlot, n,
             "la prima stazione perde il campo 6: la sua zona più lunga di " +
                 numero(kAllungoCampo6) + " m lo dà diverso da 0; scritto 1");
    }
  }
  const long long t = s.valore4;
  long long ore = 0, minuti = 0, secondi = t;
  if (t >= 0) {
    ore = t / 3600;
    minuti = (t / 60) % 60;
    secondi = t % 60;
  }
  std::string r =
      riga("stazione", {p, s.codice, l, s.selettore, s.marca4, marca3, s.intero1, s.intero2,
                        s.marca1, s.intero3, s.intero4, s.intero5, s.marca2, ore, minuti, secondi});
  r += ",  " + testo_campo(s.testo, dove);

  cella_fermata = -1;
  if (s.codice < kCategoriaSenzaFermata) {
    if (!zona_corta(s.codice)) {
      for (int k = 1; k <= 4; ++k) {
        const double q = in_celle(s.valore2) - k - 1;
        if (q > 1) {
          segni.emplace_back(a_long(q), static_cast<std::uint8_t>(kBaseAvvicinamentoStazione + k));
        }
      }
    }
    cella_fermata = a_long(in_celle(s.valore2) - 1);
  }
  return r;
}

// The approach mark k of a signal is the low byte of (sx × 3 + dx) × 10 + k:
// it gives sx × 3 + dx modulo 128, when it is one a signal writes.
std::optional<long long> q_del_segno(std::uint8_t segno, int k) {
  const long long r = mod_giu(static_cast<long long>(segno) - k, 256);
  if (r % 2 != 0) return std::nullopt;
  return mod_giu(r / 2 * kInversoDi5, 128);
}

std::string segnale_riga(Lavoro& w, long c, const cella& x,
                         std::vector<std::pair<long, std::uint8_t>>& segni,
                         std::optional<long long> q_dato) {
  const long pos = inizio_cella(c);
  const bool note = !q_dato;
  w.entro(pos, kMargineRecord, cella_n(c));
  if (c < 8)
    throw Rifiuto{cella_n(c) + ": un segnale senza posto per i suoi segni di avvicinamento"};
  long long q = mod_giu(x.dato4, 10);
  if (q_dato) {
    q = *q_dato;
  } else {
    // q = sx × 3 + dx from the approach marks, modulo 128; its parity must
    // be that of dato4 (rapp × 10 + q). The marks most agree on win, a q
    // that leaves rapp whole as it is first; the order of the records then
    // settles it (ordina_eventi).
    std::map<long long, int> voti;
    for (int k = 1; k <= 4; ++k) {
      const auto v = q_del_segno(w.celle[static_cast<std::size_t>(c - 2 * k)].avvicinamento, k);
      if (v && mod_giu(*v - x.dato4, 2) == 0) ++voti[*v];
    }
    if (voti.empty()) {
      w.nota(Nota::Luogo::kCella, c,
             "segnale: i suoi segni di avvicinamento sono coperti; sx × 3 + dx scelto dalle unità "
             "del quarto valore");
    }
    int migliore = 0;
    for (const auto& [candidato, n] : voti) {
      const int punti = n + (mod_giu(x.dato4 - candidato, 10) == 0 ? 10 : 0);
      if (punti > migliore) {
        migliore = punti;
        q = candidato;
      }
    }
  }
  // Of q, q + 128, ... (the same marks) the first that leaves rapp whole.
  while (mod_giu(x.dato4 - q, 10) != 0) q += 128;
  const long long rapp = div_giu(x.dato4 - q, 10);
  long long sx = div_giu(q, 3);
  long long dx = q - 3 * sx;
  long long tempo = x.tempo;
  if (x.tempo != 0) {
    // Only sx 2 keeps a time in the cell.
    sx = 2;
    dx = q - 6;
    if (tempo_da_alzare(static_cast<std::int32_t>(tempo))) {
      tempo += 256;
      if (note) {
        w.nota(Nota::Luogo::kCella, c,
               "segnale: un tempo sotto " + numero(kTempoSegnaleMinimo) +
                   ", che il lettore alza a " + numero(kTempoSegnaleMinimo) + ": scritto più 256");
      }
    }
  }
  segni.clear();
  for (int k = 1; k <= 4; ++k) {
    segni.emplace_back(c - 2 * k, static_cast<std::uint8_t>(basso8(sx * 30 + dx * 10 + k)));
  }
  const long long d[3] = {x.dato1, x.dato2, x.dato3};
  if (note &&
      (mod_giu(d[0], 10) != 0 || mod_giu(d[1], 10) != 0 || mod_giu(d[2], 10) != 0 || dx != 0)) {
    w.nota(Nota::Luogo::kCella, c,
           "segnale: i valori s × 10 + d e sx × 3 + dx danno più scelte; scelte le unità come d "
           "e dx");
  }
  return riga("segnale", {pos, sx, div_giu(d[0], 10), div_giu(d[1], 10), div_giu(d[2], 10), rapp,
                          dx, mod_giu(d[0], 10), mod_giu(d[1], 10), mod_giu(d[2], 10), tempo});
}

std::vector<Evento> rallentamenti(Lavoro& w,
                                  const std::map<long, std::size_t>& stazione_della_fermata,
                                  std::set<long>& coperte) {
  // A stop mark that covers a slow-down's cell keeps what the cell held but
  // its first value; the slow-down then comes before that station.
  const auto coperta = [&](long c, std::int16_t dato2, std::int16_t dato3) -> long {
    if (c < 0 || c > w.ultima || coperte.count(c)) return -1;
    const auto f = stazione_della_fermata.find(c);
    if (f == stazione_della_fermata.end()) return -1;
    const cella& x = w.celle[static_cast<std::size_t>(c)];
    if (x.genere != kFermata || x.dato2 != dato2 || x.dato3 != dato3 || x.dato4 != 0 ||
        x.tempo != 0) {
      return -1;
    }
    return static_cast<long>(f->second);
  };

  // Starts and ends with the same values are paired in cell order: which
  // end belongs to which start no cell tells, and every pairing lays the
  // same cells. An end may lie before its start; an end without one had its
  // start under a stop mark.
  using Valori = std::tuple<std::int16_t, std::int16_t, std::int16_t>;
  std::map<Valori, std::vector<long>> inizi;
  std::map<Valori, std::vector<long>> fini;
  for (long c = 0; c <= w.ultima; ++c) {
    const cella& x = w.celle[static_cast<std::size_t>(c)];
    if (x.genere == kInizioRallentamento) inizi[{x.dato1, x.dato2, x.dato3}].push_back(c);
    if (x.genere == kFineRallentamento) fini[{x.dato1, x.dato2, x.dato3}].push_back(c);
  }
  struct Inizio {
    long cella;
    std::int16_t v, d_v, f_tt;
    long fine = -1;
    long stazione = -1;  // the station whose stop mark covers the start
  };
  std::vector<Inizio> tutti;
  for (const auto& [valori, s] : inizi) {
    const auto& [v, d_v, f_tt] = valori;
    const std::vector<long>& e = fini[valori];
    for (std::size_t i = 0; i < s.size(); ++i) {
      tutti.push_back({s[i], v, d_v, f_tt, i < e.size() ? e[i] : -1, -1});
    }
  }
  for (const auto& [valori, e] : fini) {
    const auto& [v, d_v, f_tt] = valori;
    const std::size_t visti = inizi.count(valori) ? inizi[valori].size() : 0;
    for (std::size_t i = visti; i < e.size(); ++i) {
      long sotto = -1;
      long stazione = -1;
      for (const auto& [c, st] : stazione_della_fermata) {
        const long k = coperta(c, d_v, f_tt);
        if (k >= 0 && c != e[i] && (sotto < 0 || std::abs(c - e[i]) < std::abs(sotto - e[i]))) {
          sotto = c;
          stazione = k;
        }
      }
      if (sotto < 0) {
        throw Rifiuto{cella_n(e[i]) +
                      ": la fine di un rallentamento di cui nessuna cella mostra l'inizio"};
      }
      coperte.insert(sotto);
      tutti.push_back({sotto, v, d_v, f_tt, e[i], stazione});
      w.nota(Nota::Luogo::kCella, sotto,
             "rallentamento il cui inizio è coperto dal segno di fermata: scritto prima della "
             "stazione, con la velocità della sua fine");
    }
  }
  std::sort(tutti.begin(), tutti.end(),
            [](const Inizio& x, const Inizio& y) { return x.cella < y.cella; });

  std::vector<Evento> r;
  std::set<long> preavvisi_usati;
  for (const Inizio& inizio : tutti) {
    const long s = inizio.cella;
    const std::string dove = cella_n(s);
    long prima_di = inizio.stazione;
    const auto anche_prima_di = [&](long k) {
      if (k >= 0 && (prima_di < 0 || k < prima_di)) prima_di = k;
    };
    // The position within the cell decides where the warning and its four
    // pre-warning cells fall; the start of the cell first. A start far
    // enough along needs its warning board, seen or under a stop mark, and
    // the pre-warning cells say whether it asked for them.
    const long base = inizio_cella(s);
    long x_scelto = base;
    long f_ta = 0;
    int migliore = 0;
    std::vector<long> sotto_scelte;
    for (long d = 0; d <= kMetriCella / 2; ++d) {
      for (long x : {base - d, base + d}) {
        if (x < 0 || cella_di(static_cast<std::int32_t>(x)) != s) continue;
        int punti = 1;
        bool preavvisi = false;
        std::vector<long> sotto;
        if (x > kInizioConAvviso) {
          const long ca = cella_di(static_cast<std::int32_t>(x - kDistanzaAvviso));
          const cella& avviso = w.celle[static_cast<std::size_t>(ca)];
          if (avviso.genere == kAvvisoRallentamento && avviso.dato1 == inizio.v &&
              avviso.dato2 == inizio.d_v) {
          } else if (ca != s && coperta(ca, inizio.d_v, 0) >= 0) {
            sotto.push_back(ca);
          } else {
            continue;
          }
          const long cp = a_long(in_celle(static_cast<std::int32_t>(x - kDistanzaAvviso)));
          preavvisi = cp - 3 >= 0;
          std::vector<long> sotto_preavvisi;
          for (long i = 0; preavvisi && i <= 3; ++i) {
            const long c = cp - i;
            const cella& y = w.celle[static_cast<std::size_t>(c)];
            const std::int16_t d2 = inizio.d_v != 0 ? static_cast<std::int16_t>(i + 1) : 0;
            if (preavvisi_usati.count(c)) {
              preavvisi = false;
            } else if (y.genere == kPreavviso && y.dato1 == i + 1 && y.dato2 == d2) {
            } else if (c != s && c != ca && coperta(c, d2, 0) >= 0) {
              sotto_preavvisi.push_back(c);
            } else {
              preavvisi = false;
            }
          }
          // Not every pre-warning cell under a stop mark: one at least seen.
          preavvisi = preavvisi && sotto_preavvisi.size() < 4;
          if (preavvisi) sotto.insert(sotto.end(), sotto_preavvisi.begin(), sotto_preavvisi.end());
          punti = (preavvisi ? 5 : 3) - (sotto.empty() ? 0 : 1);
        }
        if (punti > migliore) {
          migliore = punti;
          x_scelto = x;
          f_ta = preavvisi ? 1 : 0;
          sotto_scelte = sotto;
        }
      }
    }
    for (long c : sotto_scelte) {
      anche_prima_di(coperta(c, w.celle[static_cast<std::size_t>(c)].dato2, 0));
      coperte.insert(c);
      w.nota(Nota::Luogo::kCella, c,
             "il segno di fermata copre l'avviso o un preavviso di un rallentamento: scritto "
             "prima della stazione");
    }
    if (f_ta != 0) {
      const long cp = a_long(in_celle(static_cast<std::int32_t>(x_scelto - kDistanzaAvviso)));
      for (long i = 0; i <= 3; ++i) preavvisi_usati.insert(cp - i);
    }
    if (x_scelto != base) {
      w.nota(Nota::Luogo::kCella, s,
             "rallentamento: l'avviso e i preavvisi vogliono l'inizio a " + numero(x_scelto) +
                 " m, dentro la sua cella");
    }
    long fine = inizio.fine;
    if (fine < 0) {
      // An end the warning board then covered leaves its third value there.
      const long ca = cella_di(static_cast<std::int32_t>(x_scelto - kDistanzaAvviso));
      if (x_scelto > kInizioConAvviso && inizio.f_tt != 0 &&
          w.celle[static_cast<std::size_t>(ca)].genere == kAvvisoRallentamento &&
          w.celle[static_cast<std::size_t>(ca)].dato3 == inizio.f_tt) {
        fine = ca;
        w.nota(Nota::Luogo::kCella, s,
               "rallentamento che finisce sotto il suo avviso, di cui resta il terzo valore");
      } else {
        fine = s;
        w.nota(Nota::Luogo::kCella, s,
               "rallentamento senza cella di fine: scritto lungo 0, la fine nella cella "
               "dell'inizio");
      }
    } else if (fine < s) {
      w.nota(Nota::Luogo::kCella, s,
             "rallentamento con la fine prima dell'inizio (lunghezza negativa)");
    }
    w.entro(x_scelto, kMargineRecord, dove);
    Evento e{Evento::Tipo::kRallentamento, s, {}, {}, prima_di, std::nullopt};
    e.riga = riga("rallentamento", {x_scelto, inizio.v, inizio_cella(fine) - x_scelto, inizio.f_tt,
                                    f_ta, inizio.d_v});
    r.push_back(std::move(e));
  }
  return r;
}

// Stations, signals and slow-downs in an order whose approach marks come out
// as in the cells. Built from the end: the last record is one whose marks
// all show, or lie on cells that a record after it claims; each record taken
// claims its cells for those before it. Taking one never stops another from
// being taken later, so any choice among those that may go finds an order
// when there is one: the one that comes last in the package writer's order
// (stations first in slot order, then the rest by cell). Stations keep
// their slot order, and a record that a stop mark covers comes before its
// station.
std::vector<const Evento*> ordina_eventi(Lavoro& w, std::vector<Evento>& eventi) {
  const std::size_t n = eventi.size();
  std::vector<std::vector<std::size_t>> dopo(n);
  long precedente = -1;
  for (std::size_t i = 0; i < n; ++i) {
    if (eventi[i].prima_di >= 0) dopo[i].push_back(static_cast<std::size_t>(eventi[i].prima_di));
    if (eventi[i].tipo != Evento::Tipo::kStazione) continue;
    if (precedente >= 0) dopo[static_cast<std::size_t>(precedente)].push_back(i);
    precedente = static_cast<long>(i);
  }
  const auto dentro = [&](long c) { return c >= 0 && c <= w.ultima; };
  std::vector<bool> presa(w.celle.size(), false);
  std::vector<bool> messo(n, false);
  // A signal's sx × 3 + dx is free modulo 128 until its marks are looked at:
  // the marks still showing fix it. The q that makes them show, if one does.
  const auto q_libero = [&](std::size_t i) -> std::optional<long long> {
    const Evento& e = eventi[i];
    std::optional<long long> q;
    for (int k = 1; k <= 4; ++k) {
      const long c = e.chiave - 2 * k;
      if (!dentro(c) || presa[static_cast<std::size_t>(c)]) continue;
      const auto v = q_del_segno(w.celle[static_cast<std::size_t>(c)].avvicinamento, k);
      if (!v || mod_giu(*v - e.segnale->dato4, 2) != 0 || (q && *q != *v)) return std::nullopt;
      q = v;
    }
    return q ? q : std::optional<long long>(-1);
  };
  const auto puo = [&](std::size_t i) {
    for (std::size_t j : dopo[i]) {
      if (!messo[j]) return false;
    }
    bool mostra = true;
    for (const auto& [c, v] : eventi[i].segni) {
      mostra = mostra && (!dentro(c) || presa[static_cast<std::size_t>(c)] ||
                          w.celle[static_cast<std::size_t>(c)].avvicinamento == v);
    }
    if (mostra) return true;
    if (!eventi[i].segnale) return false;
    const auto q = q_libero(i);
    if (!q || *q < 0) return false;
    Evento& e = eventi[i];
    e.riga = segnale_riga(w, e.chiave, *e.segnale, e.segni, *q);
    return true;
  };
  const auto chiave = [&](std::size_t i) {
    return std::tuple(eventi[i].tipo, eventi[i].chiave, i);
  };
  std::vector<const Evento*> dal_fondo;
  for (;;) {
    std::size_t scelto = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (!messo[i] && (scelto == n || chiave(i) > chiave(scelto)) && puo(i)) scelto = i;
    }
    if (scelto == n) break;
    messo[scelto] = true;
    dal_fondo.push_back(&eventi[scelto]);
    for (const auto& [c, v] : eventi[scelto].segni) {
      if (dentro(c)) presa[static_cast<std::size_t>(c)] = true;
    }
  }
  // What no order gives goes first in cell order, for the comparison to name.
  std::vector<const Evento*> ordine;
  for (std::size_t i = 0; i < n; ++i) {
    if (!messo[i]) ordine.push_back(&eventi[i]);
  }
  ordine.insert(ordine.end(), dal_fondo.rbegin(), dal_fondo.rend());
  return ordine;
}

// Approach marks that no record written so far gives come from a signal a
// station's stop mark covered later: its cell still holds the signal's
// values but the first.
std::set<long> segnali_coperti(Lavoro& w, std::vector<Evento>& eventi,
                               const std::map<long, std::size_t>& stazione_della_fermata,
                               const std::set<long>& coperte) {
  std::map<long, std::set<std::uint8_t>> scritti;
  for (const Evento& e : eventi) {
    for (const auto& [c, v] : e.segni) scritti[c].insert(v);
  }
  std::set<long> presi;
  for (long c = 0; c <= w.ultima; ++c) {
    const std::uint8_t v = w.celle[static_cast<std::size_t>(c)].avvicinamento;
    if (v == 0 || scritti[c].count(v)) continue;
    for (long k = 1; k <= 4; ++k) {
      const long g = c + 2 * k;
      if (g > w.ultima || presi.count(g) || coperte.count(g) ||
          !q_del_segno(v, static_cast<int>(k)))
        continue;
      const auto fermata = stazione_della_fermata.find(g);
      if (fermata == stazione_della_fermata.end()) continue;
      cella x = w.celle[static_cast<std::size_t>(g)];
      x.genere = kSegnale;
      x.dato1 = 0;
      Evento e{Evento::Tipo::kSegnale, g, {}, {}, static_cast<long>(fermata->second), std::nullopt};
      e.riga = segnale_riga(w, g, x, e.segni);
      e.segnale = x;
      for (const auto& [cs, vs] : e.segni) scritti[cs].insert(vs);
      presi.insert(g);
      w.nota(Nota::Luogo::kCella, g,
             "segnale coperto dal segno di fermata, che i suoi segni di avvicinamento mostrano: "
             "il suo primo valore (s1 × 10 + d1) è perso, scritto 0");
      eventi.push_back(std::move(e));
      break;
    }
  }
  return presi;
}

// A stop mark writes only the kind and the first value: what else its cell
// holds belongs to what it covers. Without a time that can be a speed board,
// with one only a signal, whose marks then lie under later ones.
void coperti_dai_valori(Lavoro& w, std::vector<Evento>& eventi, const std::set<long>& presi,
                        const std::map<long, std::size_t>& stazione_della_fermata,
                        Righe& indicatori) {
  for (const auto& [c, stazione] : stazione_della_fermata) {
    if (c < 0 || c > w.ultima || presi.count(c)) continue;
    cella x = w.celle[static_cast<std::size_t>(c)];
    if (x.genere != kFermata || (x.dato2 == 0 && x.dato3 == 0 && x.dato4 == 0 && x.tempo == 0)) {
      continue;
    }
    x.dato1 = 0;
    if (x.tempo == 0) {
      x.genere = kIndicatoreVmax;
      w.nota(Nota::Luogo::kCella, c,
             "il segno di fermata copre un elemento di cui restano i valori dal secondo in poi: "
             "scritto come cartello di velocità con il primo valore 0");
      indicatori.push_back(indicatore_riga(w, c, x));
    } else {
      x.genere = kSegnale;
      Evento e{Evento::Tipo::kSegnale, c, {}, {}, static_cast<long>(stazione), std::nullopt};
      e.riga = segnale_riga(w, c, x, e.segni);
      e.segnale = x;
      w.nota(Nota::Luogo::kCella, c,
             "il segno di fermata copre un segnale (ne resta il tempo): il suo primo valore "
             "è perso, scritto 0");
      eventi.push_back(std::move(e));
    }
  }
}

}  // namespace progetto1::strumento::decompilazione
