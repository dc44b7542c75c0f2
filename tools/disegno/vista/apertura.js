// The page written to a file: its data inline.
avvia(JSON.parse(document.getElementById("dati").textContent));
