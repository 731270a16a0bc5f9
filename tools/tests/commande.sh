#!/bin/sh
# One case of the nebbix command's tests: commande.sh CASE NEBBIX DATA EXAMPLES WORKDIR
set -u
cas=$1 nebbix=$2 data=$3 exemples=$4 travail=$5
mkdir -p "$travail"
braquage=$exemples/Braquage.Fuz
echec() { echo "FAIL: $*" >&2; exit 1; }
# statut EXPECTED COMMAND...: runs it, output in $travail/out and $travail/err
statut() {
  attendu=$1; shift
  "$@" >"$travail/out" 2>"$travail/err"
  s=$?
  [ "$s" -eq "$attendu" ] || { cat "$travail/out" "$travail/err" >&2; echec "$* exited $s, expected $attendu"; }
}
contient() { grep -qF -- "$2" "$1" || { cat "$1" >&2; echec "$1 lacks: $2"; }; }

case $cas in
aide)
  for c in query describe explain check plot surface export-fll simulate; do
    statut 0 "$nebbix" "$c" --help
    contient "$travail/out" "usage: nebbix $c"
    contient "$travail/out" "exit status"
  done
  statut 2 "$nebbix" nosuchcommand ;;
query)
  statut 0 "$nebbix" query "$braquage" 40 60
  un=$(cat "$travail/out")
  [ "$un" = 77 ] || echec "query 40 60 gave $un"
  printf '40 60\n0 0\n100 100\n' | "$nebbix" query "$braquage" - >"$travail/flux" || echec "query -"
  printf '77\n%s\n%s\n' "$("$nebbix" query "$braquage" 0 0)" "$("$nebbix" query "$braquage" 100 100)" >"$travail/attendu"
  cmp -s "$travail/flux" "$travail/attendu" || echec "query - differs from single queries"
  printf '40 60\nforty\n' | "$nebbix" query "$braquage" - >"$travail/flux" 2>"$travail/err"
  [ $? -eq 2 ] || echec "a malformed line must exit 2"
  contient "$travail/err" "line 2"
  statut 2 "$nebbix" query "$travail/missing.fuz" 1 2
  contient "$travail/err" "no controller file at"
  statut 2 "$nebbix" query "$braquage" 1 x
  statut 2 "$nebbix" query "$braquage" ;;
describe)
  statut 0 "$nebbix" describe "$braquage"
  contient "$travail/out" "title: Braquage du Virelo"
  contient "$travail/out" "aggregation: 1 (minimum"
  contient "$travail/out" 'active model: 1 (section "Regles")'
  contient "$travail/out" "input 1: Distance (7 values)"
  contient "$travail/out" "   2  triangle  (0, 0) (20, 1) (42.5, 0)  height 1"
  contient "$travail/out" "output: Braquage (7 values)"
  # Lines the loader skips are not described, and "AxeOUT" is not written.
  cp "$data/defauts.fuz" "$travail/defauts.fuz"
  statut 0 "$nebbix" describe "$travail/defauts.fuz"
  contient "$travail/out" "input 1: Distance (3 values)"
  contient "$travail/out" "the library writes AxeOUT=Out1"
  cmp -s "$data/defauts.fuz" "$travail/defauts.fuz" || echec "describe wrote the file" ;;
explain)
  statut 0 "$nebbix" explain "$braquage" 40 60
  contient "$travail/out" "Distance = 40:  2: 0.11111111111111105  3: 0.888888888888889"
  contient "$travail/out" "3_5      -> 6  strength 0.5998800239952009, cap 1: 0.5998800239952009"
  contient "$travail/out" "16 rectangles, 1685 cells"
  contient "$travail/out" "centroid: (77, 23)"
  [ "$(tail -n 1 "$travail/out")" = "answer: $("$nebbix" query "$braquage" 40 60)" ] || echec "explain's answer is not the query's" ;;
