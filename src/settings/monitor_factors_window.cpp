#include "settings/monitor_factors_window.h"

#include <algorithm>
#include <functional>

#include "program/app.h"
#include "settings/calibration.h"
#include "settings/known_length.h"

namespace zk {

namespace {

constexpr const char* kTimes = "×";

std::string NameOf(const Monitor& m, std::size_t index) {
  std::string name = m.name.empty() ? "画面 " + std::to_string(index + 1) : m.name;
  if (m.primary) name += " (メイン)";
  return name;
}

std::string FactorShown(const MonitorFactors& factors, const std::string& key) {
  const std::string* own = key.empty() ? nullptr : factors.find(key);
  return own ? *own : kDefaultFactorShown;
}

// The selected row's monitor: connected (with its description) or only in
// Options.ini.
struct Selected {
  const Monitor* connected = nullptr;
  std::string key;
};

std::optional<Selected> SelectedRow(const App& app) {
  const std::vector<int>& rows = app.frmOptions.lvwMonitors.selectedRows();
  if (rows.empty()) return std::nullopt;
  const MonitorFactorsInWindow& list = app.monitorFactorsInWindow;
  const auto row = static_cast<std::size_t>(rows.front());
  if (row < list.connected.size()) return Selected{&list.connected[row], list.connected[row].key};
  const std::size_t other = row - list.connected.size();
  if (other < list.unconnectedKeys.size()) return Selected{nullptr, list.unconnectedKeys[other]};
  return std::nullopt;
}

// New rows clear the selection: unheard, or the buttons would grey for a
// moment and the focus leave the one just pressed.
void ShowRows(App& app) {
  ui::ListView& list = app.frmOptions.lvwMonitors;
  const std::vector<int> selected = list.selectedRows();
  std::function<void()> follow = std::move(list.onSelectionChange);
  list.onSelectionChange = nullptr;
  list.setRows(MonitorFactorRows(app.monitorFactorsInWindow));
  list.setSelectedRows(selected);
  list.onSelectionChange = std::move(follow);
}

// What the buttons can do for the selected row.
void FollowSelection(App& app) {
  FrmOptions& f = app.frmOptions;
  const std::optional<Selected> row = SelectedRow(app);
  const bool keyed = row && !row->key.empty();
  const std::string* own = keyed ? app.monitorFactorsInWindow.shown.find(row->key) : nullptr;
  f.txtMonitorFactor.setText(own ? *own : "");
  f.txtMonitorFactor.setEnabled(keyed);
  f.cmdSetFactor.setEnabled(keyed);
  f.cmdReportedFactor.setEnabled(keyed && row->connected && row->connected->widthMm > 0);
  f.cmdDefaultFactor.setEnabled(own != nullptr);
}

// Through the calibration box's rules and question; an empty field is
// "1.00", as an empty box is.
void SetFactor(App& app) {
  const std::optional<Selected> row = SelectedRow(app);
  if (!row || row->key.empty()) return;
  ui::TextBox& box = app.frmOptions.txtMonitorFactor;
  if (box.text().empty()) box.setText(kNoCorrectionText);
  const std::string text = box.text();
  if (!CheckCalibrationText(app, text)) return;
  app.monitorFactorsInWindow.shown.set(row->key, text);
  ShowRows(app);
  FollowSelection(app);
}

// Offered in the field: only 設定 takes it.
void OfferReportedFactor(App& app) {
  const std::optional<Selected> row = SelectedRow(app);
  if (!row || !row->connected) return;
  if (const std::optional<std::string> text = ReportedSizeFactorText(app, *row->connected))
    app.frmOptions.txtMonitorFactor.setText(*text);
}

void UseDefaultFactor(App& app) {
  const std::optional<Selected> row = SelectedRow(app);
  if (!row || row->key.empty()) return;
  app.monitorFactorsInWindow.shown.set(row->key, std::nullopt);
  ShowRows(app);
  FollowSelection(app);
}

}  // namespace

std::vector<ui::ListRow> MonitorFactorRows(const MonitorFactorsInWindow& list) {
  std::vector<ui::ListRow> rows;
  for (std::size_t i = 0; i < list.connected.size(); ++i) {
    const Monitor& m = list.connected[i];
    const std::string size = m.widthMm > 0 && m.heightMm > 0
                                 ? std::to_string(m.widthMm) + kTimes + std::to_string(m.heightMm) + " mm"
                                 : "";
    rows.push_back({NameOf(m, i),
                    std::to_string(m.bounds.right - m.bounds.left) + kTimes +
                        std::to_string(m.bounds.bottom - m.bounds.top),
                    std::to_string(m.dpi), size, FactorShown(list.shown, m.key)});
  }
  for (const std::string& key : list.unconnectedKeys)
    rows.push_back({key, "未接続", "", "", FactorShown(list.shown, key)});
  return rows;
}

std::optional<std::string> ReportedSizeFactorText(App& app, const Monitor& monitor) {
  if (monitor.widthMm <= 0) return std::nullopt;
  const double widthTwips = (monitor.bounds.right - monitor.bounds.left) * TwipsPerPixelOf(monitor);
  const float uncorrected = app.requests.uncorrectedMillimetres(static_cast<float>(widthTwips));
  if (!(uncorrected > 0)) return std::nullopt;
  const std::string text = CalibrationFactorText(monitor.widthMm / static_cast<double>(uncorrected));
  if (text.empty()) return std::nullopt;
  return text;
}

void ShowMonitorFactors(App& app) {
  MonitorFactorsInWindow& list = app.monitorFactorsInWindow;
  list.connected = DescribedMonitors(app);
  list.unconnectedKeys.clear();
  for (const auto& factor : app.options.monitorFactors.byKey) {
    const std::string& key = factor.first;
    const bool connected = std::any_of(list.connected.begin(), list.connected.end(),
                                       [&](const Monitor& m) { return SameMonitorKey(m.key, key); });
    if (!connected) list.unconnectedKeys.push_back(key);
  }
  list.atOpen = app.options.monitorFactors;
  list.shown = list.atOpen;
  FrmOptions& f = app.frmOptions;
  f.lvwMonitors.setRows(MonitorFactorRows(list));
  f.lvwMonitors.setSelectedRows({0});
  FollowSelection(app);
}

void TakeMonitorFactors(const App& app, Options& taken) {
  // Only what was edited here: a known length may have set a factor while
  // the window stood open.
  const MonitorFactorsInWindow& list = app.monitorFactorsInWindow;
  for (const auto& [key, text] : list.shown.byKey) {
    const std::string* was = list.atOpen.find(key);
    if (!was || *was != text) taken.monitorFactors.set(key, text);
  }
  for (const auto& [key, text] : list.atOpen.byKey)
    if (!list.shown.find(key)) taken.monitorFactors.set(key, std::nullopt);
}

void WireMonitorFactors(App& app) {
  FrmOptions& f = app.frmOptions;
  f.lvwMonitors.onSelectionChange = [&app] { FollowSelection(app); };
  f.txtMonitorFactor.onChange = [&f] { FilterCalibrationText(f.txtMonitorFactor); };
  f.cmdSetFactor.onClick = [&app] { SetFactor(app); };
  f.cmdReportedFactor.onClick = [&app] { OfferReportedFactor(app); };
  f.cmdDefaultFactor.onClick = [&app] { UseDefaultFactor(app); };
}

}  // namespace zk
