#!/usr/bin/env bash
# The Kate definition of editors/kate in KSyntaxHighlighting, the library
# Kate highlights with, through its command-line highlighter, on the embedded
# scenario's texts: the definition is chosen by file name alone, and chosen
# tokens get their default styles. Skipped (77) without kate-syntax-highlighter.
#   tests/editori_kate.sh SCENARIO SORGENTI LAVORO
set -euo pipefail
scenario=$1
sorgenti=$2
lavoro=$3
evidenziatore=kate-syntax-highlighter
command -v $evidenziatore >/dev/null 2>&1 || { echo "editori_kate: $evidenziatore mancante"; exit 77; }
rm -rf "$lavoro"
mkdir -p "$lavoro/testi"
"$scenario" texts --out "$lavoro/testi" >/dev/null
linea="$lavoro/testi/Corsanta_linea.txt"
treno="$lavoro/testi/Corsanta_7402-.txt"
# A name that begins with a number, and a record of numbers only, with a
# leading blank, a sign and a point.
sed -i 's/, ROVELLA\r$/, 2 PONTI\r/' "$treno"
grep -q $', 2 PONTI\r$' "$treno" || { echo "editori_kate: la stazione ROVELLA non c'è"; exit 1; }
printf '  120, -3  4.5\r\n' >> "$treno"

# The library looks in $XDG_DATA_HOME/org.kde.syntax-highlighting/, where an
# author installs the definition too. The theme gives each default style its
# own colour, so a colour in the HTML names the style it came from. No
# system folder, where an older copy of the definition could be found.
export XDG_DATA_HOME="$lavoro/share" XDG_DATA_DIRS="$lavoro/nessuna"
dati="$XDG_DATA_HOME/org.kde.syntax-highlighting"
mkdir -p "$dati/syntax" "$dati/themes"
cp "$sorgenti/editors/kate/scenario.xml" "$dati/syntax/"
stili=(Normal Keyword Function Variable ControlFlow Operator BuiltIn Extension
       Preprocessor Attribute Char SpecialChar String VerbatimString
       SpecialString Import DataType DecVal BaseN Float Constant Comment
       Documentation Annotation CommentVar RegionMarker Information Warning
       Alert Others Error)
colori=()
{
  echo '{"metadata": {"name": "Prova stili", "revision": 1}, "text-styles": {'
  for i in "${!stili[@]}"; do
    colori+=("$(printf '%06x' $((i + 1)))")
    printf '  "%s": {"text-color": "#%s"}%s\n' "${stili[$i]}" "${colori[$i]}" \
      "$([ $((i + 1)) -lt ${#stili[@]} ] && echo ,)"
  done
  echo '}}'
} > "$dati/themes/prova_stili.theme"
# The HTML's spans written back as {Style:text}.
traduci=(-e 's#<span style="color:\#\([0-9a-f]*\);">#{\1:#g' -e 's#</span>#}#g')
for i in "${!stili[@]}"; do traduci+=(-e "s#{${colori[$i]}:#{${stili[$i]}:#g"); done

esito=0
# No -s: the library picks the definition from the file's name, as Kate does.
evidenzia() {
  $evidenziatore -t "Prova stili" -f html -o "$2" "$1" 2>&1
}
for testo in "$linea" "$treno"; do
  html="$lavoro/$(basename "$testo").html"
  if ! evidenzia "$testo" "$html"; then
    echo "editori_kate: $evidenziatore non ha evidenziato $(basename "$testo")"
    esito=1
    continue
  fi
  if ! grep -q 'Definition (Scenario)' "$html"; then
    echo "editori_kate: $(basename "$testo") non è evidenziato con la definizione Scenario"
    esito=1
  fi
  sed "${traduci[@]}" "$html" > "$html.stili"
done
# A text of the package that is not one of the two is left alone.
nota="$lavoro/testi/Corsanta_7402_note.txt"
if evidenzia "$nota" "$lavoro/note.html" >/dev/null && grep -q 'Definition (Scenario)' "$lavoro/note.html"; then
  echo "editori_kate: anche $(basename "$nota") è preso per un testo Scenario"
  esito=1
fi

attesa() { # FILE RIGA: that very line, in full, among the highlighted ones
  if ! grep -qxF -- "$2" "$1"; then
    echo "editori_kate: in $(basename "$1" .html.stili) manca la riga"
    echo "  attesa: $2"
    echo "  vicine: $(grep -F -- "${2:1:12}" "$1" | head -3)"
    esito=1
  fi
}
attesa "$lavoro/Corsanta_linea.txt.html.stili" '{Keyword:[generale]}'
# A keyword holding a digit stays one keyword; a blank before a comma is no field.
attesa "$lavoro/Corsanta_linea.txt.html.stili" \
  '{Function:ripetizione segnali 4 codici}{Operator:,}    {DecVal:0}    {Operator:,}{DecVal:0}'
attesa "$lavoro/Corsanta_linea.txt.html.stili" \
  '{Function:curvad5}{Operator:,}  {DecVal:650}{Operator:,}  {DecVal:600}'
attesa "$lavoro/Corsanta_7402-.txt.html.stili" '{Keyword:[vel_limite]}'
attesa "$lavoro/Corsanta_7402-.txt.html.stili" '{Function:numero vetture}{Operator:,}    {DecVal:14}'
# Several numbers in one field.
attesa "$lavoro/Corsanta_7402-.txt.html.stili" \
  '{Function:orologio}{Operator:,}    {DecVal:2}               {DecVal:49}            {DecVal:40} '
attesa "$lavoro/Corsanta_7402-.txt.html.stili" \
  '{Function:stazione}{Operator:,}    {DecVal:8100}{Operator:,} {DecVal:12}{Operator:,}  {DecVal:600}{Operator:,}  {DecVal:0}{Operator:,} {DecVal:0}{Operator:,} {DecVal:0}{Operator:,}  {DecVal:1}{Operator:,}{DecVal:1}{Operator:,}{DecVal:0}{Operator:,}  {DecVal:2}{Operator:,}{DecVal:1}{Operator:,}{DecVal:1}{Operator:,}    {DecVal:0}{Operator:,}   {DecVal:0}{Operator:,} {DecVal:0}{Operator:,} {DecVal:0}{Operator:,} {String:SAN FELICIO}'
attesa "$lavoro/Corsanta_7402-.txt.html.stili" \
  '{Function:stazione}{Operator:,}   {DecVal:11800}{Operator:,} {DecVal:26}{Operator:,}  {DecVal:200}{Operator:,}  {DecVal:0}{Operator:,} {DecVal:0}{Operator:,} {DecVal:0}{Operator:,}  {DecVal:0}{Operator:,}{DecVal:0}{Operator:,}{DecVal:0}{Operator:,}  {DecVal:0}{Operator:,}{DecVal:0}{Operator:,}{DecVal:0}{Operator:,}    {DecVal:0}{Operator:,}   {DecVal:0}{Operator:,} {DecVal:0}{Operator:,} {DecVal:0}{Operator:,} {String:2 PONTI}'
attesa "$lavoro/Corsanta_7402-.txt.html.stili" '  {DecVal:120}{Operator:,} {DecVal:-3}  {DecVal:4.5}'
[ $esito -eq 0 ] && echo "editori_kate: ok"
exit $esito
