#include "measure/circle.h"

#include <cmath>
#include <string>
#include <vector>

#include "measure/format_result.h"
#include "measure/history.h"
#include "measure/history_window.h"
#include "measure/logical_pixels.h"
#include "measure/measuring_factor.h"
#include "measure/measuring_twips.h"
#include "measure/reading_notes.h"
#include "measure/result_window.h"
#include "program/app.h"

namespace zk {

namespace {

// Kept: the single-precision pi for every angle of the circle, unlike the
// angle command's.
constexpr double kPiSingle = static_cast<double>(3.1415927f);

// The bisector's angle in degrees; a level chord gets an upright bisector.
float BisectorAngle(TwipPoint a, TwipPoint b) {
  const double slope = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x);
  float theta = static_cast<float>(std::atan(slope) + kPiSingle / 2);
  theta = static_cast<float>((180 / kPiSingle) * theta);
  return static_cast<float>(180 - static_cast<double>(theta));
}

float Middle(float u, float v) { return static_cast<float>((static_cast<double>(u) + v) / 2); }

bool SamePoint(TwipPoint a, TwipPoint b) { return a.x == b.x && a.y == b.y; }

}  // namespace

CircleFit FitCircle(TwipPoint p0, TwipPoint p1, TwipPoint p2, double hoseiFactor) {
  CircleFit fit;
  if (SamePoint(p0, p1) || SamePoint(p1, p2) || SamePoint(p0, p2)) return fit;

  const float alpha = p1.x == p0.x ? 0.0f : BisectorAngle(p0, p1);
  const float beta = p2.x == p1.x ? 180.0f : BisectorAngle(p1, p2);
  fit.outcome = CircleFit::Outcome::PointsInLine;
  if (alpha == beta || (p0.x == p1.x && p1.x == p2.x)) return fit;

  const double x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  const double numerator = (y0 - y1) * (y2 * y2 + (x2 * x2 - x0 * x0) - y0 * y0) -
                           (y0 - y2) * (y1 * y1 + (x1 * x1 - x0 * x0) - y0 * y0);
  const double denominator = (y0 - y2) * 2 * (x0 - x1) - (y0 - y1) * 2 * (x0 - x2);
  const float cx = static_cast<float>(numerator / denominator);

  // Through the bisector of a chord that is not level.
  const bool chordALevel = p0.y == p1.y;
  const float mx = chordALevel ? Middle(p1.x, p2.x) : Middle(p0.x, p1.x);
  const float my = chordALevel ? Middle(p1.y, p2.y) : Middle(p0.y, p1.y);
  const float angle = chordALevel ? beta : alpha;
  const float cy =
      static_cast<float>((static_cast<double>(mx) - cx) * std::tan(angle * kPiSingle / 180) + my);

  fit.outcome = CircleFit::Outcome::Found;
  fit.centre = {cx, cy};
  fit.radiusMm = CircleRadiusMm(fit.centre, p0, hoseiFactor, {});
  return fit;
}

namespace {

double RadiusTwips(TwipPoint centre, TwipPoint onCircle, const MeasuringTwips& twips) {
  const double rx = (static_cast<double>(centre.x) - onCircle.x) * twips.x;
  const double ry = (static_cast<double>(centre.y) - onCircle.y) * twips.y;
  return std::sqrt(rx * rx + ry * ry);
}

}  // namespace

float CircleRadiusMm(TwipPoint centre, TwipPoint onCircle, double hoseiFactor, const MeasuringTwips& twips) {
  const float r = static_cast<float>(RadiusTwips(centre, onCircle, twips) / 10 / 6);
  return static_cast<float>(static_cast<double>(r) * hoseiFactor);
}

float CircleRadiusDip(TwipPoint centre, TwipPoint onCircle, const MeasuringTwips& twips) {
  return DipOfTwips(static_cast<float>(RadiusTwips(centre, onCircle, twips)));
}

void MeasureCircle(App& app) {
  FrmScale& scale = app.frmScale;
  const CircleFit fit = FitCircle(MarkerPoint(scale, 0), MarkerPoint(scale, 1), MarkerPoint(scale, 2),
                                  app.settings.hoseiFactor);
  if (fit.outcome == CircleFit::Outcome::PointsCoincide) return;
  // The newest marker of the triple loses the selection colour.
  // Kept: to Option2(rulerColour), the ruler's colour, not the point colour.
  ColourMarker(scale, 2, PointButtonColour(app, app.settings.rulerColour));
  if (fit.outcome == CircleFit::Outcome::PointsInLine) return;

  PlaceMarker(scale, 3, fit.centre.x, fit.centre.y);
  const std::vector<TwipPoint> points{MarkerPoint(scale, 0), MarkerPoint(scale, 1), MarkerPoint(scale, 2)};
  // Across DPI or factors the radius is read on the centre's monitor.
  const MeasuringTwips twips = MeasuringTwipsOf(app, points, fit.centre);
  const MeasuringFactor factor = MeasuringFactorOf(app, points, fit.centre);
  const RadiusRows rows =
      RadiusRowsOf(CircleRadiusMm(fit.centre, points[0], factor.factor, twips),
                   CircleRadiusDip(fit.centre, points[0], twips), app.options.logicalPixels);
  const std::string entry = rows.entries[rows.preselected];
  const char* note = ReadingNote(NoteReference::Centre, twips.acrossDpi, factor.acrossFactors);
  PresentResults(app, ResultList(rows.entries, note), entry, ResultSourceOf(app, ResultKind::Radius, points));
  RecordResult(app, ResultKind::Radius, entry, points, note);
  app.frmMnu.mnuCircleArcMeasure.setEnabled(false);
  app.frmMnu.mnuCircleArc.setEnabled(false);
}

}  // namespace zk
