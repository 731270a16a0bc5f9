// Whole-file reads and safe whole-file rewrites, for regular files only.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace nebbix {

enum class Lecture {
  Lu,      // the file was read
  Absent,  // nothing lies at that path
  Refuse,  // something lies there, but not a regular file that could be read
};

// Reads the whole file with one open and, for a file that does not change
// meanwhile, one read. Never blocks on a FIFO or device. infos, when given,
// receives the file's status once it is read.
Lecture LitFichier(const std::string& chemin, std::string& contenu, struct stat* infos = nullptr);

// The path that chemin leads to through symbolic links of its last part
// (the path of a missing target for a dangling link); empty on failure.
std::string CibleDesLiens(const std::string& chemin);

// Gives the regular file chemin (no symbolic link) the content nouveau, all or
// nothing: a new file written beside it, flushed and renamed over it, keeping
// the mode, owner and group of ancien. A file with several hard links is
// rewritten in place, so that they stay one file. ancien is the status and
// contenuAncien the content of the existing file, nullptr for a new one.
// A file without write permission (for anyone, or for this user) and a file
// in a directory that takes no new file are not written. Returns false on
// failure, the file then being as it was.
bool RemplaceFichier(const std::string& chemin, std::string_view nouveau, const struct stat* ancien,
                     std::string_view contenuAncien);

}  // namespace nebbix
