#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/line_damage.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/sketch.h"
#include "platform/ui/text_shape.h"

namespace zk {

// A stateful fake window system for tests: it keeps what a real one would
// show, answers from a script, and counts what reached it.
class HeadlessBackend final : public Backend, public WindowSystem, public Services {
 public:
  WindowSystem& windows() override { return *this; }
  Services& services() override { return *this; }
  int run(ui::Desktop&) override { return 0; }

  // --- script ---
  ScreenMetrics screenMetrics{1920, 1080, 15.0, 15.0};
  // The monitors; empty: the primary screen of screenMetrics alone.
  MonitorList monitorList;
  PixelPoint cursor;
  PixelPoint dragDistanceScript{4, 4};
  // Answers for the next message boxes; when empty an OK box answers OK and
  // a question answers Cancel.
  std::deque<int> answers;
  // Names of the items the next popups choose; "" dismisses. When empty a
  // popup is dismissed.
  std::deque<std::string> popupChoices;
  // Runs while a popup is open, before it gives its choice back, as the
  // events its modal loop handles would (a shutdown among them).
  std::function<void()> whilePopupOpen;
  // Runs while a message box is shown, before it is answered, as the
  // events its modal loop handles would.
  std::function<void(const std::string& text)> whileMessageShown;
  // Runs inside each yield, as pending events would.
  std::function<void()> onYield;
  bool failClipboardClear = false;
  bool failClipboardSet = false;
  // The program folder; tests point it at a temporary directory.
  std::string folder = "/tmp";
  // Makes every replace, append and rename fail for want of access (a
  // read-only folder).
  bool failFileWrites = false;
  // Files that exist but cannot be read (locked by another program).
  std::set<std::string> unreadableFiles;
  // Files another program holds open sharing nothing: they can be neither
  // read, replaced, appended to nor renamed.
  std::set<std::string> lockedFiles;
  // Every path asked for with readFileBytes or readFile, in order.
  std::vector<std::string> filesRead;
  // Bytes a replace or an append can still write: one with more writes
  // that many and then fails, as on a full disk.
  std::optional<std::size_t> diskSpace;
  bool otherCopyRunning = false;
  // The shell's answers to the next tray adds; when empty it accepts.
  std::deque<bool> trayAnswers;
  // Forms (by name) whose native window cannot be created.
  std::vector<std::string> failCreating;
  // Answers to the next HTTP GETs; nullopt or none left: nothing came back.
  std::deque<std::optional<HttpResponse>> httpAnswers;
  // Runs while a GET waits, as window events would.
  std::function<void()> onHttpWait;
  // The next values of randomUnit(); when empty it gives 0.
  std::deque<double> randomValues;
  // The program's environment.
  std::map<std::string, std::string> environment;
  // What the screen shows for takeScreenPicture, in screen pixels (a
  // tile a monitor, or one for the whole); each take cuts a copy of its
  // areas from it, black where it has none. Empty: the system gives no picture.
  std::optional<Picture> screenPicture;
  // Forms (by name) that cannot step aside for a picture.
  std::vector<std::string> failSteppingAside;
  // The imaging component cannot be loaded: no PNG can be made.
  bool failPngEncoder = false;
  // The user's Pictures folder.
  std::string picturesFolderPath;
  // The clock, in local time.
  LocalTime now{2025, 1, 31, 9, 5, 0};
  // Combinations other programs hold: registering one answers Taken.
  std::vector<HotKey> takenHotKeys;
  // Answers of the next save dialogs (a path, or nullopt: cancelled); when
  // none is left the dialog is cancelled.
  std::deque<std::optional<std::string>> saveFileAnswers;
  // What the user does in the next modal dialogs, one each; the dialog is
  // then shown and modal. A dialog still open afterwards (or with no
  // script left) is closed as Esc closes it, else by its close box.
  std::deque<std::function<void(ui::Form& dialog)>> modalScripts;

