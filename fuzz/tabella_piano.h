// A decoded plan back into the package's own table, so that its writer can
// encode it again: the fuzz target of the decoders checks that this gives
// the decoded bytes, and the seeds take a short plan from a real one.
#pragma once

#include <algorithm>

#include "model/tabella_linea.h"
#include "tools/binari/decodifica.h"

namespace progetto1::fuzz {

// The plan's first `punti` points (all of them by default).
inline TabellaLinea tabella_del_piano(const strumento::Piano& piano,
                                      std::size_t punti = static_cast<std::size_t>(-1)) {
  const std::size_t n = std::min(punti, piano.x.size());
  TabellaLinea t;
  t.crea(static_cast<long>(n) - 1);
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    const auto& valori = coordinata == 0 ? piano.x : piano.y;
    for (std::size_t i = 0; i < n; ++i) {
      const auto punto = static_cast<long>(i);
      if (valori[i].tipo == TipoValore::kIntero) {
        t.imposta_intero(punto, coordinata, static_cast<std::int16_t>(valori[i].valore));
      } else if (valori[i].tipo == TipoValore::kDoppio) {
        t.imposta_doppio(punto, coordinata, valori[i].valore);
      }
    }
  }
  return t;
}

}  // namespace progetto1::fuzz
