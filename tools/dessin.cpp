/*
 * Implements the Dessin surface twice. DessinSvg appends one element per call to a text buffer and
 * writes the header, that buffer and the closing tag only in Ecrit. DessinPng paints straight into
 * a white ARGB image through a QPainter that its constructor opens and Ecrit closes, so drawing
 * after Ecrit is not painted. NouveauDessin chooses between them by the file extension, and for
 * PNG first makes sure a Qt application object exists. CouleurEchelle maps a 0..100 answer onto a
 * five-stop colour ramp.
 */
#include "tools/dessin.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace nebbix::outils {

namespace {

// Two decimals keep the SVG short: 3.14159 becomes "3.14".
std::string Nombre(double v) {
  std::array<char, 32> t{};
  std::snprintf(t.data(), t.size(), "%.2f", v);
  return t.data();
}

// Lowercase hex of the three channels, {255, 128, 0} giving "#ff8000"; opacity goes into separate
// attributes.
std::string Rgb(Couleur c) {
  std::array<char, 32> t{};
  std::snprintf(t.data(), t.size(), "#%02x%02x%02x", c.r, c.g, c.b);
  return t.data();
}

// Escapes the characters that would break element text or a double-quoted attribute; every
// attribute written here uses double quotes.
std::string Echappe(const std::string& texte) {
  std::string s;
  for (const char ch : texte) {
    switch (ch) {
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '&': s += "&amp;"; break;
      case '"': s += "&quot;"; break;
      default: s += ch;
    }
  }
  return s;
}

class DessinSvg final : public Dessin {
 public:
  // The size is kept only for the root element Ecrit writes.
  DessinSvg(int largeur, int hauteur) : largeur_(largeur), hauteur_(hauteur) {}

  // Dashes are a fixed 4-on, 3-off pattern in pixels, whatever the stroke width.
  void Ligne(PointPx a, PointPx b, Couleur c, double epaisseur, bool pointille) override {
    corps_ += "<line x1=\"" + Nombre(a.x) + "\" y1=\"" + Nombre(a.y) + "\" x2=\"" + Nombre(b.x) + "\" y2=\"" +
              Nombre(b.y) + "\"" + Trait(c, epaisseur) + (pointille ? " stroke-dasharray=\"4 3\"" : "") + "/>\n";
  }
  void Polyligne(std::span<const PointPx> points, Couleur c, double epaisseur) override {
    corps_ += "<polyline points=\"" + Points(points) + "\" fill=\"none\"" + Trait(c, epaisseur) +
              " stroke-linejoin=\"round\"/>\n";
  }
  void Rectangle(double x, double y, double l, double h, Couleur c) override {
    corps_ += "<rect x=\"" + Nombre(x) + "\" y=\"" + Nombre(y) + "\" width=\"" + Nombre(l) + "\" height=\"" +
              Nombre(h) + "\"" + Fond(c) + "/>\n";
  }
  void Texte(double x, double y, const std::string& texte, Couleur c, double taille, Ancre ancre) override {
    // Indexed by the Ancre value, so the order must stay Debut, Milieu, Fin.
    static constexpr std::array<const char*, 3> ancres = {"start", "middle", "end"};
    corps_ += "<text x=\"" + Nombre(x) + "\" y=\"" + Nombre(y) + "\" font-size=\"" + Nombre(taille) +
              "\" text-anchor=\"" + ancres[static_cast<std::size_t>(ancre)] + "\"" + Fond(c) + ">" +
              Echappe(texte) + "</text>\n";
  }
  void Clip(double x, double y, double l, double h) override {
    // Each clip gets a fresh id (clip1, clip2, and so on) and opens a group that the next FinClip
    // closes, so the two calls must come in pairs.
    const std::string id = "clip" + std::to_string(++clips_);
    corps_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Nombre(x) + "\" y=\"" + Nombre(y) + "\" width=\"" +
              Nombre(l) + "\" height=\"" + Nombre(h) + "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
  }
  void FinClip() override { corps_ += "</g>\n"; }
  // The white background rectangle goes in the header, under everything drawn. Success needs all
  // three writes and the fclose to succeed; the file is closed even when a write falls short.
  bool Ecrit(const std::string& chemin) override {
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr) return false;
    const std::string tete = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                             "width=\"" + std::to_string(largeur_) + "\" height=\"" + std::to_string(hauteur_) +
                             "\" viewBox=\"0 0 " + std::to_string(largeur_) + " " + std::to_string(hauteur_) +
                             "\" font-family=\"DejaVu Sans, Liberation Sans, sans-serif\">\n"
                             "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    const std::string fin = "</svg>\n";
    const bool ok = std::fwrite(tete.data(), 1, tete.size(), f) == tete.size() &&
                    std::fwrite(corps_.data(), 1, corps_.size(), f) == corps_.size() &&
                    std::fwrite(fin.data(), 1, fin.size(), f) == fin.size();
    return (std::fclose(f) == 0) && ok;
  }

