// Generated scenario texts for the decompiler's round trip: what the readers
// accept, written as an author would or not. Each scenario draws once
// whether its records of a kind come in order or anyhow: gradients, speeds
// and adhesion in any order and past the last cells; curves that overlap or
// run to the plan's end; mountain stretches that overlap, run backwards, are
// empty or reach the last cell, with any kind; features up to the readers'
// margin past the line's end, on mountain marks and under stop marks; empty
// sections, a line without a plan. Most cases read to their end; a few stop
// on purpose (a taken cell, a station read in part), as authors' texts do.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/costanti.h"
#include "model/numeri.h"
#include "tests/prova/testi.h"

namespace progetto1::strumento::prova {

class Generatore {
 public:
  using Righe = std::vector<std::string>;

  explicit Generatore(unsigned seme) : caso_(seme) {}

  // From a to b; a alone when the range is empty.
  long tra(long a, long b) { return std::uniform_int_distribution<long>(a, std::max(a, b))(caso_); }
  bool moneta(int percento = 50) { return tra(1, 100) <= percento; }

  void genera() {
    con_piano_ = moneta(80);
    lunghezza_ = moneta(80) ? kMetriCella * tra(40, 200) : tra(2000, 10000);
    if (moneta(3)) lunghezza_ = tra(-3000, 2000);  // short, or shorter than nothing
    ultima_ = a_long(in_celle(static_cast<std::int32_t>(lunghezza_ + kEstensioneLinea)));
    occupata_.assign(static_cast<std::size_t>(ultima_ + 1), false);
    occupata_[0] = occupata_[1] = true;
    // Whether each kind comes as an author orders it or anyhow.
    disordine_ = moneta(50);
    linea_ = {"[generale]", "lunghezza percorso, " + n(lunghezza_)};
    progressive();
    linea_.push_back("sfondo uno, " + n(tra(0, 9)));
    linea_.push_back("sfondo due, " + n(tra(0, 9)));
    linea_.push_back("sfondo tre, " + n(tra(0, 9)));
    if (moneta()) {
      linea_.push_back("ripetizione segnali 4 codici, 0, 0");
    } else {
      linea_.push_back(std::string("ripetizione segnali ") + (moneta() ? "4" : "9") + " codici, " +
                       n(50 * tra(0, 100)) + ", " + n(50 * tra(1, 100)));
    }
    intestazione("[curve]");
    if (disordine_ && moneta()) {
      curve_sparse();
    } else {
      curve();
    }
    intestazione("[pendenze]");
    serie(linea_, "pendenza", -100, 155, 1, true);
    intestazione("[montagne]");
    if (disordine_ && moneta(70)) {
      montagne_sparse();
    } else {
      montagne();
    }
    // The stations first, so that their stop marks keep their cells; a sign
    // may still lie under one, as a signal may, and the mark hides it.
    const std::vector<std::string> stazioni = this->stazioni();
    intestazione("[cartelli]");
    for (long i = tra(0, 3); i > 0; --i) indicatore();
    intestazione("[indicazioni]");
    const long cartelli = tra(0, 5);
    for (long i = 0; i < cartelli; ++i) cartello();
    if (!fermate_.empty() && moneta(15)) {
      linea_.push_back("cartello_indicatore, " + n(in_cella(fermate_.back().second)) + ", " +
                       testo("(coperto)"));
      fermate_.pop_back();
    }
    if (disordine_ && moneta(10)) {
      // Mountains after the features: their marks skip the taken cells.
      montagne_sparse();
    }
    if (disordine_ && moneta(5)) {
      // A record past the margin stops the line reader (15); the rest of
      // the line is not read, the train is.
      linea_.push_back("pendenza, " + n(ultima_posizione() + tra(1, 500)) + ", 3");
      linea_.push_back("cartello_indicatore, 600, (non letto)");
    }
    const bool ferma_linea = moneta(5);
    if (ferma_linea) {
      // A record that stops the reader: a sign on a taken cell, or a curve
      // without a grade; the train text is then not read.
      linea_.push_back(ultimo_cartello_ > 0 ? "cartello_indicatore, " + n(ultimo_cartello_) + ", X"
                                            : "curva, 0, 0");
    }
    linea_.push_back("[fine]");

    treno_ = {"[generale]", "numero vetture, " + n(tra(1, 20)),
              "percentuale massa frenata, " + n(tra(50, 200)), "sabbia, " + n(tra(0, 500)),
              "orologio, " + n(tra(0, 23)) + " " + n(tra(0, 59)) + " " + n(tra(0, 59))};
    intestazione(treno_, "[aderenze]");
    serie(treno_, "aderenza", 0, 255, 1, true);
    intestazione(treno_, "[vel_limite]");
    serie(treno_, "velocita", 0, 255, 5, false);
    std::vector<std::string> altri;
    for (long i = tra(0, 2); i > 0; --i) rallentamento(altri);
    for (long i = tra(0, 8); i > 0; --i) segnale(altri);
    for (long i = tra(0, 3); i > 0; --i) abbattimento(altri);
    std::shuffle(altri.begin(), altri.end(), caso_);
    // The stations in their order, the other records anywhere between them.
    std::map<std::size_t, std::string> coperto;  // a signal before the station that hides it
    if (!fermate_.empty() && fermate_.front().second >= 9 && moneta(15)) {
      coperto[fermate_.front().first] =
          "segnale, " + n(in_cella(fermate_.front().second)) + ", 1, 2, 3, 4, 1, 2, 0, 0, 0, 0";
    }
    std::vector<std::string> tutti;
    std::size_t s = 0;
    auto stazione = [&] {
      if (coperto.count(s)) tutti.push_back(coperto[s]);
      tutti.push_back(stazioni[s++]);
    };
    for (const std::string& r : altri) {
      while (s < stazioni.size() && moneta(30)) stazione();
      tutti.push_back(r);
    }
    while (s < stazioni.size()) stazione();
    intestazione(treno_, "[stazioni]");
    treno_.insert(treno_.end(), tutti.begin(), tutti.end());
    if (!ferma_linea && moneta(5)) {
      // A station read only in part stops the reader: off the grid (8),
      // with a platform off the 100 m grid (9) or beyond the track (15).
      const long p = kMetriCella * tra(fine_zona_ / kMetriCella + 20, ultima_);
      switch (tra(0, 2)) {
        case 0:
          treno_.push_back("stazione, " + n(p + 10));
          break;
        case 1:
          treno_.push_back("stazione, " + n(p) + ", 4, 150");
          break;
        default:
          treno_.push_back("stazione, " + n(kMetriCella * (ultima_ + 10)));
      }
    }
    treno_.push_back("[fine]");
  }

