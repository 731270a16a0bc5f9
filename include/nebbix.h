/*
 * Nebbix: a fuzzy-logic controller engine.
 *
 * A controller is described by a ".fuz" profile file. Open it with OuvrirCF,
 * ask for its titles, run it with GetResultat, close it with FermerCF; or ask
 * one question in one call with InterrogeUnControleurFLou.
 *
 * Texts are copied into caller buffers: at most 255 characters and a zero
 * byte, so 256 bytes always suffice. A null buffer is left alone.
 *
 * Every call records its outcome for the calling thread; GetDerniereErreurCF
 * tells whether the last other call on this thread failed, and why.
 */
#ifndef NEBBIX_H
#define NEBBIX_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(NEBBIX_BUILDING)
#    define NEBBIX_API __declspec(dllexport)
#  else
#    define NEBBIX_API __declspec(dllimport)
#  endif
#  define NEBBIX_CALL __stdcall
#else
#  define NEBBIX_API __attribute__((visibility("default")))
#  define NEBBIX_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the controller described by the file at chemin (relative paths are
 * taken from the current directory). Returns a handle, or 0 when no regular
 * file is there or the controller cannot be opened (see GetDerniereErreurCF). */
NEBBIX_API intptr_t NEBBIX_CALL OuvrirCF(const char *chemin);

/* Releases a controller. 0 does nothing. */
NEBBIX_API void NEBBIX_CALL FermerCF(intptr_t controleur);

/* The controller's title (key "Intitule" of section "Param", read anew). */
NEBBIX_API void NEBBIX_CALL GetIntituleCF(intptr_t controleur, char *tampon);

/* The number of input axes loaded when the controller was opened. */
NEBBIX_API int32_t NEBBIX_CALL GetNbAxesInCF(intptr_t controleur);

/* The title of input axis index (0 is the first); empty when out of range. */
NEBBIX_API void NEBBIX_CALL GetIntituleAxeInCF(intptr_t controleur, char *tampon, int32_t index);

/* The title of the output axis. */
NEBBIX_API void NEBBIX_CALL GetIntituleAxeOutCF(intptr_t controleur, char *tampon);

/* The crisp answer, 0..100, for up to three inputs; -1 for handle 0 or on error. */
NEBBIX_API int32_t NEBBIX_CALL GetResultat(intptr_t controleur, int32_t entree1, int32_t entree2,
                                           int32_t entree3);

/* Opens, queries once and closes: the answer, or -1 when chemin names no file. */
NEBBIX_API int32_t NEBBIX_CALL InterrogeUnControleurFLou(const char *chemin, int32_t entree1,
                                                         int32_t entree2, int32_t entree3);

/* Copies the message of the last other call made on this thread (the empty
 * text when it succeeded); returns 1 when that call failed, else 0. */
NEBBIX_API int32_t NEBBIX_CALL GetDerniereErreurCF(char *tampon);

#ifdef __cplusplus
}
#endif

#endif /* NEBBIX_H */