 private:
  static std::string Points(std::span<const PointPx> points) {
    std::string s;
    for (const PointPx& p : points) s += Nombre(p.x) + "," + Nombre(p.y) + " ";
    return s;
  }
  static std::string Trait(Couleur c, double epaisseur) {
    std::string s = " stroke=\"" + Rgb(c) + "\" stroke-width=\"" + Nombre(epaisseur) + "\"";
    // Opacity is written only below 1, so opaque colours give shorter markup.
    if (c.opacite < 1.0) s += " stroke-opacity=\"" + Nombre(c.opacite) + "\"";
    return s;
  }
  static std::string Fond(Couleur c) {
    std::string s = " fill=\"" + Rgb(c) + "\"";
    if (c.opacite < 1.0) s += " fill-opacity=\"" + Nombre(c.opacite) + "\"";
    return s;
  }

  int largeur_;
  int hauteur_;
  int clips_ = 0;
  std::string corps_;
};

// Opacity 0..1 becomes alpha 0..255, rounded: 0.5 gives 128.
QColor VersQt(Couleur c) { return QColor(c.r, c.g, c.b, static_cast<int>(c.opacite * 255.0 + 0.5)); }

QPolygonF PolygoneQt(std::span<const PointPx> points) {
  QPolygonF p;
  for (const PointPx& q : points) p << QPointF(q.x, q.y);
  return p;
}

// Text needs fonts, and fonts need an application object; no window is shown,
// so the offscreen platform serves where no other is asked for.
void ApplicationGraphique() {
  // Qt allows one application object per process; one made by a caller is kept.
  if (QGuiApplication::instance() != nullptr) return;
  // A platform set in the environment is respected; otherwise offscreen, which needs no display.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static because QGuiApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char nom[] = "nebbix";
  static char* argv[] = {nom, nullptr};
  // Qt's notes on missing runtime directories say nothing about the picture.
  const QtMessageHandler avant = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // Static, so the application outlives every DessinPng that uses its fonts; the earlier message
  // handler comes back right after construction.
  static QGuiApplication application(argc, argv);
  qInstallMessageHandler(avant);
}

class DessinPng final : public Dessin {
 public:
  // image_ is declared before peintre_, so the painter is destroyed first and never outlives its
  // image.
  DessinPng(int largeur, int hauteur) : image_(largeur, hauteur, QImage::Format_ARGB32) {
    image_.fill(Qt::white);
    peintre_.begin(&image_);
    peintre_.setRenderHint(QPainter::Antialiasing);
    peintre_.setRenderHint(QPainter::TextAntialiasing);
  }