  std::string linea() const { return progetto1::prova::unisci(linea_); }
  std::string treno() const { return progetto1::prova::unisci(treno_); }
  bool con_piano() const { return con_piano_; }

 private:
  static std::string n(long v) { return std::to_string(v); }

  // Headings only group records for people; a scenario may leave some out.
  void intestazione(const char* h) { intestazione(linea_, h); }
  void intestazione(std::vector<std::string>& r, const char* h) {
    if (!disordine_ || moneta(80)) r.push_back(h);
  }

  // A position whose standard cell is c: the cell's start, or off the grid.
  long in_cella(long c) {
    const long base = (c - 1) * kMetriCella;
    if (moneta(60)) return base;
    return std::max(0L, base + tra(-20, 20));
  }
  // The last position that passes the readers' bound check.
  long ultima_posizione() const { return kMetriCella * ultima_ - kMargineRecord; }
  // The last cell a feature's record reaches: the one of the last position.
  long ultima_cella() const { return ultima_ - 1; }

  // A free cell between da and a, taken; -1 when the tries find none. Past
  // the line's end often, as far as the margin lets a record go.
  long prendi(long da, long a) {
    for (int tentativo = 0; tentativo < 20; ++tentativo) {
      const long c = tra(da, a);
      if (c >= 0 && c <= ultima_ && !occupata_[static_cast<std::size_t>(c)]) {
        occupata_[static_cast<std::size_t>(c)] = true;
        return c;
      }
    }
    return -1;
  }
  long prendi_ovunque(long da) {
    return prendi(da, disordine_ && moneta(30) ? ultima_cella() : ultima_ - 2);
  }
  bool libere(std::initializer_list<long> celle) const {
    for (long c : celle) {
      if (c < 0 || c > ultima_ || occupata_[static_cast<std::size_t>(c)]) return false;
    }
    return true;
  }
  void occupa(std::initializer_list<long> celle) {
    for (long c : celle) occupata_[static_cast<std::size_t>(c)] = true;
  }

