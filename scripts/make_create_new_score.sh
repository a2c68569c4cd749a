#!/usr/bin/env bash
# Makes canzo/data/Create_New_Score.cvcz, the start center's "Create New
# Score…" picture: a blank score of empty measures, saved compressed by the
# program itself, which stores the score's thumbnail in the file.
# Usage: scripts/make_create_new_score.sh path/to/cantovia
set -euo pipefail
program=${1:?the program to save with}
out=$(cd "$(dirname "$0")/.." && pwd)/canzo/data/Create_New_Score.cvcz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measures=""
for i in $(seq 1 16); do
  sig=""
  [ "$i" = 1 ] && sig="<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
  measures+="<Measure><voice>${sig}<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>"
done
cat > "$work/Create_New_Score.cvcx" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<cantoVia version="3.02">
<Score>
<Division>480</Division>
<Part><Staff id="1"><StaffType group="standard"><name>stdNormal</name></StaffType></Staff>
<trackName></trackName><Instrument><trackName></trackName><Channel><program value="0"/></Channel></Instrument></Part>
<Staff id="1">${measures}</Staff>
</Score>
</cantoVia>
XML
# a home of its own, so that no settings of the user are read or written
mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_DATA_HOME="$work/home" QT_QPA_PLATFORM=offscreen \
  "$program" -o "$out" "$work/Create_New_Score.cvcx"
echo "wrote $out"
