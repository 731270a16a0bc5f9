#include "support/profil.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/encodage.h"
#include "support/fichier.h"
#include "support/profil_lignes.h"

namespace nebbix {

using profil::HacheNom;
using profil::MemeNom;
using profil::SansBlancs;

// Sections and keys of the text. Only section lines are found when the
// snapshot is made (they are the lines whose first non-blank byte is "["). A
// section's keys are searched in its text the first few times they are asked
// for, and indexed after that, so a call pays for what it reads. Only the
// first section of each name counts, and every search gives the first key of
// its name in it, as a reader going from the top would. Names are kept as
// offsets into the text, which may move with its snapshot.
struct Profil::Index {
  static constexpr std::uint32_t Aucun = std::numeric_limits<std::uint32_t>::max();

  struct Nom {
    std::uint32_t debut = 0;
    std::uint32_t longueur = 0;
    std::uint32_t hache = 0;  // HacheNom of the name, where it is needed
    std::string_view Dans(std::string_view texte) const { return texte.substr(debut, longueur); }
  };
  struct Cle {
    Nom nom;
    std::uint32_t egal = 0;  // offset of "=", Aucun for a line without one
    std::uint32_t fin = 0;   // end of the line's text
    std::string_view Valeur(std::string_view texte) const {
      return egal == Aucun ? std::string_view() : profil::ValeurApresEgal(texte, egal, fin);
    }
  };

  // Open addressing with linear probing: index + 1 of an element, 0 when free.
  class Table {
   public:
    Table() = default;  // no cases until Dimensionne
    explicit Table(std::size_t capacite) { Dimensionne(capacite); }
    void Dimensionne(std::size_t elements) {
      cases_.assign(std::bit_ceil(std::max<std::size_t>(elements * 2, 8)), 0);
    }

    // The case of the element that pareil accepts, or the free case where it would go.
    template <class Pareil>
    std::uint32_t& Case(std::uint32_t hache, Pareil pareil) {
      return cases_[Indice(hache, pareil)];
    }
    template <class Pareil>
    std::uint32_t Trouve(std::uint32_t hache, Pareil pareil) const {
      return cases_[Indice(hache, pareil)];
    }
    // Keeps at most half of the cases taken; hacheDe(i) gives the hash of element i.
    template <class HacheDe>
    void Reserve(std::size_t elements, HacheDe hacheDe) {
      if (elements * 2 < cases_.size()) return;
      cases_.assign(cases_.size() * 2, 0);
      for (std::uint32_t i = 0; i < elements; ++i) Case(hacheDe(i), [](std::uint32_t) { return false; }) = i + 1;
    }

   private:
    template <class Pareil>
    std::size_t Indice(std::uint32_t hache, Pareil pareil) const {
      const std::size_t masque = cases_.size() - 1;
      for (std::size_t i = hache & masque;; i = (i + 1) & masque)
        if (cases_[i] == 0 || pareil(cases_[i] - 1)) return i;
    }

    std::vector<std::uint32_t> cases_;
  };

  struct Section {
    Nom nom;
    std::uint32_t corps = 0;     // first byte of its key lines
    std::uint32_t finCorps = 0;  // the next section line
    bool indexee = false;
    int recherches = 0;          // searches made before it was indexed
    std::vector<Cle> cles;       // once indexed: every key line, in file order
    Table table;                 // over cles when there are PeuDeCles or more; hashes are set then
  };
  // A section of fewer keys is searched key by key.
  static constexpr std::size_t PeuDeCles = 16;
  // A section is indexed at its search after this many.
  static constexpr int RecherchesSansIndex = 4;

  std::vector<Section> sections;  // [0] is the unnamed section of the lines before the first section line
  Table tableSections{16};
  Section* derniere = nullptr;  // the section of the last read