  void progressive() {
    const char* nomi[] = {"uno", "due", "tre"};
    for (const char* nome : nomi) {
      if (moneta(40)) {
        linea_.push_back(std::string("progressiva chilometrica ") + nome + ", 0, 0, 0");
      } else {
        const long fuori = disordine_ && moneta(10) ? tra(1, 49) : 0;  // code 2
        linea_.push_back(std::string("progressiva chilometrica ") + nome + ", " +
                         n(50 * tra(0, 200) + fuori) + ", " + n(50 * tra(0, 4000)) + ", " +
                         n(tra(0, 1)));
      }
    }
  }

  std::string curva(long inizio, long l) {
    return "curva" + std::string(moneta() ? "d" : "s") + n(tra(1, 6)) + ", " + n(inizio) + ", " +
           n(l);
  }

  void curve() {
    long metro = tra(0, 300);
    const long fine_piano = lunghezza_ + kEstensioneLinea - 2;
    for (long i = tra(0, 6); i > 0; --i) {
      const long inizio = metro + (moneta(20) ? 0 : tra(1, 1500));
      const long l = tra(1, 1200);
      if (inizio + l > fine_piano || inizio + 100 > ultima_posizione()) break;
      linea_.push_back(curva(inizio, l));
      metro = inizio + l;
    }
  }

  // Curves anywhere: over each other, behind the plan already laid (which
  // then bends only from there), and up to the plan's last points, which
  // only a curve fills.
  void curve_sparse() {
    const long estesa = lunghezza_ + kEstensioneLinea;
    for (long i = tra(0, 6); i > 0; --i) {
      const long inizio =
          moneta(20) ? ultima_posizione() - tra(0, 300) : tra(0, ultima_posizione());
      const long fine = moneta(15) ? estesa - tra(0, 2) : std::min(estesa, inizio + tra(0, 1500));
      linea_.push_back(curva(inizio, fine - inizio));
    }
  }

  // Records "chiave, posizione, valore" in ascending order; values a step
  // multiple, sometimes not. Out of order: anywhere up to the margin, and a
  // few near the origin at the end, each of which fills one more cell past
  // the last record's (up to the last cell, where `riempie_oltre` lets the
  // fill run, since the reader would fail beyond it).
  void serie(Righe& r, const char* chiave, long minimo, long massimo, long passo,
             bool riempie_oltre) {
    auto valore = [&] {
      long v = passo * tra(minimo, massimo);
      if (passo > 1 && moneta(20)) v = std::max(0L, v + tra(-2, 2));
      return v;
    };
    if (disordine_ && moneta()) {
      long riempita = 0;  // the reader's fill cell
      const long limite = riempie_oltre ? ultima_ : ultima_ - 1;
      auto metti = [&](long pos) {
        const long c = a_long(in_celle(static_cast<std::int32_t>(pos)));
        const long dopo = c > 0 ? std::max(riempita + 1, c) : riempita;
        if (dopo > limite) return;
        riempita = dopo;
        r.push_back(std::string(chiave) + ", " + n(pos) + ", " + n(valore()));
      };
      for (long i = tra(0, 6); i > 0; --i) {
        metti(moneta(30) ? ultima_posizione() - tra(0, 200) : tra(0, ultima_posizione()));
      }
      for (long i = tra(0, 3); i > 0; --i) metti(kMetriCella * tra(0, 3));
      return;
    }
    long pos = 0;
    for (long i = tra(0, 6); i > 0; --i) {
      r.push_back(std::string(chiave) + ", " + n(pos) + ", " + n(valore()));
      pos += moneta(20) ? 0 : tra(1, 3000);
      if (pos > ultima_posizione()) break;
    }
  }

  void montagne() {
    long cella = tra(2, 40);
    for (long i = tra(0, 3); i > 0; --i) {
      const long a = cella;
      const long b = a + tra(1, 40);
      if (b + 2 > ultima_) break;
      const long tipo = tra(1, 20);
      linea_.push_back("montagna, " + n(in_cella(a + 1)) + ", " +
                       n(b * kMetriCella + (moneta() ? 0 : tra(1, 20))) + ", " + n(tipo));
      cella = b + tra(2, 30);
    }
  }

