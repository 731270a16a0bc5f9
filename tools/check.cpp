// nebbix check: a linter for controller files. It walks the lines as the
// profile reader sees them, then reads every key the loader reads, with the
// library's own number reader, field splitter and rule lookup, and says where
// the file will be read otherwise than it looks.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/encodage.h"
#include "support/nombres.h"
#include "support/profil_lignes.h"
#include "support/texte.h"
#include "tools/commun.h"
#include "tools/sous_commandes.h"

namespace nebbix::outils {

namespace {

// Check prints this to stdout when help is asked for.
void Aide(std::FILE* flux) {
  std::fprintf(flux,
               "usage: nebbix check FILE\n"
               "\n"
               "Lints a controller file. Reports, with its line, section and key, every line\n"
               "that the loader ignores or reads otherwise than it looks: lines outside any\n"
               "section, repeated sections and keys, keys never read, a numbered key missing\n"
               "under \"Nb\", identifiers 0 or above 27, fewer than 3 or more than 4 points,\n"
               "dropped minus signs, decimal commas, fields that are not numbers; rules whose\n"
               "conclusion no output value carries, combinations of active values without a\n"
               "rule, output values no rule concludes on, and a missing \"AxeOUT\" that the\n"
               "library will write on first opening. Lines starting with ';' or '#' are taken\n"
               "as comments. The file is not written.\n"
               "\n"
               "exit status: 0 clean; 1 warnings; 2 bad arguments, or a file that cannot be\n"
               "read or opened as a controller.\n");
}

// Every key of the maps and sets below is built with this, so section and key lookups here ignore
// ASCII case.
std::string Minuscules(std::string_view s) {
  std::string m;
  for (const char c : s) m += static_cast<char>(profil::MinusculeAscii(c));
  return m;
}

// One warning. A line of 0 means that no line was found; such warnings sort last and print without
// a line number.
struct Avis {
  int ligne;
  std::string section;
  std::string cle;
  std::string message;
};

// Lance must run the passes in this order. Lignes fills sections_, cles_ and vues_, which every
// later pass looks up. Param, AxesIn and Modeles fill lues_ and sectionsConnues_, which JamaisLus
// then checks. Axe fills actives_, which Combinaisons reads.
class Linter {
 public:
  // Only references are kept, so the loaded controller must outlive the Linter.
  explicit Linter(const ControleurCharge& charge) : ch_(charge), c_(charge.C()), f_(charge.fichier) {}

  std::vector<Avis> Lance() {
    Lignes();
    Param();
    AxesIn();
    Modeles();
    JamaisLus();
    std::stable_sort(avis_.begin(), avis_.end(), [](const Avis& a, const Avis& b) {
      return (a.ligne == 0 ? 1 << 30 : a.ligne) < (b.ligne == 0 ? 1 << 30 : b.ligne);
    });
    return avis_;
  }

 private:
  // A key kept by the first walk; the section is spelled as in the file so that messages quote it
  // unchanged.
  struct CleVue {
    int ligne;
    std::string section;  // as written
    std::string cle;
  };

  // The lines as the reader walks them: the first section of a name and the
  // first key of a name in it count, nothing before the first section does.
  void Lignes() {
    // The walk runs on ANSI text: other encodings found by EncodageDe are converted with VersAnsi
    // first.
    const std::string texte = EncodageDe(ch_.octets) == Encodage::Ansi
                                  ? ch_.octets
                                  : VersAnsi(ch_.octets, EncodageDe(ch_.octets));
    profil::Lignes lignes(texte);
    profil::Ligne l;
    int numero = 0;
    std::string section;
    // avant stays true until the first section line. repetee marks the current section as a
    // repeat, so its keys are skipped.
    bool avant = true;
    bool repetee = false;
    while (lignes.Suivante(l)) {
      ++numero;
      if (l.genre == profil::Genre::Section) {
        avant = false;
        section = std::string(l.nom);
        const auto [it, neuve] = sections_.emplace(Minuscules(l.nom), numero);
        repetee = !neuve;
        if (repetee)
          Ajoute(numero, section, "", "section again (first on line " + std::to_string(it->second) +
                                          "): the loader reads only the first, and ignores the keys here");
        continue;
      }
      if (l.genre != profil::Genre::Cle) continue;
      // The raw text of the line, trimmed, is what shows a leading ';' or '#'.
      const std::string_view brute = profil::SansBlancs(std::string_view(texte).substr(l.debut, l.fin - l.debut));
      if (!brute.empty() && (brute.front() == ';' || brute.front() == '#')) continue;  // a comment
      const std::string cle(l.nom);
      if (avant) {
        Ajoute(numero, "", cle, "line before any section: ignored");
      } else if (repetee) {
        // Keys of a repeated section get no warning of their own and never enter vues_, so
        // JamaisLus stays quiet about them too.
        continue;
      } else if (l.egal == profil::Ligne::npos) {
        Ajoute(numero, section, cle, "no '=': the line is ignored");
      } else {
        // Section and key are joined by '\n' in lower case. A second "Nb" under the same section
        // reports the line of the first one.
        const auto [it, neuve] = cles_.emplace(Minuscules(section) + '\n' + Minuscules(cle), numero);
        if (!neuve)
          Ajoute(numero, section, cle, "key again (first on line " + std::to_string(it->second) +
                                           "): the loader reads only the first");
        else
          vues_.push_back({numero, section, cle});
      }
    }
  }