  // A response as the client makes it from a served body and its Content-Type.
  static HttpResponse Served(const std::string& body, const std::string& contentType = "text/html");

  // --- record ---
  struct ShownMessage {
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
  };
  std::vector<ShownMessage> messages;
  std::vector<std::string> popupsShown;  // names of the menus popped up
  std::optional<std::string> clipboard;  // nullopt: empty
  int clipboardWrites = 0;
  int beeps = 0;
  int yields = 0;
  int waits = 0;  // waitForEvents calls
  // Forms given activation back after a popup, by name.
  std::vector<std::string> activatedAfterPopup;
  int trayAdds = 0;
  int trayDeletes = 0;
  int foregroundCalls = 0;
  std::vector<std::string> broughtToFront;  // names, one per setForegroundWindow
  bool trayIconPresent = false;
  std::string trayTip;
  std::vector<HttpRequest> httpRequests;
  // The forms (by name) that are aside now, in the order they went.
  std::vector<std::string> steppedAside;
  // The names of the forms that were aside, one list a picture taken.
  std::vector<std::vector<std::string>> picturesTaken;
  // The areas asked for, one list a picture taken.
  std::vector<std::vector<PixelRect>> picturedAreas;
  // What of the program's own each picture taken holds: the forms (by name)
  // whose window is on the screen and not aside, and "MessageBox" while a
  // message box is up.
  std::vector<std::vector<std::string>> shownInPictures;
  // What drawPicture was asked for, one a bitmap. The bitmap it gives is
  // the screen's pixels with each plate's bounds filled in its colour; the
  // strokes and texts are left to the real painter.
  struct PictureDrawing {
    PixelRect area;
    ScreenPixel outside = 0;
    std::vector<ui::SketchItem> items;
    PixelPoint itemsOrigin;
  };
  std::vector<PictureDrawing> picturesDrawn;
  // A PNG as the headless backend makes one: kHeadlessPngMark, then the
  // size and the pixels as they are, so a test can read back what was
  // encoded.
  static constexpr const char* kHeadlessPngMark = "headless-png";
  static std::string HeadlessPng(const PictureTile& image);
  // The image the clipboard holds beside no text (nullopt: none).
  struct ClipboardImage {
    PixelRect bounds;
    std::vector<ScreenPixel> pixels;
    std::string png;
  };
  std::optional<ClipboardImage> clipboardImage;
  // What a picture box was asked to draw, once for each change that
  // repaints it.
  struct PictureBoxDraw {
    const Picture* picture;
    ui::PictureBoxView view;
    // The cells at the box's size in pixels, and the picture pixels they
    // show as the Win32 backend copies them before scaling them up.
    ui::PictureBoxCells cells;
    std::vector<ScreenPixel> shown;
    // What a pixel of the box shows, lines left out.
    ScreenPixel at(PixelPoint boxPixel) const;
  };
  const std::vector<PictureBoxDraw>& drawsOf(const ui::PictureBox& box) { return pictureDraws_[&box]; }
  // What a text shape was asked to draw, once for each change that repaints
  // it: its text and its plate in the form's client pixels (empty while
  // hidden).
  struct TextShapeDraw {
    std::string text;
    PixelRect plate;
    friend bool operator==(const TextShapeDraw&, const TextShapeDraw&) = default;
  };
  const std::vector<TextShapeDraw>& drawsOf(const ui::TextShape& shape) { return textDraws_[&shape]; }
  // What a sketch would repaint, once for each change of it: the damage
  // between the items last shown and those shown now (none while hidden).
  const std::vector<std::vector<PixelRect>>& damageOf(const ui::Sketch& sketch) {
    return sketchDraws_[&sketch].damage;
  }
  // The headless screen's font: every character 7 pixels wide and every line
  // 15 high at 96 dpi, in proportion at other DPIs.
  static constexpr int kCharacterWidthAt96 = 7;
  static constexpr int kLineHeightAt96 = 15;
  struct Balloon {
    std::string title;
    std::string text;
  };
  std::vector<Balloon> balloons;
  struct RegisteredHotKey {
    const ui::Form* form;
    int id;
    HotKey hotKey;
  };
  std::vector<RegisteredHotKey> hotKeys;  // held now
  std::vector<SaveFileRequest> saveFileRequests;
  struct ModalRecord {
    std::string dialog;
    std::string owner;  // "" for none
  };
  std::vector<ModalRecord> modals;
  // The owner of the modal dialog running now, which takes no input; nullptr
  // when none runs or it has no owner.
  const ui::Form* blockedOwner() const { return blockedOwner_; }