  // Stretches anywhere: over and under each other, in any order, backwards
  // or empty, up to the last cell; of any kind, with marks or not.
  void montagne_sparse() {
    // Now and then as many as the package keeps, over each other.
    for (long i = moneta(3) ? tra(30, kMassimoMontagne) : tra(1, 8); i > 0; --i) {
      const long a = moneta(25) ? ultima_ - 2 - tra(0, 10) : tra(0, ultima_ - 2);
      long fine = 0;
      switch (tra(0, 5)) {
        case 0:
          fine = kMetriCella * a - tra(0, 500);  // backwards or empty
          break;
        case 1:
          fine = kMetriCella * (ultima_ + 1) - tra(0, 20);  // to the last cell
          break;
        default:
          fine = kMetriCella * std::min(ultima_ + 1, a + tra(1, 60)) - tra(0, 20);
      }
      long tipo = tra(1, 20);
      switch (tra(0, 9)) {
        case 0:
          tipo = tra(-300, 300);
          break;
        case 1:
          tipo = moneta() ? 0 : 266;  // no kind: only the marks, or nothing
          break;
        default:
          break;
      }
      linea_.push_back("montagna, " + n(std::max(0L, kMetriCella * a + tra(-20, 20))) + ", " +
                       n(fine) + ", " + n(tipo));
    }
  }

  void indicatore() {
    const long c = prendi_ovunque(2);
    if (c < 0) return;
    // Out of order: speeds off the 5 km/h steps and past 500, within a field.
    const bool largo = disordine_ && moneta(20);
    auto v = [&] { return n(largo ? tra(-300, 1600) : 5 * tra(0, 99)); };
    linea_.push_back("indicatori_vmax, " + n(in_cella(c)) + ", " + v() + ", " + v() + ", " + v() +
                     ", " + n(tra(0, 9)) + ", " + v() + ", " + v() + ", " + v() + ", " +
                     n(tra(0, 9)));
  }

  // A text field as authors write them, and as the reader takes them: empty,
  // quoted to keep a comma or blanks at either end, a double quote inside.
  std::string testo(const std::string& solito) {
    if (!disordine_ || moneta(60)) return solito;
    const char* const altri[] = {"",
                                 "\"Ponte, sul fiume\"",
                                 "\"  rientrato\"",
                                 "\"spazio \"",
                                 "un \"nome\" qui",
                                 "\"\"",
                                 "Città – sù"};
    return altri[tra(0, 6)];
  }

  void cartello() {
    const long c = prendi_ovunque(2);
    if (c < 0) return;
    const char* const testi[] = {"(PL km)(1+500)", "(Ponte sul Fiume)", "Galleria è lunga", "A",
                                 "(PLA km )(12+016)"};
    ultimo_cartello_ = in_cella(c);
    linea_.push_back("cartello_indicatore, " + n(ultimo_cartello_) + ", " +
                     testo(testi[tra(0, 4)]));
  }

  std::vector<std::string> stazioni() {
    std::vector<std::string> r;
    long fine_zona = -100000;
    const long categorie[] = {2, 4, 5, 6, 7, 8, 12, 22, 24, 26, 27, 28};
    for (long k = 1; k <= tra(0, 4); ++k) {
      const long cat = disordine_ && moneta(10) ? tra(0, 255) : categorie[tra(0, 11)];
      const long l = 100 * tra(1, 9);
      const long marca3 = moneta(30) ? tra(1, 3) : 0;
      long da = 0;
      long a = 0;
      long p = 0;
      for (int tentativo = 0; tentativo < 10; ++tentativo) {
        p = kMetriCella * tra((fine_zona + 350 + 1000) / kMetriCella,
                              disordine_ && moneta(30) ? ultima_ - 16 : ultima_ - 160);
        if (cat == 5 || cat == 6) {
          da = p - l;
          a = p + 150;
        } else if (cat == 7 || cat == 8) {
          da = p - l;
          a = p + l;
        } else {
          da = p - l / 2;
          a = p + l / 2 + (marca3 != 0 ? 50 : 0);
        }
        if (da - 350 < fine_zona || a > ultima_posizione()) continue;
        if (cat >= 25) break;
        const long fermata = a / kMetriCella - 1;
        // Out of order a stop mark may fall on any feature, which it covers.
        if (fermata > 1 && (libere({fermata}) || (disordine_ && moneta(50)))) {
          occupa({fermata});
          fermate_.emplace_back(r.size(), fermata);
          break;
        }
        a = -1;
      }
      if (a < 0 || da - 350 < fine_zona || a > ultima_posizione()) break;
      fine_zona = a;
      fine_zona_ = a;
      auto b = [&] { return n(tra(0, 255)); };
      auto i = [&] { return n(tra(-300, 300)); };
      const long t = moneta() ? 0 : tra(0, 86399);
      r.push_back("stazione, " + n(p) + ", " + n(cat) + ", " + n(l) + ", " + b() + ", " + b() +
                  ", " + n(marca3) + ", " + i() + ", " + i() + ", " + b() + ", " + i() + ", " +
                  i() + ", " + i() + ", " + b() + ", " + n(t / 3600) + ", " + n(t / 60 % 60) +
                  ", " + n(t % 60) + ", " + testo("STAZIONE " + n(k)));
    }
    return r;
  }