  // Falls back to the section's header line when the key is absent, and to 0 when the section is
  // absent too.
  int LigneDe(std::string_view section, std::string_view cle) const {
    const auto k = cles_.find(Minuscules(section) + '\n' + Minuscules(cle));
    if (k != cles_.end()) return k->second;
    const auto s = sections_.find(Minuscules(section));
    return s != sections_.end() ? s->second : 0;
  }
  bool SectionExiste(std::string_view section) const { return sections_.count(Minuscules(section)) != 0; }

  // Ajoute takes the line as given; Avertit finds it with LigneDe.
  void Ajoute(int ligne, std::string section, std::string cle, std::string message) {
    avis_.push_back({ligne, std::move(section), std::move(cle), std::move(message)});
  }
  void Avertit(std::string_view section, std::string_view cle, std::string message) {
    Ajoute(LigneDe(section, cle), std::string(section), std::string(cle), std::move(message));
  }

  // Reads a key as the loader does, and remembers that it is read.
  std::string_view Lit(std::string_view section, std::string_view cle) {
    lues_.insert(Minuscules(section) + '\n' + Minuscules(cle));
    return f_.LitCle(section, cle);
  }

  // A number as the lenient reader takes it; says where it reads otherwise than it looks.
  double Nombre(std::string_view section, std::string_view cle, std::string_view texte, bool entier,
                const std::string& quoi) {
    // The value is returned whatever the text looks like, and at most one warning is given, the
    // first that applies in the chain below.
    const double v = TexteVersReel(texte);
    // An empty text gets no warning here; callers that need a field report it as missing
    // themselves.
    if (texte.empty()) return v;
    const std::string lu = "'" + std::string(texte) + "' reads as " + Reel(entier ? std::trunc(v) : v);
    const std::size_t separateur = texte.find_first_of(".,");
    // Only digits, separators and '-' pass, so "1e3" (read as 13) and "4 2" are reported as not
    // numbers.
    const bool chiffresSeuls = std::all_of(texte.begin(), texte.end(), [](char ch) {
      return (ch >= '0' && ch <= '9') || ch == '.' || ch == ',' || ch == '-';
    });
    const bool unSeparateur = separateur == std::string_view::npos ||
                              texte.find_first_of(".,", separateur + 1) == std::string_view::npos;
    // The minus sign is checked first, so "-1,5" is reported for its dropped sign, not for its
    // comma. "1.2.3" fails unSeparateur, "," has no digit, "12,5" is a decimal comma, and "2.5" as
    // a whole number shows as 2.
    if (texte.find('-') != std::string_view::npos)
      Avertit(section, cle, quoi + ": the minus sign is dropped, " + lu);
    else if (!chiffresSeuls || !unSeparateur || texte.find_first_of("0123456789") == std::string_view::npos)
      Avertit(section, cle, quoi + ": not a number, " + lu);
    else if (separateur != std::string_view::npos && texte[separateur] == ',')
      Avertit(section, cle, quoi + ": a decimal comma, " + lu);
    else if (entier && v != std::trunc(v))
      Avertit(section, cle, quoi + ": a whole number is read, " + lu);
    return v;
  }
  std::int32_t Entier(std::string_view section, std::string_view cle, std::string_view texte,
                      const std::string& quoi) {
    return Tronque(Nombre(section, cle, texte, true, quoi));
  }

