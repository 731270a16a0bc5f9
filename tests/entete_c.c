/* The public header compiles as C, and a C program drives the library with it. */
#include <stdio.h>
#include <string.h>

#include "nebbix.h"

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  intptr_t h = OuvrirCF(argv[1]);
  char titre[256];
  if (h == 0) return 1;
  GetIntituleCF(h, titre);
  int32_t nb = GetNbAxesInCF(h);
  int32_t r = GetResultat(h, 30, 70, 0);
  FermerCF(h);
  printf("%s %d %d\n", titre, nb, r);
  return strcmp(titre, "Exemple") == 0 && nb == 2 && r == InterrogeUnControleurFLou(argv[1], 30, 70, 0) ? 0 : 1;
}
