#!/usr/bin/env python3
"""Writes the scale controller of the benchmark, in both languages.

Echelle.Fuz (Nebbix) and Echelle.fll (fuzzylite) describe the same controller:
three inputs of 27 triangles each, so wide that near the middle of the range
every value is active, a 27-value output, and one rule for each of the
27 x 27 x 27 combinations. A query near the middle fires all 19,683 rules.

Usage: echelle.py DIRECTORY
"""
import os
import sys

NB = 27
DEMI_LARGEUR_ENTREE = 60.0  # feet 60 units either side of the peak: heavy overlap
DEMI_LARGEUR_SORTIE = 15.0


def triangle(k, demi_largeur):
    """Value k (1..NB): a triangle peaking at its place on 0..100, feet kept in range."""
    sommet = (k - 1) * 100.0 / (NB - 1)
    return max(0.0, sommet - demi_largeur), sommet, min(100.0, sommet + demi_largeur)


def conclusion(i, j, k):
    """The output value of the combination (i, j, k): the mean, so each output has many rules."""
    return (i + j + k) // 3


def nombre(x):
    return ("%.4f" % x).rstrip("0").rstrip(".")


def fuz():
    lignes = ["[Param]", "Intitule=Echelle", "ModeleActif=1", "FonctionAgregation=1",
              "AxeOUT=Sortie", "", "[AxesIN]", "Nb=3", "1=E1", "2=E2", "3=E3", ""]
    for section, demi in (("E1", DEMI_LARGEUR_ENTREE), ("E2", DEMI_LARGEUR_ENTREE),
                          ("E3", DEMI_LARGEUR_ENTREE), ("Sortie", DEMI_LARGEUR_SORTIE)):
        lignes += ["[%s]" % section, "Nb=%d" % NB]
        for k in range(1, NB + 1):
            a, b, c = triangle(k, demi)
            lignes.append("%d=%d;3;%s;0;%s;1;%s;0" % (k, k, nombre(a), nombre(b), nombre(c)))
        lignes.append("")
    lignes += ["[Modele Expert]", "1=Regles", "", "[Regles]"]
    for i in range(1, NB + 1):
        for j in range(1, NB + 1):
            for k in range(1, NB + 1):
                lignes.append("%d_%d_%d=%d" % (i, j, k, conclusion(i, j, k)))
    return "\r\n".join(lignes) + "\r\n"


def fll():
    lignes = ["Engine: Echelle"]

    def termes(prefixe, demi):
        return ["  term: %s%d Triangle %s %s %s" % ((prefixe, k) + tuple(nombre(v) for v in triangle(k, demi)))
                for k in range(1, NB + 1)]

    for nom in ("E1", "E2", "E3"):
        lignes += ["InputVariable: " + nom, "  enabled: true", "  range: 0.000 100.000",
                   "  lock-range: false"] + termes("V", DEMI_LARGEUR_ENTREE)
    lignes += ["OutputVariable: Sortie", "  enabled: true", "  range: 0.000 100.000",
               "  lock-range: false", "  aggregation: Maximum", "  defuzzifier: Centroid 100",
               "  default: nan", "  lock-previous: false"] + termes("S", DEMI_LARGEUR_SORTIE)
    lignes += ["RuleBlock: Regles", "  enabled: true", "  conjunction: Minimum",
               "  disjunction: Maximum", "  implication: Minimum", "  activation: General"]
    for i in range(1, NB + 1):
        for j in range(1, NB + 1):
            for k in range(1, NB + 1):
                lignes.append("  rule: if E1 is V%d and E2 is V%d and E3 is V%d then Sortie is S%d"
                              % (i, j, k, conclusion(i, j, k)))
    return "\n".join(lignes) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    with open(os.path.join(sys.argv[1], "Echelle.Fuz"), "w", newline="") as f:
        f.write(fuz())
    with open(os.path.join(sys.argv[1], "Echelle.fll"), "w") as f:
        f.write(fll())


if __name__ == "__main__":
    main()
