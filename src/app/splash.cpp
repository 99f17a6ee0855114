#include "app/splash.h"

#include "platform/twips.h"
#include "program/app.h"

namespace zk {

namespace {

constexpr int kEffects = 6;
constexpr int kMaskStart = 1;  // twips: the mask begins as a thin line

// Effects 1 to 4 take 32 steps, effect 5 30, effect 6 16.
int LastStep(int effect) {
  if (effect == 5) return 30;
  if (effect == 6) return 16;
  return 32;
}

// What the window system keeps of a size: whole pixels.
int SnappedToPixels(double twips, double twipsPerPixel) {
  return PixelsToTwips(TwipsToPixels(twips, twipsPerPixel), twipsPerPixel);
}

// The mask starts inside the window, at its own top and left edges, so
// that every effect visibly wipes it away.
void PrepareMask(FrmLogo& f) {
  ui::Frame& mask = f.Frame1;
  const int w = f.width();
  const int h = f.height();
  switch (f.effect) {
    case 1:
    case 2:
      mask.move(0, 0, kMaskStart, mask.height());
      return;
    case 3:
      mask.move(w - kMaskStart, mask.top(), w, mask.height());
      return;
    case 4:
    case 6:
      mask.move(mask.left(), 0, w, kMaskStart);
      return;
    case 5:
      mask.move(0, 0, kMaskStart, h);
      return;
    default:
      return;
  }
}

// The window's rectangle combined by exclusive-or with the mask's; every
// edge goes to pixels by the twips-per-pixel factor alone.
void ApplySplashMask(App& app) {
  FrmLogo& f = app.frmLogo;
  const ui::Frame& mask = f.Frame1;
  const ScreenMetrics m = app.services.screen();
  const int leftPx = TwipsToPixels(mask.left(), m.twipsPerPixelX);
  const int topPx = TwipsToPixels(mask.top(), m.twipsPerPixelY);
  const PixelRect cut{leftPx, topPx, RoundHalfEven(mask.width() / m.twipsPerPixelX + leftPx),
                      RoundHalfEven(mask.height() / m.twipsPerPixelY + topPx)};
  const PixelRect whole{0, 0, TwipsToPixels(f.width(), m.twipsPerPixelX),
                        TwipsToPixels(f.height(), m.twipsPerPixelY)};
  f.setWindowRegion({whole, cut});
}

void StepEffect(App& app, int n) {
  FrmLogo& f = app.frmLogo;
  ui::Frame& mask = f.Frame1;
  const ScreenMetrics m = app.services.screen();
  const int half = (n + 1) / 2;
  switch (f.effect) {
    case 1:
      f.setHeight(1695 - 100 * half);
      return;
    case 2:
      mask.move(mask.left(), mask.top(), 347 * half, mask.height());
      break;
    case 3:
      mask.move(f.width() - 347 * half, mask.top(), mask.width(), mask.height());
      break;
    case 4:
      mask.move(mask.left(), mask.top(), mask.width(), 100 * half);
      break;
    case 5:
      // Each step from the size the window system kept, so the rounding adds up.
      f.setWidth(SnappedToPixels(f.width() - 173.5, m.twipsPerPixelX));
      mask.move(mask.left(), mask.top(), SnappedToPixels(mask.width() + 173.5, m.twipsPerPixelX),
                mask.height());
      break;
    case 6:
      mask.move(mask.left(), mask.top(), mask.width(),
                SnappedToPixels(mask.height() + 100, m.twipsPerPixelY));
      f.setHeight(SnappedToPixels(f.height() - 100, m.twipsPerPixelY));
      break;
    default:
      return;
  }
  ApplySplashMask(app);
}

void OnLoad(App& app) {
  FrmLogo& f = app.frmLogo;
  f.centreOnScreen();
  f.setTopmostInPlace();
  f.tickCounter = 0;
  // In single precision, as the draw is defined: 1 to 6 with equal chances.
  const float r = static_cast<float>(app.services.randomUnit());
  const int drawn = static_cast<int>(r * 6.0f + 1.0f);
  f.effect = static_cast<std::uint8_t>(drawn < 1 ? 1 : drawn > kEffects ? kEffects : drawn);
  PrepareMask(f);
  f.startDelay = 20;
}

void OnTick(App& app) {
  FrmLogo& f = app.frmLogo;
  ++f.tickCounter;
  if (f.tickCounter <= f.startDelay) return;
  const int n = f.tickCounter - f.startDelay;
  if (n > LastStep(f.effect)) {
    f.tickCounter = 0;
    f.unload();
    return;
  }
  StepEffect(app, n);
}

}  // namespace

void WireSplash(App& app) {
  FrmLogo& f = app.frmLogo;
  f.onLoad = [&app] { OnLoad(app); };
  f.onUnload = [&app] { app.frmLogo.closedOnce = true; };
  f.Timer1.onTimer = [&app] { OnTick(app); };
  f.onMouseDown = [&app](const ui::MouseEvent& e) {
    if (e.button == ui::kLeftButton) CloseSplash(app);
  };
  f.Label1.onClick = [&app] { CloseSplash(app); };
  f.lblMsg.onClick = [&app] { CloseSplash(app); };
}

void ShowSplash(App& app, const std::string& status) {
  FrmLogo& f = app.frmLogo;
  if (f.closedOnce) return;
  f.show();
  if (f.loaded()) f.lblMsg.setCaption(status);
}

void SetSplashStatus(App& app, const std::string& status) {
  if (app.frmLogo.loaded()) app.frmLogo.lblMsg.setCaption(status);
}

void EnableSplashTimer(App& app) {
  if (app.frmLogo.loaded()) app.frmLogo.Timer1.setRunning(true);
}

void CloseSplash(App& app) {
  if (app.frmLogo.loaded()) app.frmLogo.unload();
}

}  // namespace zk
