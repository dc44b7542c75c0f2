// The served page (scenario view --serve): its data from /dati, every new
// compilation from /eventi, drawn again in place with what the page showed
// (position, zoom, selected cell, layers, panels). While the texts do not
// compile, the last drawing stays and a banner above it says why.

// The page's parts as the server sent them, before any drawing filled them.
const modelli = ["header", "main"].map((s) => document.querySelector(s).cloneNode(true));
const avviso = document.createElement("section");
avviso.id = "fermo";
avviso.setAttribute("role", "alert");
avviso.hidden = true;
document.body.prepend(avviso);

let versione = -1;
let disegno = -1; // the compilation drawn
let fermo = null;
let scollegata = false;

function riga(tag, testo, classe) {
  const e = document.createElement(tag);
  e.textContent = testo;
  if (classe) e.className = classe;
  return e;
}

function mostraAvviso() {
  avviso.replaceChildren();
  if (scollegata) avviso.append(riga("p", "Anteprima non raggiungibile: scenario view --serve è ancora aperto? Riprovo."));
  if (fermo) {
    avviso.append(riga("h2", fermo.motivo));
    if (fermo.compilazione) avviso.append(riga("pre", fermo.compilazione));
    const lista = document.createElement("ol");
    for (const d of fermo.diagnostiche) {
      let luogo = d.file;
      if (d.riga > 0) luogo += ":" + d.riga + (d.colonna > 0 ? ":" + d.colonna : "");
      const li = riga("li", luogo + ": " + d.gravita + ": " + d.messaggio + " [" + d.id + "]", d.gravita);
      if (d.testo_riga) li.append(riga("pre", d.testo_riga));
      lista.append(li);
    }
    avviso.append(lista);
  }
  avviso.hidden = !scollegata && !fermo;
}

function ridisegna(D) {
  const prima = window.vista ? window.vista.mostrato() : null;
  if (window.vista) {
    window.vista.chiudi();
    for (const m of modelli) document.querySelector(m.tagName.toLowerCase()).replaceWith(m.cloneNode(true));
  }
  avvia(D, prima);
}

// arrivo: when the data came, for the benchmark's breakdown.
function applica(p, arrivo) {
  if (p.versione <= versione) return;
  versione = p.versione;
  fermo = p.fermo;
  if (p.dati && p.disegno !== disegno) {
    disegno = p.disegno;
    ridisegna(p.dati);
  }
  mostraAvviso();
  if (window.vista) window.vista.anteprima = { versione, disegno, fermo: fermo !== null, arrivo };
}

fetch("/dati", { cache: "no-store" })
  .then((r) => r.json())
  .then((p) => applica(p, performance.now()));
const eventi = new EventSource("/eventi");
eventi.onmessage = (ev) => {
  const arrivo = performance.now();
  applica(JSON.parse(ev.data), arrivo);
};
eventi.onopen = () => {
  scollegata = false;
  mostraAvviso();
};
eventi.onerror = () => {
  scollegata = true;
  mostraAvviso();
};