  // The user presses a combination: the form holding it hears of it. False
  // when the program holds none such.
  bool pressHotKey(const HotKey& hotKey);

  struct FormRecord {
    int created = 0;
    int destroyed = 0;
    int topmostCalls = 0;
    int captionDrags = 0;
    int changes = 0;      // form property changes mirrored
    int regionCalls = 0;  // regions set and cleared
    // The window's region now (nullopt: none, the whole window shows).
    std::optional<ui::WindowRegion> region;
    std::uintptr_t handle = 0;
    // The native window's look after each mirrored change: what the user
    // saw on the way.
    struct Look {
      bool visible;
      ui::WindowState state;
      bool operator==(const Look&) const = default;
    };
    std::vector<Look> looks;
  };
  const FormRecord& record(const ui::Form& f) { return forms_[&f]; }
  // Property changes mirrored for one control since the start.
  int changesOf(const ui::Control& c) const;
  int totalControlChanges() const { return totalChanges_; }
  // The strips that a repaint of this form would cover now, in its client
  // pixels (its origin taken off).
  std::vector<PixelRect> takeDamage(const ui::Form& f);

  // The screen's DPI changes to these factors, as the system reports it
  // to every loaded form.
  void changeScreenScale(ui::Desktop& desktop, double twipsPerPixelX, double twipsPerPixelY);

  // The monitors change to these, as the system tells every loaded form;
  // a new DPI of the primary changes the screen's factors first.
  void changeMonitors(ui::Desktop& desktop, MonitorList monitors);

  // Ticks every running timer of every loaded form once.
  void tickTimers(ui::Desktop& desktop);

  // A mouse button goes down on a loaded form at a point of the screen
  // (the cursor when none is given): the form's own MouseDown with that
  // point in screen pixels and in the form's twips. The cursor stays where
  // it is, so a test can move it on before the event is handled, as it
  // moves on while a busy program gets round to a click.
  void mouseDown(ui::Form& form, int button, std::optional<PixelPoint> at = std::nullopt, int shift = 0);
  // The mouse moves over a loaded form to a point of the screen (the
  // cursor when none is given) with these buttons held.
  void mouseMove(ui::Form& form, int buttons = 0, std::optional<PixelPoint> at = std::nullopt);
  // The left button comes up over a loaded form, as mouseDown.
  void mouseUp(ui::Form& form, std::optional<PixelPoint> at = std::nullopt, int shift = 0);
  // The form that holds the mouse (Form::captureMouse), nullptr for none.
  const ui::Form* mouseCapture() const { return capture_; }
  // Another window takes the mouse from the form that holds it.
  void takeMouseCapture();

