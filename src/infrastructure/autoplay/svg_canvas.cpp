/*
 * Builds an SVG document by appending elements to one string, and holds the chart helpers for tick
 * steps and decade labels. The constructor opens the document, each drawing call adds to its end,
 * and Finish supplies the closing tag. SVG paints in document order, so later calls cover earlier
 * ones. Coordinates are pixels from the top left, with y growing downwards.
 */
#include "infrastructure/autoplay/svg_canvas.h"

#include <cmath>
#include <cstdio>

#include "utils/big_number.h"

namespace Infrastructure::Autoplay {

namespace {

// One decimal is a tenth of a pixel, which keeps the text short: 12.34 becomes "12.3".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

SvgCanvas::SvgCanvas() {
  _svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(Width) + "\" height=\"" + Number(Height) +
         "\" viewBox=\"0 0 " + Number(Width) + " " + Number(Height) +
         "\" font-family=\"DejaVu Sans, sans-serif\">\n";
  // The background has to be the first element, or it would hide the drawing.
  Rect(0, 0, Width, Height, "#ffffff");
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, std::string_view colour, double width,
                     std::string_view dash) {
  _svg += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) +
          "\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + Number(width) + "\"";
  if (!dash.empty()) _svg += " stroke-dasharray=\"" + std::string(dash) + "\"";
  _svg += "/>\n";
}

void SvgCanvas::Rect(double x, double y, double w, double h, std::string_view fill, std::string_view stroke) {
  _svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(w) + "\" height=\"" + Number(h) +
          "\" fill=\"" + std::string(fill) + "\" stroke=\"" + std::string(stroke) + "\"/>\n";
}

void SvgCanvas::Circle(double x, double y, double r, std::string_view fill) {
  _svg += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(r) + "\" fill=\"" +
          std::string(fill) + "\"/>\n";
}

// Only `text` is escaped. The anchor and the colour go into their attributes as given, so they
// must hold no quotes.
void SvgCanvas::Text(double x, double y, std::string_view text, double size, std::string_view anchor,
                     double rotation, std::string_view colour, bool bold) {
  _svg += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" + Number(size) +
          "\" text-anchor=\"" + std::string(anchor) + "\" fill=\"" + std::string(colour) + "\"";
  if (bold) _svg += " font-weight=\"bold\"";
  // SVG's rotate turns about the origin unless given a centre; repeating x and y keeps the text at
  // its place.
  if (rotation != 0) _svg += " transform=\"rotate(" + Number(rotation) + " " + Number(x) + " " + Number(y) + ")\"";
  _svg += '>';
  _svg += EscapeXml(text);
  _svg += "</text>\n";
}

// Leaves the element open inside its points attribute, so nothing but Point may be called before
// EndPolyline.
void SvgCanvas::BeginPolyline(std::string_view colour, double width) {
  _svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + Number(width) +
          "\" stroke-linejoin=\"round\" points=\"";
  _firstPoint = true;
}

void SvgCanvas::Point(double x, double y) {
  if (!_firstPoint) _svg += ' ';
  _svg += Number(x) + "," + Number(y);
  _firstPoint = false;
}

void SvgCanvas::EndPolyline() { _svg += "\"/>\n"; }

// The closing tag goes on a copy; the canvas itself stays open and can be drawn on further.
std::string SvgCanvas::Finish() { return _svg + "</svg>\n"; }

// Each input character is looked at once and the replacements are not scanned again, but a text
// that is already escaped would be escaped twice.
std::string EscapeXml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Rounds the raw step up, so the span never holds more than `ticks` steps. A span of 130 with 6
// ticks gives a raw step of 21.7, a power of 10 and a fraction of 2.17, hence 5 and a step of 50.
// The negated test also catches NaN, and the fallback of 1 is a usable positive step.
double NiceStep(double span, int ticks) {
  if (!(span > 0.0) || ticks < 1) return 1.0;
  const double raw = span / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  const double nice = fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0;
  return nice * power;
}

std::string DecadeLabel(int exponent) {
  // Has to come first: the remainder of a negative exponent can be negative and would index before
  // the array.
  if (exponent < 0) return "1e" + std::to_string(exponent);
  static constexpr const char* Leading[] = {"1", "10", "100"};
  // Each magnitude name covers three decades: exponent 4 leaves remainder 1, "10", and takes name
  // 1, which makes "10K".
  return std::string(Leading[exponent % 3]) + std::string(BigNumber::GetMagnitudeName(exponent / 3));
}

}  // namespace Infrastructure::Autoplay