  void Param() {
    // These three keys are marked as read. AxeOUT is marked by hand on the next line, so it is
    // never reported as unread, even when it is absent.
    for (const char* cle : {"Intitule", "ModeleActif", "FonctionAgregation"}) Lit("Param", cle);
    lues_.insert(Minuscules("Param\nAxeOUT"));
    // Lit has already recorded ModeleActif, so the text is fetched straight from the profile.
    Entier("Param", "ModeleActif", f_.LitCle("Param", "ModeleActif"), "active model");
    const std::string_view agregation = f_.LitCle("Param", "FonctionAgregation");
    const std::int32_t a = Entier("Param", "FonctionAgregation", agregation, "aggregation");
    // An empty value gets no warning. Any number but 1 or 2, for example 3, gets this warning.
    if (!agregation.empty() && a != 1 && a != 2)
      Avertit("Param", "FonctionAgregation", "reads as " + std::to_string(a) + ": every value but 2 means the minimum");
    if (ch_.axeOutAEcrire)
      Avertit("Param", "AxeOUT",
              "missing or empty: the library writes AxeOUT=Out1 into the file when it first opens it, and reads the "
              "output axis from [Out1]");
  }

  void AxesIn() {
    // Marked as known so that JamaisLus never calls them unread.
    sectionsConnues_.insert(Minuscules("Param"));
    sectionsConnues_.insert(Minuscules("AxesIN"));
    Entier("AxesIN", "Nb", Lit("AxesIN", "Nb"), "number of input axes");
    // The count comes from the loaded controller, not from the text, so the warnings follow what
    // was actually built.
    const std::int32_t n = c_.NbAxesIn();
    if (n != 2 && n != 3)
      Avertit("AxesIN", "Nb", std::to_string(n) + " input axes: only controllers of 2 or 3 fire rules, every answer is 0");
    // The cap of 1000 keeps a huge Nb from looping for a long time.
    for (std::int32_t k = 1; k <= std::min(n, 1000); ++k) {
      const std::string cle = std::to_string(k);
      const std::string_view nom = Lit("AxesIN", cle);
      if (nom.empty()) {
        Avertit("AxesIN", cle, "a numbered key missing under Nb=" + std::to_string(n) + ": input axis " + cle +
                                   " has no name and no values, so no rule fires");
        continue;
      }
      // Keys count from 1 and axes from 0. A missing name skips the check of that axis.
      Axe(c_.AxeIn(k - 1), true);
    }
    Axe(c_.AxeOut(), false);
  }

