// What the tests in a real browser share: puppeteer-core from the root's
// node_modules driving Debian's chromium, headless; the run skipped (77) when
// either is missing; and a tally of checks.
"use strict";
const fs = require("fs");
const path = require("path");

const CHROMIUM = process.env.P1_CHROMIUM || "/usr/bin/chromium";

let puppeteer;
try {
  puppeteer = require(path.join(__dirname, "..", "..", "node_modules", "puppeteer-core"));
} catch (e) {
  console.log("SKIP: puppeteer-core non installato (npm ci nella radice)");
  process.exit(77);
}
if (!fs.existsSync(CHROMIUM)) {
  console.log("SKIP: " + CHROMIUM + " assente");
  process.exit(77);
}

let fallimenti = 0;

module.exports = {
  // The browser, as root in a container: no sandbox, no GPU, no /dev/shm.
  avvia_browser(headless = true) {
    return puppeteer.launch({
      executablePath: CHROMIUM,
      headless,
      args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
    });
  },
  verifica(condizione, cosa) {
    console.log((condizione ? "ok   " : "FALLITO ") + cosa);
    if (!condizione) fallimenti++;
  },
  fallita() {
    fallimenti++;
  },
  fallimenti() {
    return fallimenti;
  },
};