check)
  statut 0 "$nebbix" check "$braquage"
  contient "$travail/out" "clean"
  cp "$data/defauts.fuz" "$travail/defauts.fuz"
  statut 1 "$nebbix" check "$travail/defauts.fuz"
  cmp -s "$data/defauts.fuz" "$travail/defauts.fuz" || echec "check wrote the file"
  for attendu in \
    ":3: [Param] AxeOUT: missing or empty: the library writes AxeOUT=Out1" \
    ":2: [] stray line before any section: line before any section: ignored" \
    ":6: [Param] FonctionAgregation: reads as 3" \
    ":12: [AxesIN] 3: key never read by the loader: it lies beyond Nb" \
    ":14: [Distance] 6: a numbered key missing under Nb=7" \
    ":17: [Distance] 2: identifier 0: only 1 to 27" \
    ":18: [Distance] 3: identifier 28: only 1 to 27" \
    ":19: [Distance] 4: 2 points: fewer than 3" \
    ":20: [Distance] 5: 7 points: more than 4" \
    ":20: [Distance] 5: fields after the tenth are ignored" \
    ":21: [Distance] 7: value 4 is never active" \
    ":26: [Angle] 1: X of point 2: a decimal comma, '12,5' reads as 12.5" \
    ":27: [Angle] 2: identifier: the minus sign is dropped, '-2' reads as 2" \
    ":27: [Angle] 2: X of point 1: not a number, 'abc' reads as 0" \
    ":32: [Out1] 2: output value 2: no rule concludes on it" \
    ":34: [Out1] 4: identifier 3 again" \
    "[Regles] 3_2: no rule for the combination 3_2" \
    ":41: [Regles] 1_2: concludes on 9, which no value of the output axis Out1 carries" \
    ":42: [Regles] 3_1: conclusion 0 is outside 1 to 27" \
    ":43: [Regles] 1_1: key again (first on line 40)" \
    ":44: [Regles] 01_2: rule never looked up" \
    ":46: [Regles]: section again (first on line 39)" \
    ":49: [Notes]: section never read"; do
    contient "$travail/out" "$attendu"
  done
  statut 2 "$nebbix" check "$travail/missing.fuz"
  statut 2 "$nebbix" check "$travail" ;;
plot)
  statut 0 "$nebbix" plot "$braquage" 40 60 -o "$travail/plot.svg"
  contient "$travail/plot.svg" "centroid (77, 23)"
  contient "$travail/plot.svg" "Braquage (output): answer 77"
  statut 0 "$nebbix" plot "$braquage" -o "$travail/plot.png"
  [ "$(head -c 4 "$travail/plot.png" | tail -c 3)" = PNG ] || echec "plot.png is not a PNG"
  statut 2 "$nebbix" plot "$braquage" 40 60 -o "$travail/plot.gif"
  statut 2 "$nebbix" plot "$braquage" 40 -o "$travail/plot.svg" ;;
surface)
  statut 0 "$nebbix" surface "$braquage" -o "$travail/surface.csv"
  [ "$(wc -l <"$travail/surface.csv")" -eq 10202 ] || echec "surface.csv must hold 101 x 101 answers and a header"
  contient "$travail/surface.csv" "Distance,Angle,Braquage"
  contient "$travail/surface.csv" "40,60,77"
  contient "$travail/surface.csv" "71,17,$("$nebbix" query "$braquage" 71 17)"
  statut 0 "$nebbix" surface "$braquage" -o "$travail/surface.png"
  [ "$(head -c 4 "$travail/surface.png" | tail -c 3)" = PNG ] || echec "surface.png is not a PNG"
  statut 2 "$nebbix" surface "$braquage" -o "$travail/surface.txt" ;;
export-fll)
  statut 0 "$nebbix" export-fll "$data/forme_libre.fuz"
  contient "$travail/out" "term: v1 Discrete 0 0 50 0.7 100 0"
  contient "$travail/out" "term: v2 Discrete 0 0 100 0"
  contient "$travail/out" "term: v1 Discrete 0 0 30 0.7 60 0"
  contient "$travail/out" "term: v2 Discrete 40 0 70 1 100 0"
  contient "$travail/out" "rule: if A is v1 and B is v1 then Sortie is v1"
  contient "$travail/err" "warning: input A, value 2"
  statut 2 "$nebbix" export-fll "$data/noeud.fuz"
  contient "$travail/err" "no FLL term bounds the same cells" ;;
*) echec "unknown case $cas" ;;
esac
