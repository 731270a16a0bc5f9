/*
 * Pins down the lenient number reader TexteVersReel and the field helpers built on it. A table of
 * texts with their expected values is checked in the default locale and again under a
 * decimal-comma locale. Overflow and underflow are probed at the edges of the double range, and
 * random digit strings are compared bit for bit with std::from_chars. ChampsNumeriques is checked
 * field by field against DecoupeChamps followed by TexteVersReel, and DecoupeChamps alone against
 * its cut-and-trim results.
 */
#include <charconv>
#include <clocale>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/erreurs.h"
#include "support/texte.h"

namespace nebbix {
namespace {

// One input text and the value the reader must give for it.
struct CasNombre {
  std::string texte;
  double attendu;
};

// Only digits and the first '.' or ',' count: "-7" and "+7" read 7, "1e3" reads 13 and " 4 2, "
// reads 42. A later separator is skipped, so "1.2.3" reads 1.23. Texts with no digit, such as "",
// "." and "abc", read 0.
const std::vector<CasNombre> kNombres = {
    {"12.5", 12.5}, {"12,5", 12.5},   {"1.2.3", 1.23}, {",5", 0.5},   {"5,", 5.0},
    {"-7", 7.0},    {"+7", 7.0},      {"1e3", 13.0},   {" 4 2, ", 42.0}, {"abc", 0.0},
    {".", 0.0},     {"", 0.0},        {"0.7", 0.7},    {"007", 7.0},  {"1,2,3", 1.23},
};

TEST(TexteVersReel, ReadsDigitsAndTheFirstSeparatorOnly) {
  for (const auto& c : kNombres) EXPECT_EQ(TexteVersReel(c.texte), c.attendu) << c.texte;
}

TEST(TexteVersReel, DoesNotDependOnTheLocale) {
  // setlocale returns null for a locale that is not installed, so two comma locales are tried
  // before skipping.
  if (std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr &&
      std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  for (const auto& c : kNombres) EXPECT_EQ(TexteVersReel(c.texte), c.attendu) << c.texte;
  // Puts back the "C" locale for the tests that follow; a failing EXPECT does not leave the test
  // early, so this line is always reached.
  std::setlocale(LC_ALL, "C");
}

TEST(TexteVersReel, ValuesBeyondTheDoubleRangeOverflow) {
  // 400 nines is about 1e400, beyond the largest double (about 1.8e308); 308 nines, about 1e308,
  // still fits.
  EXPECT_THROW(TexteVersReel(std::string(400, '9')), ErreurDebordement);
  EXPECT_NO_THROW(TexteVersReel(std::string(308, '9')));
  // A value too small for a double reads as zero.
  EXPECT_EQ(TexteVersReel("0." + std::string(400, '0') + "1"), 0.0);
  // A long run of digits whose value is zero must not be taken for an overflow.
  EXPECT_EQ(TexteVersReel(std::string(1023, '0')), 0.0);
}

// Short numbers take a quicker road than the digit text; both must agree to the last bit.
TEST(TexteVersReel, EveryLengthReadsAsItsDigitTextConverted) {
  // The fixed seed makes the 20000 cases the same on every run.
  std::mt19937 alea(5);
  for (int essai = 0; essai < 20000; ++essai) {
    // Gives 0 to 21 integer digits and 0 to 25 fraction digits, so both short and long texts
    // occur.
    const int entiers = static_cast<int>(alea() % 22), fraction = static_cast<int>(alea() % 26);
    // The leading "0" lets from_chars parse texts with no integer digits, such as ".5" read as
    // "0.5", and the empty text, read as "0".
    std::string texte, chiffres = "0";
    for (int i = 0; i < entiers + fraction; ++i) {
      if (i == entiers) texte += ".", chiffres += ".";
      // Forcing about one digit in four to '0' makes runs of leading, inner and trailing zeros
      // common.
      const char c = static_cast<char>('0' + (alea() % 4 == 0 ? 0 : alea() % 10));
      texte += c, chiffres += c;
    }
    double attendu = 0.0;
    // chars_format::fixed gives the correctly rounded value of the digit text, which the reader
    // must match exactly.
    std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), attendu, std::chars_format::fixed);
    // ASSERT stops at the first mismatch instead of reporting up to 20000 of them.
    ASSERT_EQ(TexteVersReel(texte), attendu) << texte;
  }
}

TEST(ChampsNumeriques, ReadEachFieldAsTheNumberReaderReadsItsText) {
  const std::string long_(400, '9');
  for (const std::string& texte : std::vector<std::string>{"1; 3 ;;x;y", "2;3;12,5;0.5;;1.2.3;-7;a,5;9;8;7;6", "", ";;;", "4",
                                                           "1;2;0." + std::string(30, '0') + "1;" + std::string(25, '7')}) {
    // Cuts into exactly NbChamps slots, as many fields as ChampsNumeriques holds, so every field
    // is compared, including empty ones past the text.
    std::vector<std::string> champs(ChampsNumeriques::NbChamps);
    DecoupeChamps(texte, champs);
    const ChampsNumeriques lus(texte);
    for (std::size_t k = 0; k < champs.size(); ++k) EXPECT_EQ(lus.Reel(k), TexteVersReel(champs[k])) << texte << " / " << k;
  }
  // A field too large for a double fails where it is read, not before.
  const std::string ligne = "1;3;" + long_;  // the fields are views into it: it must outlive them
  // Building the fields must not throw, although field 2 is out of range.
  const ChampsNumeriques grand(ligne);
  EXPECT_EQ(grand.Reel(1), 3.0);
  EXPECT_THROW(grand.Reel(2), ErreurDebordement);
}

TEST(DecoupeChamps, CutsAtSemicolonsAndTrims) {
  // The slots are pre-filled with "x" to show that they are overwritten: blanks are trimmed, an
  // empty field gives "", and the fields past the third are dropped.
  std::vector<std::string> trois(3, "x");
  DecoupeChamps("1; 3 ;;x;y", trois);
  EXPECT_EQ(trois, (std::vector<std::string>{"1", "3", ""}));

  std::vector<std::string> deux(2);
  DecoupeChamps("a;b;c", deux);
  EXPECT_EQ(deux, (std::vector<std::string>{"a", "b"}));

  std::vector<std::string> vides(4, "old");
  // An empty text leaves every slot empty, whatever it held before.
  DecoupeChamps("", vides);
  EXPECT_EQ(vides, std::vector<std::string>(4));

  std::vector<std::string> blancs(2);
  // Tab, CR and the control bytes 0x01 and 0x1F are trimmed, while the blank inside "x y" stays.
  DecoupeChamps("\t x y \r;\x01z\x1f", blancs);
  EXPECT_EQ(blancs, (std::vector<std::string>{"x y", "z"}));
}

}  // namespace
}  // namespace nebbix