  explicit Index(std::string_view texte) {
    const char* t = texte.data();
    const std::size_t n = texte.size();
    const auto offset = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
    const auto ajoute = [&](Nom nom, std::size_t corps) {
      Section& s = sections.emplace_back();
      s.nom = nom;
      s.corps = offset(corps);
      s.finCorps = offset(n);
      return &s;
    };
    sections.reserve(8);  // a controller has a handful of sections
    ajoute(Nom{0, 0, HacheNom({})}, 0);
    tableSections.Case(HacheNom({}), [](std::uint32_t) { return false; }) = 1;
    Section* courante = &sections[0];  // null in a later section of a name already met

    for (std::size_t i = 0; i < n;) {
      const void* trouve = std::memchr(t + i, '[', n - i);
      if (trouve == nullptr) break;
      const std::size_t crochet = static_cast<std::size_t>(static_cast<const char*>(trouve) - t);
      std::size_t debut = crochet;
      while (debut > 0 && profil::EstBlanc(t[debut - 1])) --debut;
      if (debut > 0 && t[debut - 1] != '\n' && t[debut - 1] != '\r') {
        i = crochet + 1;  // inside a line: not a section line
        continue;
      }
      const std::size_t fin = profil::FinDeLigne(texte, crochet + 1, false);
      const std::string_view entre = texte.substr(crochet + 1, fin - crochet - 1);
      i = fin;
      const std::size_t ferme = entre.find(']');
      if (ferme == std::string_view::npos) continue;  // a key line that starts with "["

      if (courante != nullptr) courante->finCorps = offset(debut);
      const std::size_t suite = profil::DebutLigneSuivante(texte, fin);
      const std::string_view nom = SansBlancs(entre.substr(0, ferme));
      const std::uint32_t hache = HacheNom(nom);
      tableSections.Reserve(sections.size(), [&](std::uint32_t j) { return sections[j].nom.hache; });
      std::uint32_t& place = tableSections.Case(hache, [&](std::uint32_t j) {
        return sections[j].nom.hache == hache && MemeNom(sections[j].nom.Dans(texte), nom);
      });
      if (place != 0) {
        courante = nullptr;
        continue;
      }
      place = offset(sections.size() + 1);
      courante = ajoute(Nom{offset(nom.data() - t), offset(nom.size()), hache}, suite);
    }
  }

  // Visits the key lines of a section in file order, as profil::Lignes reads
  // them (the body holds no section line): after leading blanks, the name runs
  // to the first "=" or the line end, trimmed; a line of blanks is no key.
  // Stops when visite returns true.
  template <class Visite>
  static void PourChaqueCle(std::string_view texte, const Section& s, Visite&& visite) {
    const std::string_view corps = texte.substr(0, s.finCorps);
    const char* p = texte.data();
    const std::size_t n = s.finCorps;
    const auto offset = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
    for (std::size_t i = s.corps; i < n;) {
      std::size_t debut = i;
      while (debut < n && profil::EstBlanc(p[debut])) ++debut;
      const std::size_t j = profil::FinDeLigne(corps, debut, true);
      const bool egal = j < n && p[j] == '=';
      const std::size_t fin = egal ? profil::FinDeLigne(corps, j + 1, false) : j;
      i = profil::DebutLigneSuivante(corps, fin);
      if (!egal && j == debut) continue;  // a blank line
      std::size_t finNom = j;
      while (finNom > debut && profil::EstBlanc(p[finNom - 1])) --finNom;
      if (visite(Cle{Nom{offset(debut), offset(finNom - debut), 0}, egal ? offset(j) : Aucun, offset(fin)}))
        return;
    }
  }

  // Every key of the section, in file order: a search finds the first of a name.
  static void IndexeCles(std::string_view texte, Section& s) {
    s.indexee = true;
    PourChaqueCle(texte, s, [&](const Cle& c) {
      s.cles.push_back(c);
      return false;
    });
    if (s.cles.size() < PeuDeCles) return;
    // Linear probing keeps keys of one name in file order along their chain.
    s.table.Dimensionne(s.cles.size());
    for (std::uint32_t k = 0; k < s.cles.size(); ++k) {
      Cle& c = s.cles[k];
      c.nom.hache = HacheNom(c.nom.Dans(texte));
      s.table.Case(c.nom.hache, [](std::uint32_t) { return false; }) = k + 1;
    }
  }

  // A name without ASCII letters reads the same in any case; without "=" or
  // line ends it can only be found as a whole name.
  static bool SansCasse(std::string_view cle) {
    if (cle.empty()) return false;
    for (const char c : cle)
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '=' || c == '\n' || c == '\r') return false;
    return true;
  }