  void Ligne(PointPx a, PointPx b, Couleur c, double epaisseur, bool pointille) override {
    QPen stylo(VersQt(c), epaisseur);
    // QPen dash lengths count in pen widths, so dividing by epaisseur gives the same 4-on, 3-off
    // pixel dashes as the SVG: width 2 gives {2, 1.5}.
    if (pointille) stylo.setDashPattern({4.0 / epaisseur, 3.0 / epaisseur});
    peintre_.setPen(stylo);
    peintre_.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
  }
  void Polyligne(std::span<const PointPx> points, Couleur c, double epaisseur) override {
    QPen stylo(VersQt(c), epaisseur);
    stylo.setJoinStyle(Qt::RoundJoin);
    peintre_.setPen(stylo);
    peintre_.setBrush(Qt::NoBrush);
    peintre_.drawPolyline(PolygoneQt(points));
  }
  void Rectangle(double x, double y, double l, double h, Couleur c) override {
    peintre_.fillRect(QRectF(x, y, l, h), VersQt(c));
  }
  void Texte(double x, double y, const std::string& texte, Couleur c, double taille, Ancre ancre) override {
    QFont police("DejaVu Sans");
    // The size is truncated to whole pixels: 11.8 becomes 11.
    police.setPixelSize(static_cast<int>(taille));
    peintre_.setFont(police);
    peintre_.setPen(VersQt(c));
    const QString t = QString::fromStdString(texte);
    // QPainter has no text anchor, so x is shifted by the text's advance width: half of it for
    // Milieu, all of it for Fin.
    const double l = peintre_.fontMetrics().horizontalAdvance(t);
    const double dx = ancre == Ancre::Debut ? 0.0 : ancre == Ancre::Milieu ? -l / 2 : -l;
    peintre_.drawText(QPointF(x + dx, y), t);
  }
  void Clip(double x, double y, double l, double h) override { peintre_.setClipRect(QRectF(x, y, l, h)); }
  // Clipping is switched off entirely rather than returned to an earlier rectangle.
  void FinClip() override { peintre_.setClipping(false); }
  bool Ecrit(const std::string& chemin) override {
    // Painting must end before saving so the image holds every stroke.
    peintre_.end();
    return image_.save(QString::fromStdString(chemin), "PNG");
  }

 private:
  QImage image_;
  QPainter peintre_;
};

}  // namespace

std::unique_ptr<Dessin> NouveauDessin(const std::string& chemin, int largeur, int hauteur) {
  // The extension is whatever follows the last dot, so "Plot.SVG" gives "svg"; with no dot it is
  // empty and no surface is made.
  std::string ext = chemin.substr(chemin.find_last_of('.') == std::string::npos ? chemin.size()
                                                                                 : chemin.find_last_of('.') + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "svg") return std::make_unique<DessinSvg>(largeur, hauteur);
  if (ext == "png") {
    ApplicationGraphique();
    return std::make_unique<DessinPng>(largeur, hauteur);
  }
  return nullptr;
}

Couleur CouleurEchelle(double v) {
  // A few stops of a perceptually even map, from dark blue to yellow.
  static constexpr std::array<std::array<double, 3>, 5> arrets = {{
      {68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}}};
  // v is clamped to 0..100 and scaled to 0..4 across the four gaps between stops: v = 60 gives t =
  // 2.4, so i = 2 and f = 0.4.
  const double t = std::clamp(v / 100.0, 0.0, 1.0) * (arrets.size() - 1);
  // The cap keeps i + 1 in range at v = 100 or more: t = 4 gives i = 3 and f = 1, which is exactly
  // the last stop.
  const auto i = std::min<std::size_t>(static_cast<std::size_t>(t), arrets.size() - 2);
  const double f = t - static_cast<double>(i);
  const auto canal = [&](std::size_t k) {
    // Linear blend per channel, rounded to the nearest value: for v = 60, red is 33 + (94 - 33) *
    // 0.4 + 0.5 = 57.9, so 57.
    return static_cast<std::uint8_t>(arrets[i][k] + (arrets[i + 1][k] - arrets[i][k]) * f + 0.5);
  };
  // Opacity keeps its default of 1.
  return {canal(0), canal(1), canal(2)};
}

}  // namespace nebbix::outils
