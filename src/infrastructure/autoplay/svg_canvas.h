#pragma once

#include <string>
#include <string_view>

namespace Infrastructure::Autoplay {

// A plot's drawing surface: SVG elements appended to one text, with the plot area's axes mapped from
// data to pixels. Written by hand, since a chart is a few dozen lines of SVG.
class SvgCanvas {
 public:
  static constexpr double Width = 960;
  static constexpr double Height = 540;
  static constexpr double Left = 90;
  static constexpr double Right = 40;
  static constexpr double Top = 56;
  static constexpr double Bottom = 64;

  SvgCanvas();

  double PlotLeft() const { return Left; }
  double PlotRight() const { return Width - Right; }
  double PlotTop() const { return Top; }
  double PlotBottom() const { return Height - Bottom; }

  void Line(double x1, double y1, double x2, double y2, std::string_view colour, double width = 1.0,
            std::string_view dash = {});
  void Rect(double x, double y, double w, double h, std::string_view fill, std::string_view stroke = "none");
  void Circle(double x, double y, double r, std::string_view fill);
  // `anchor` is "start", "middle" or "end"; a rotation in degrees turns the text about its point.
  void Text(double x, double y, std::string_view text, double size = 12, std::string_view anchor = "start",
            double rotation = 0, std::string_view colour = "#333", bool bold = false);
  void BeginPolyline(std::string_view colour, double width);
  void Point(double x, double y);
  void EndPolyline();

  // The finished document.
  std::string Finish();

 private:
  std::string _svg;
  bool _firstPoint = true;
};

// Text safe inside an SVG element: & < > and quotes escaped.
std::string EscapeXml(std::string_view text);
// A round step for about `ticks` ticks over `span`: 1, 2 or 5 times a power of ten.
double NiceStep(double span, int ticks);
// The label of 10^exponent: "1", "10", "100", "1K", "10K", ... in the game's magnitude names.
std::string DecadeLabel(int exponent);

}  // namespace Infrastructure::Autoplay