  void Axe(const TGrandeurFloue& axe, bool entree) {
    const std::string& s = axe.Intitule;
    // sectionsConnues_ also serves as a visited set: a section named by two axes, or by an input
    // and the output, is checked once.
    if (!sectionsConnues_.insert(Minuscules(s)).second) return;  // the same section read twice
    const std::string role = entree ? "input axis " + s : "output axis " + s;
    if (!SectionExiste(s)) {
      // A missing section is reported on the [AxesIN] header for an input axis, or on Param AxeOUT
      // for the output axis.
      Avertit(entree ? "AxesIN" : "Param", entree ? "" : "AxeOUT", "no section [" + s + "]: the " + role + " has no values");
      return;
    }
    const std::int32_t nb = Entier(s, "Nb", Lit(s, "Nb"), "number of values");
    if (nb <= 0) Avertit(s, "Nb", "Nb is " + std::to_string(nb) + ": the " + role + " has no values");
    // j advances only for lines that pass the identifier and point checks, pairing them in order
    // with axe.Valeurs. When fewer values were kept, the remaining lines are not compared.
    std::size_t j = 0;  // the next value the loader kept
    std::map<int, std::string> premieres;
    for (std::int32_t k = 1; k <= std::min(nb, 1000); ++k) {
      const std::string cle = std::to_string(k);
      const std::string_view ligne = Lit(s, cle);
      if (ligne.empty()) {
        Avertit(s, cle, "a numbered key missing under Nb=" + std::to_string(nb) + ": no value");
        continue;
      }
      // Ten fields: identifier, point count, then up to four X and Y pairs.
      std::array<std::string, 10> champs;
      DecoupeChamps(ligne, champs);
      // Ten semicolons or more means an eleventh field exists.
      if (std::count(ligne.begin(), ligne.end(), ';') >= 10) Avertit(s, cle, "fields after the tenth are ignored");
      const std::int32_t id = Entier(s, cle, champs[0], "identifier");
      if (IdDepuisEntier(id) == TIdValeur::Aucune) {
        Avertit(s, cle, "identifier " + std::to_string(id) + ": only 1 to 27 name values, the line yields no value");
        continue;
      }
      std::int32_t points = Entier(s, cle, champs[1], "number of points");
      // For example, a count of 2 drops the line, while a count of 5 is read as 4.
      if (points < 3) {
        Avertit(s, cle, std::to_string(points) + " points: fewer than 3, the line yields no value");
        continue;
      }
      if (points > 4) {
        Avertit(s, cle, std::to_string(points) + " points: more than 4, read as a trapezoid of the first four");
        points = 4;
      }
      for (std::int32_t p = 1; p <= points; ++p) {
        for (std::size_t xy = 0; xy < 2; ++xy) {
          const std::string quoi = std::string(xy == 0 ? "X" : "Y") + " of point " + std::to_string(p);
          // The field index is 2p + xy: point 1 uses fields 2 and 3, and the Y of point 4 uses
          // field 9, the last of the ten.
          const std::string& champ = champs[static_cast<std::size_t>(2 * p) + xy];
          if (champ.empty()) Avertit(s, cle, quoi + " is missing: it reads 0");
          Nombre(s, cle, champ, false, quoi);
        }
      }
      // For 3 points, fields 8 and 9 must be empty. The first field that is not empty gives one
      // warning, then the loop stops.
      for (std::size_t i = static_cast<std::size_t>(2 * points + 2); i < champs.size(); ++i) {
        if (champs[i].empty()) continue;
        Avertit(s, cle, "fields after point " + std::to_string(points) + " are ignored: a line of " +
                            std::to_string(points) + " points reads " + std::to_string(2 * points + 2) + " fields");
        break;
      }
      if (j >= axe.Valeurs.size()) continue;
      const TValeurFloue& v = axe.Valeurs[j++];
      if (entree) {
        bool active = false;
        // Samples the degree at the 101 integer inputs 0 to 100. Only ids found active enter
        // actives_, the set that Combinaisons combines.
        for (std::int32_t x = 0; x <= 100 && !active; ++x) active = v.GetDegre(x) > 0.0;
        if (!active) {
          Avertit(s, cle, "value " + std::to_string(id) + " is never active for inputs 0 to 100 (" +
                              FormeTexte(*v.Nombre) + "): no rule on it fires");
        } else {
          actives_[&axe].insert(id);
        }
      } else if (const auto [it, neuf] = premieres.emplace(id, cle); !neuf) {
        Avertit(s, cle, "identifier " + std::to_string(id) + " again (first under key " + it->second +
                            "): rules concluding on it use the first");
      }
    }
  }

  void Modeles() {
    sectionsConnues_.insert(Minuscules("Modele Expert"));
    const std::int32_t m = c_.GetModeleActif(f_);
    // Every numbered model may become the active one: their sections are read.
    for (const CleVue& k : vues_) {
      if (Minuscules(k.section) != Minuscules("Modele Expert")) continue;
      const auto n = EntierStrict(k.cle);
      if (!n || *n < 0 || std::to_string(*n) != k.cle) continue;
      lues_.insert(Minuscules(k.section) + '\n' + Minuscules(k.cle));
      const std::string_view s = f_.LitCle("Modele Expert", k.cle);
      if (!s.empty() && *n != m) sectionsConnues_.insert(Minuscules(s)), reglesInactives_.insert(Minuscules(s));
    }
    const std::string cleModele = std::to_string(m);
    const std::string section(Lit("Modele Expert", cleModele));
    // An empty result is reported on the model key when [Modele Expert] exists, and on Param
    // ModeleActif otherwise.
    if (section.empty()) {
      Avertit(SectionExiste("Modele Expert") ? "Modele Expert" : "Param", SectionExiste("Modele Expert") ? cleModele : "ModeleActif",
              "no model " + cleModele + " in [Modele Expert]: no rule fires");
      return;
    }
    sectionsConnues_.insert(Minuscules(section));
    if (!SectionExiste(section)) {
      Avertit("Modele Expert", cleModele, "no section [" + section + "]: no rule fires");
      return;
    }
    Regles(section);
  }