  // The value of the first key line of corps named cle (SansCasse), found by
  // searching for the name's text rather than reading every line: a match
  // counts where only blanks stand between it and the line start and between
  // it and the "=" or line end.
  static std::string_view Cherche(std::string_view corps, std::string_view cle) {
    const auto trouve = [&](std::size_t depuis) -> std::size_t {
#if defined(__GLIBC__)
      // glibc's search of a short needle beats a search for its first byte.
      if (depuis > corps.size()) return std::string_view::npos;
      const void* p = ::memmem(corps.data() + depuis, corps.size() - depuis, cle.data(), cle.size());
      return p == nullptr ? std::string_view::npos : static_cast<std::size_t>(static_cast<const char*>(p) - corps.data());
#else
      return corps.find(cle, depuis);
#endif
    };
    for (std::size_t pos = trouve(0); pos != std::string_view::npos; pos = trouve(pos + 1)) {
      std::size_t debut = pos;
      while (debut > 0 && profil::EstBlanc(corps[debut - 1])) --debut;
      if (debut > 0 && corps[debut - 1] != '\n' && corps[debut - 1] != '\r') continue;
      std::size_t apres = pos + cle.size();
      while (apres < corps.size() && profil::EstBlanc(corps[apres])) ++apres;
      if (apres == corps.size() || corps[apres] == '\n' || corps[apres] == '\r') return {};  // no "="
      if (corps[apres] != '=') continue;
      const std::size_t fin = profil::FinDeLigne(corps, apres + 1, false);
      return profil::ValeurApresEgal(corps, apres, fin);
    }
    return {};
  }

  // The first section of that name; null when there is none.
  // Reads come in runs on one section: the last one found is tried first.
  Section* TrouveSection(std::string_view texte, std::string_view section) {
    section = SansBlancs(section);
    if (derniere != nullptr && MemeNom(derniere->nom.Dans(texte), section)) return derniere;
    const std::uint32_t hache = HacheNom(section);
    const std::uint32_t k = tableSections.Trouve(hache, [&](std::uint32_t j) {
      return sections[j].nom.hache == hache && MemeNom(sections[j].nom.Dans(texte), section);
    });
    if (k == 0) return nullptr;
    return derniere = &sections[k - 1];
  }

  std::string_view Valeur(std::string_view texte, std::string_view section, std::string_view cle) {
    Section* s = TrouveSection(texte, section);
    if (s == nullptr) return {};
    cle = SansBlancs(cle);
    const auto meme = [&](const Cle& c) { return c.nom.longueur == cle.size() && MemeNom(c.nom.Dans(texte), cle); };
    if (!s->indexee) {
      // A few searches read the lines up to the key; a section searched more is indexed.
      if (s->recherches < RecherchesSansIndex) {
        ++s->recherches;
        if (SansCasse(cle)) return Cherche(texte.substr(s->corps, s->finCorps - s->corps), cle);
        std::string_view valeur;
        PourChaqueCle(texte, *s, [&](const Cle& c) { return meme(c) && (valeur = c.Valeur(texte), true); });
        return valeur;
      }
      IndexeCles(texte, *s);
    }
    if (s->cles.size() < PeuDeCles) {
      for (const Cle& c : s->cles)
        if (meme(c)) return c.Valeur(texte);
      return {};
    }
    const std::uint32_t hache = HacheNom(cle);
    const std::uint32_t k = s->table.Trouve(hache, [&](std::uint32_t j) {
      return s->cles[j].nom.hache == hache && meme(s->cles[j]);
    });
    return k == 0 ? std::string_view() : s->cles[k - 1].Valeur(texte);
  }

