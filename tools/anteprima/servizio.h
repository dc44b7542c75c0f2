// The preview on the network: an HTTP server (Boost.Beast over Boost.Asio,
// one thread) that answers as richieste.h says, looks at the texts every
// 100 ms and sends each new compilation to every open event stream.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "tools/anteprima/anteprima.h"
#include "tools/anteprima/richieste.h"

namespace progetto1::strumento {

// Serves until fermati() returns true. The first line on out is the page's
// address (with the port the system chose for port 0), then in_ascolto() is
// called. 0 when stopped; 2 when it cannot listen, after its message on err.
int servi_anteprima(Anteprima& anteprima, std::string pagina, Ascolto ascolto, std::ostream& out,
                    std::ostream& err, const std::function<void()>& in_ascolto,
                    const std::function<bool()>& fermati);

}  // namespace progetto1::strumento
