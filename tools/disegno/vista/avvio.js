// The keys of both drawings, and the first drawing once every part is in
// place: it comes last.

for (const cv of [cvPianta, cvProfilo]) {
  cv.addEventListener("keydown", (ev) => {
    const v = stato.profilo;
    const largo = v.m1 - v.m0;
    let fatto = true;
    if (ev.key === "ArrowLeft" || ev.key === "ArrowRight") {
      const d = (ev.key === "ArrowLeft" ? -0.2 : 0.2) * largo;
      v.m0 += d;
      v.m1 += d;
    } else if (ev.key === "+" || ev.key === "-") {
      const f = ev.key === "+" ? 0.5 : 2;
      const c = (v.m0 + v.m1) / 2;
      v.m0 = c - (largo * f) / 2;
      v.m1 = c + (largo * f) / 2;
      stato.pianta.s *= 1 / f;
    } else if (ev.key === "0") {
      v.m0 = 0;
      v.m1 = Math.max(D.fine_disegno, 1000);
      adattaPianta();
    } else {
      fatto = false;
    }
    if (fatto) {
      ev.preventDefault();
      limitaProfilo();
      richiedi();
    }
  });
}

// ---- what the page shows, kept across a new drawing --------------------------

const aside = document.querySelector("aside");
function mostrato() {
  const scelta = corpo.querySelector("tr.scelta");
  return {
    stato: JSON.parse(JSON.stringify(stato)),
    attivo: Object.assign({}, attivo),
    slot: scelta ? scelta.dataset.slot : null,
    cerca: cerca.value,
    esito: { testo: esito.textContent, classe: esito.className },
    sorgente: stato.scelta ? null : [...pannelloSorgente.childNodes],
    scorrimento: { x: window.scrollX, y: window.scrollY, aside: aside.scrollTop },
  };
}
function ripristina(p) {
  stato.profilo = p.stato.profilo;
  stato.pianta = p.stato.pianta;
  for (const casella of strati.querySelectorAll("input[data-strato]")) {
    const id = casella.dataset.strato;
    if (id in p.attivo) casella.checked = attivo[id] = p.attivo[id];
  }
  for (const tr of corpo.querySelectorAll("tr[data-slot]")) tr.classList.toggle("scelta", tr.dataset.slot === p.slot);
  cerca.value = p.cerca;
  esito.textContent = p.esito.testo;
  esito.className = p.esito.classe;
  if (p.stato.scelta) scegli(p.stato.scelta);
  else if (p.sorgente && !sezioneSorgente.hidden) pannelloSorgente.replaceChildren(...p.sorgente);
  window.scrollTo(p.scorrimento.x, p.scorrimento.y);
  aside.scrollTop = p.scorrimento.aside;
}

// ---- starting -------------------------------------------------------------

const osservatore = new ResizeObserver(richiedi);
osservatore.observe(document.getElementById("disegni"));
if (prima) ripristina(prima);
else adattaPianta();
disegna();

// For the browser test and for whoever wants to look: the state, what was
// drawn, and how long it took.
window.vista = {
  stato: () => JSON.parse(JSON.stringify(stato)),
  disegnate: () => Object.assign({}, conteggi),
  centroPianta: () => (P ? { x: stato.pianta.cx, y: stato.pianta.cy } : null),
  puntoDi: (m) => (P ? puntoDi(m) : null),
  xProfilo: (m) => xProfilo(m, cvProfilo.clientWidth),
  tempiDisegno: () => tempiDisegno.slice(),
  caricamentoMs: performance.now() - inizioCaricamento,
  disegnaOra: disegna,
  // For the served page, which draws the page again with new data.
  dati: () => D,
  mostrato,
  chiudi: () => osservatore.disconnect(),
  pronta: true,
};