  void Regles(const std::string& section) {
    const std::int32_t n = c_.NbAxesIn();
    std::set<int> conclusions;
    for (const CleVue& k : vues_) {
      if (Minuscules(k.section) != Minuscules(section)) continue;
      // Lit marks each rule key as read, even one reported below as never looked up, so JamaisLus
      // does not report it a second time.
      const std::string_view valeur = Lit(section, k.cle);
      if (const std::string pourquoi = CleJamaisCherchee(k.cle); !pourquoi.empty()) {
        Avertit(section, k.cle, "rule never looked up: " + pourquoi);
        continue;
      }
      // A conclusion enters the set only if it is an id from 1 to 27 that a value of the output
      // axis carries.
      const std::int32_t v = Entier(section, k.cle, valeur, "conclusion");
      if (IdDepuisEntier(v) == TIdValeur::Aucune) {
        Avertit(section, k.cle, "conclusion " + std::to_string(v) + " is outside 1 to 27: the rule fires nothing");
      } else if (c_.AxeOut().TrouveValeur(IdDepuisEntier(v)) == nullptr) {
        Avertit(section, k.cle, "concludes on " + std::to_string(v) + ", which no value of the output axis " +
                                    c_.AxeOut().Intitule + " carries: the rule fires nothing");
      } else {
        conclusions.insert(v);
      }
    }
    // Combinations are checked only for 2 or 3 inputs, the only counts that AxesIn says fire
    // rules.
    if (n == 2 || n == 3) Combinaisons(section);
    std::set<int> vus;
    // vus makes each output id reported at most once, even when several values carry it.
    for (const TValeurFloue& v : c_.AxeOut().Valeurs) {
      const int id = EntierDepuisId(v.Id);
      if (vus.insert(id).second && conclusions.count(id) == 0)
        Avertit(c_.AxeOut().Intitule, LigneValeur(c_.AxeOut(), id), "output value " + std::to_string(id) + ": no rule concludes on it");
    }
  }

  // The key of the first line of the axis's section that carries value id.
  std::string LigneValeur(const TGrandeurFloue& axe, int id) {
    // Rescans the axis's lines because the values kept no key. When no line matches, the empty key
    // makes LigneDe fall back to the section's header line.
    const std::int32_t nb = EntierDuTexte(f_.LitCle(axe.Intitule, "Nb"));
    for (std::int32_t k = 1; k <= std::min(nb, 1000); ++k) {
      std::array<std::string, 10> champs;
      DecoupeChamps(f_.LitCle(axe.Intitule, std::to_string(k)), champs);
      if (EntierDuTexte(champs[0]) == id) return std::to_string(k);
    }
    return "";
  }

  // Why the engine never asks for this key, or the empty text when it may.
  std::string CleJamaisCherchee(const std::string& cle) const {
    // Splits on '_'. parties starts with one empty part, so "1_4_2" gives three parts and "3_"
    // gives "3" and "".
    std::vector<std::string> parties(1);
    for (const char ch : cle) {
      if (ch == '_') parties.emplace_back();
      else parties.back() += ch;
    }
    const auto n = static_cast<std::size_t>(c_.NbAxesIn());
    // The number of parts must equal the number of inputs: "1_4" on a controller with 3 inputs
    // names 2 values.
    if (parties.size() != n)
      return "it names " + std::to_string(parties.size()) + " values, the controller has " + std::to_string(n) +
             " input axes";
    for (std::size_t i = 0; i < n; ++i) {
      const auto id = EntierStrict(parties[i]);
      // The round trip rejects "01" and " 1"; a leading '+' is refused as well.
      if (!id || std::to_string(*id) != parties[i] || parties[i][0] == '+')
        return "'" + parties[i] + "' is not an identifier as rule keys write them (no sign, blank or leading zero)";
      const TGrandeurFloue& axe = c_.AxeIn(static_cast<std::int32_t>(i));
      if (axe.TrouveValeur(IdDepuisEntier(*id)) == nullptr)
        return "input axis " + std::to_string(i + 1) + " (" + NomAxeIn(c_, static_cast<std::int32_t>(i)) +
               ") has no value " + parties[i];
    }
    return "";
  }