  // The numbers of 1..n whose decimal text, as written by a program (no sign,
  // blank or leading zero), names a key of the section with a non-empty value,
  // with that value. One pass over the section's keys: the cost follows the
  // file, not n.
  std::vector<std::pair<std::int32_t, std::string_view>> Numeros(std::string_view texte, std::string_view section,
                                                                 std::int32_t n) {
    std::vector<std::pair<std::int32_t, std::string_view>> numeros;
    const Section* s = TrouveSection(texte, section);
    if (s == nullptr) return numeros;
    const auto numero = [&](const Cle& c) {
      const std::string_view nom = c.nom.Dans(texte);
      if (nom.empty() || nom.size() > 10 || nom[0] == '0') return false;
      std::int64_t k = 0;
      for (const char chiffre : nom) {
        if (chiffre < '0' || chiffre > '9') {
          k = -1;
          break;
        }
        k = k * 10 + (chiffre - '0');
      }
      if (k >= 1 && k <= n) numeros.emplace_back(static_cast<std::int32_t>(k), c.Valeur(texte));
      return false;
    };
    if (s->indexee) {
      for (const Cle& c : s->cles) numero(c);
    } else {
      PourChaqueCle(texte, *s, numero);
    }
    // The first key of each number is the one a lookup finds; then only the
    // non-empty values count.
    const auto avant = [](const auto& a, const auto& b) { return a.first < b.first; };
    const auto meme = [](const auto& a, const auto& b) { return a.first == b.first; };
    if (!std::is_sorted(numeros.begin(), numeros.end(), avant))
      std::stable_sort(numeros.begin(), numeros.end(), avant);
    numeros.erase(std::unique(numeros.begin(), numeros.end(), meme), numeros.end());
    std::erase_if(numeros, [](const auto& ligne) { return ligne.second.empty(); });
    return numeros;
  }
};

namespace {

// The text of a file in code page 1252, decoded when a byte-order mark announces Unicode.
std::string EnAnsi(std::string contenu) {
  const Encodage encodage = EncodageDe(contenu);
  return encodage == Encodage::Ansi ? std::move(contenu) : VersAnsi(contenu, encodage);
}

}  // namespace

Profil::Profil(std::string contenu) : contenu_(EnAnsi(std::move(contenu))) {
  // Offsets are 32-bit: a text beyond 4 GiB reads as empty.
  if (contenu_.size() < Index::Aucun) index_ = new Index(contenu_);
}

namespace {

// The bytes of the last snapshot that this thread let go, kept for the next
// read: a query then allocates nothing for its file. Large buffers are not kept.
thread_local std::string tamponLibre;

void RendTampon(std::string&& tampon) {
  constexpr std::size_t Garde = std::size_t{1} << 20;
  if (tampon.capacity() <= Garde && tampon.capacity() > tamponLibre.capacity()) tamponLibre = std::move(tampon);
}

}  // namespace

Profil Profil::Lit(const std::string& fichier, Lecture* lecture) {
  std::string contenu = std::move(tamponLibre);  // LitFichier empties it first
  const Lecture lue = LitFichier(fichier, contenu);
  if (lue != Lecture::Lu) contenu.clear();
  if (lecture) *lecture = lue;
  return Profil(std::move(contenu));
}

Profil::Profil(Profil&& autre) noexcept
    : contenu_(std::move(autre.contenu_)), index_(std::exchange(autre.index_, nullptr)) {}

Profil& Profil::operator=(Profil&& autre) noexcept {
  if (this != &autre) {
    delete index_;
    RendTampon(std::move(contenu_));
    contenu_ = std::move(autre.contenu_);
    index_ = std::exchange(autre.index_, nullptr);
  }
  return *this;
}

Profil::~Profil() {
  delete index_;
  RendTampon(std::move(contenu_));
}

std::string_view Profil::LitCle(std::string_view section, std::string_view cle) const {
  return index_ ? index_->Valeur(contenu_, section, cle) : std::string_view();
}

std::vector<std::pair<std::int32_t, std::string_view>> Profil::LignesNumerotees(std::string_view section,
                                                                                std::int32_t n) const {
  if (n <= 0 || !index_) return {};
  return index_->Numeros(contenu_, section, n);
}

std::vector<std::int32_t> Profil::ClesNumerotees(std::string_view section, std::int32_t n) const {
  std::vector<std::int32_t> numeros;
  for (const auto& [k, valeur] : LignesNumerotees(section, n)) numeros.push_back(k);
  return numeros;
}

// One key needs no index: the text is read from the top until the key is found.
std::string LitCle(const std::string& fichier, std::string_view section, std::string_view cle) {
  std::string contenu;
  if (LitFichier(fichier, contenu) != Lecture::Lu) return std::string();
  const std::string texte = EnAnsi(std::move(contenu));
  const profil::Emplacement e = profil::Cherche(texte, SansBlancs(section), SansBlancs(cle));
  return e.cle ? std::string(e.ligne.Valeur(texte)) : std::string();
}

}  // namespace nebbix