  // Whether cells the generator counts as taken may be given all the same:
  // a stop mark there covers the record when the station comes later.
  bool sotto_fermata(std::initializer_list<long> celle) {
    if (!disordine_ || !moneta(30)) return false;
    for (long c : celle) {
      if (c < 0 || c > ultima_) return false;
    }
    return true;
  }

  void rallentamento(std::vector<std::string>& r) {
    const long s = tra(2, disordine_ && moneta(30) ? ultima_cella() : ultima_ - 60);
    const long x = in_cella(s);
    if (cella_di(static_cast<std::int32_t>(x)) != s) return;
    // Out of order also backwards, or ending in the cell it starts in.
    const long l = disordine_ && moneta(20) ? tra(-1500, 30) : tra(50, 1500);
    const long e = cella_di(static_cast<std::int32_t>(x + l));
    const bool avviso = x > 1500;
    const long w = avviso ? cella_di(static_cast<std::int32_t>(x - 1200)) : 0;
    const long f_ta = avviso && moneta() ? 1 : 0;
    const long pp = a_long(in_celle(static_cast<std::int32_t>(x - 1200)));
    if (e < 0 || e > ultima_) return;
    const bool libero = libere({s, e}) && (!avviso || libere({w})) &&
                        (f_ta == 0 || libere({pp, pp - 1, pp - 2, pp - 3}));
    if (!libero && !sotto_fermata({s, e, w, pp - 3})) return;
    occupa({s, e});
    if (avviso) occupa({w});
    if (f_ta != 0) occupa({pp, pp - 1, pp - 2, pp - 3});
    r.push_back("rallentamento, " + n(x) + ", " + n(tra(10, 150)) + ", " + n(l) + ", " +
                n(tra(0, 5)) + ", " + n(f_ta) + ", " + n(moneta() ? 0 : tra(10, 100)));
  }

  void segnale(std::vector<std::string>& r) {
    long c = prendi_ovunque(9);
    if (sotto_fermata({})) c = tra(9, ultima_ - 2);  // perhaps under a stop mark
    if (c < 0) return;
    // Out of order the values go past their digits too.
    const bool largo = disordine_ && moneta(20);
    auto d = [&] { return n(largo ? tra(-30, 300) : tra(0, 9)); };
    const long tempi[] = {0, 0, 50, 120, 200, 256, 300, -5};
    const long sx = largo ? tra(-20, 40) : tra(0, 3);
    r.push_back("segnale, " + n(in_cella(c)) + ", " + n(sx) + ", " + d() + ", " + d() + ", " + d() +
                ", " + n(largo ? tra(-100, 100) : tra(0, 2)) + ", " +
                n(largo ? tra(-20, 40) : tra(0, 3)) + ", " + d() + ", " + d() + ", " + d() + ", " +
                n(tempi[tra(0, largo ? 7 : 4)]));
  }

  void abbattimento(std::vector<std::string>& r) {
    long c = prendi_ovunque(2);
    if (sotto_fermata({})) c = tra(2, ultima_ - 2);  // perhaps under a stop mark
    if (c < 0) return;
    const long p = std::max(0L, c * kMetriCella + (moneta() ? 0 : tra(-20, 20)));
    r.push_back("abbattimento, " + n(p) + ", " + n(tra(-5, 300)));
  }

  std::mt19937 caso_;
  bool con_piano_ = true;
  bool disordine_ = false;
  long lunghezza_ = 0;
  long ultima_ = 0;
  std::vector<bool> occupata_;
  std::vector<std::pair<std::size_t, long>> fermate_;  // station index, stop-mark cell
  long fine_zona_ = 0;                                 // of the last station
  long ultimo_cartello_ = 0;                           // a sign's position, 0 for none
  Righe linea_;
  Righe treno_;
};

}  // namespace progetto1::strumento::prova