  // Every combination of values that can be active together, looked up as the engine does.
  void Combinaisons(const std::string& section) {
    // Entry i holds the active ids of input axis i. operator[] creates an empty set for an axis
    // that Axe never visited, and that axis then contributes no ids.
    std::vector<std::vector<TIdValeur>> ids(static_cast<std::size_t>(c_.NbAxesIn()));
    for (std::size_t i = 0; i < ids.size(); ++i)
      for (const int id : actives_[&c_.AxeIn(static_cast<std::int32_t>(i))]) ids[i].push_back(IdDepuisEntier(id));
    PourChaqueCombinaison(ids, [&](TControleurFlou::Premisses premisses, std::span<const std::size_t>) {
      // Combinations for which the engine finds a conclusion are fine. A key that exists but fires
      // nothing was already reported by Regles, so only missing keys are reported here.
      if (c_.ChercheConclusion(f_, premisses) != TIdValeur::Aucune) return;
      const std::string cle = CleRegle(premisses);
      if (f_.LitCle(section, cle).empty())
        Avertit(section, cle, "no rule for the combination " + cle + ": when these values are active together, it fires nothing");
    });
  }

  void JamaisLus() {
    // Each unread section is reported once, not once per key.
    std::set<std::string> signalees;
    for (const CleVue& k : vues_) {
      const std::string s = Minuscules(k.section);
      if (!sectionsConnues_.count(s)) {
        if (signalees.insert(s).second)
          Avertit(k.section, "", "section never read: nothing names it");
        continue;
      }
      // Keys in rule sections of inactive models are skipped. Any other unread key is reported on
      // its own line.
      if (reglesInactives_.count(s) || lues_.count(s + '\n' + Minuscules(k.cle))) continue;
      // A positive number hints at a key beyond Nb, for example key 4 under Nb=3.
      const auto numero = EntierStrict(k.cle);
      Ajoute(k.ligne, k.section, k.cle,
             numero && *numero > 0 ? "key never read by the loader: it lies beyond Nb"
                                   : "key never read by the loader");
    }
  }

  const ControleurCharge& ch_;
  const TControleurFlou& c_;
  const Profil& f_;
  std::vector<Avis> avis_;
  std::map<std::string, int> sections_;  // lower-case name -> line of its first section line
  std::map<std::string, int> cles_;      // section and key, lower case -> line
  std::vector<CleVue> vues_;             // the keys the reader finds, in file order
  std::set<std::string> lues_;           // keys the loader reads
  // Lower-case names of the sections that something read names; JamaisLus reports every other
  // section.
  std::set<std::string> sectionsConnues_;
  // Lower-case rule sections of models that are not active; their keys are never reported as
  // unread.
  std::set<std::string> reglesInactives_;
  // Per input axis of c_, keyed by its address, the ids active somewhere in inputs 0 to 100.
  std::map<const TGrandeurFloue*, std::set<int>> actives_;
};

}  // namespace

// Returns kSortieOk for help or a clean file, kSortieUsage when the file cannot be loaded or a
// pass throws, and kSortieEchec when there is any warning.
int Check(std::span<const std::string_view> arguments) {
  if (DemandeAide(arguments)) {
    Aide(stdout);
    return kSortieOk;
  }
  if (arguments.size() != 1) return ErreurUsage("check", "expected one FILE");
  int code = kSortieOk;
  const auto charge = ChargeControleur("check", arguments[0], code);
  if (!charge) return kSortieUsage;
  std::vector<Avis> avis;
  // A std::exception thrown during the passes is reported with the loaded path, and the run ends
  // as a usage error.
  try {
    avis = Linter(*charge).Lance();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nebbix check: %s: %s\n", charge->chemin.c_str(), e.what());
    return kSortieUsage;
  }
  // Warnings quote the file name as given on the command line.
  const std::string nom(arguments[0]);
  for (const Avis& a : avis) {
    // For example "f.fuz:12: [Param] ModeleActif: ..." or, with no line, "f.fuz: [AxesIN] ...". An
    // empty section is still shown as "[]" when a line is known.
    std::string ou = nom + (a.ligne > 0 ? ":" + std::to_string(a.ligne) : "") + ":";
    if (!a.section.empty() || a.ligne > 0) ou += " [" + a.section + "]";
    if (!a.cle.empty()) ou += " " + a.cle;
    std::printf("%s: %s\n", ou.c_str(), a.message.c_str());
  }
  if (avis.empty()) {
    std::printf("%s: clean\n", nom.c_str());
    return kSortieOk;
  }
  // The count of warnings follows the warnings themselves, with "warning" in the plural for any
  // count but 1.
  std::printf("%zu warning%s\n", avis.size(), avis.size() == 1 ? "" : "s");
  return kSortieEchec;
}

}  // namespace nebbix::outils