  // --- WindowSystem ---
  bool createForm(ui::Form& form) override;
  void destroyForm(ui::Form& form) override;
  void formChanged(ui::Form& form, ui::FormProp prop) override;
  void controlChanged(ui::Control& control, ui::Prop prop) override;
  ui::MenuItem* trackPopupMenu(ui::Form& host, ui::MenuItem& menu, ui::Form* returnTo) override;
  void dragByCaption(ui::Form& form) override;
  void captureMouse(ui::Form& form, bool on) override;
  void setWindowRegion(ui::Form& form, const ui::WindowRegion& region) override;
  void clearWindowRegion(ui::Form& form) override;
  std::uintptr_t nativeHandle(const ui::Form& form) const override;
  ui::TextExtent textExtent(const std::string& text) override;
  bool trayAdd(ui::Form& form, const std::string& tip) override;
  bool trayDelete(ui::Form& form) override;
  void setForegroundWindow(ui::Form& form) override {
    ++foregroundCalls;
    broughtToFront.push_back(form.name());
  }
  bool trayBalloon(ui::Form& form, const std::string& title, const std::string& text) override;
  HotKeyRegistration registerHotKey(ui::Form& form, int id, const HotKey& hotKey) override;
  void unregisterHotKey(ui::Form& form, int id) override;
  std::optional<std::string> chooseSaveFile(ui::Form* owner, const SaveFileRequest& request) override;
  void beginModal(ui::Form& dialog, ui::Form* owner) override;
  void runModal(ui::Form& dialog) override;

  // --- Services ---
  ScreenMetrics screen() const override { return screenMetrics; }
  MonitorList monitors() const override;
  PixelPoint cursorPos() const override { return cursor; }
  PixelPoint dragDistance() const override { return dragDistanceScript; }
  void yield() override;
  void waitForEvents(int) override;
  int messageBox(const std::string& text, MessageIcon icon, MessageButtons buttons) override;
  void beep() override { ++beeps; }
  bool clipboardClear() override;
  bool clipboardSetText(const std::string& utf8) override;
  std::string programFolder() const override { return folder; }
  bool fileExists(const std::string& path) const override;
  std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes) override;
  bool replaceFileBytes(const std::string& path, const std::string& bytes) override;
  FileRead readFile(const std::string& path, std::size_t maxBytes) override;
  FileFault replaceFile(const std::string& path, const std::string& bytes) override;
  FileFault appendFile(const std::string& path,
                       const std::function<std::string(const FileEnds&)>& compose) override;
  FileFault renameFile(const std::string& from, const std::string& to) override;
  std::optional<std::string> utf8FromCodePage932(const std::string& bytes) const override;
  std::optional<std::string> codePage932FromUtf8(const std::string& utf8) const override;
  bool anotherCopyRunning() override { return otherCopyRunning; }
  std::optional<std::string> environmentVariable(const std::string& name) const override;
  double randomUnit() override;
  LocalTime localTime() const override { return now; }
  std::optional<HttpResponse> httpGet(const HttpRequest& request) override;
  std::optional<Picture> takeScreenPicture(const std::vector<PixelRect>& areas) override;
  bool stepAside(ui::Form& form) override;
  void comeBack(ui::Form& form) override;
  std::optional<Picture> drawPicture(const PictureView& screen, PixelRect area, ScreenPixel outside,
                                     const std::vector<ui::SketchItem>& items,
                                     PixelPoint itemsOrigin) override;
  EncodedImage encodePng(const PictureTile& image) override;
  bool clipboardSetImage(const PictureTile& image, const std::string& png) override;
  std::string picturesFolder() const override { return picturesFolderPath; }

 private:
  std::map<const ui::Form*, FormRecord> forms_;
  std::map<const ui::Form*, LineDamage> damage_;
  std::map<const ui::Control*, int> changes_;
  std::map<const ui::PictureBox*, std::vector<PictureBoxDraw>> pictureDraws_;
  std::map<const ui::TextShape*, std::vector<TextShapeDraw>> textDraws_;
  struct SketchDraws {
    std::vector<ui::SketchItem> shown;
    std::vector<std::vector<PixelRect>> damage;
  };
  std::map<const ui::Sketch*, SketchDraws> sketchDraws_;
  int totalChanges_ = 0;
  std::uintptr_t nextHandle_ = 0x1000;
  const ui::Form* blockedOwner_ = nullptr;
  int messageBoxesUp_ = 0;
  ui::Form* capture_ = nullptr;
  std::map<const ui::Form*, const ui::Form*> modalOwners_;  // dialog -> owner
};

}  // namespace zk
