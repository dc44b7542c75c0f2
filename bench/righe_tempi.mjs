// The benchmarks' rows of times: median and p90, against a target; a figure
// is told, never a failure.

export function statistiche(tempi) {
  const s = [...tempi].sort((x, y) => x - y);
  const quantile = (q) => s[Math.min(s.length - 1, Math.ceil(q * s.length) - 1)];
  return { mediana: quantile(0.5), p90: quantile(0.9) };
}

export function riga(nome, tempi, obiettivo) {
  const { mediana, p90 } = statistiche(tempi);
  const esito = mediana <= obiettivo ? 'sì' : 'no';
  const testa = `${nome} (${tempi.length})`.padEnd(34);
  console.log(
    `${testa} ${mediana.toFixed(2).padStart(9)} ms (p90 ${p90.toFixed(2)} ms)   ` +
      `obiettivo entro ${obiettivo} ms: ${esito}`,
  );
}
