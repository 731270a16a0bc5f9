/* A C program built against the installed package: one query of a controller. */
#include <nebbix.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  if (argc != 4) return 2;
  int32_t reponse = InterrogeUnControleurFLou(argv[1], atoi(argv[2]), atoi(argv[3]), 0);
  printf("%d\n", reponse);
  return reponse < 0;
}
