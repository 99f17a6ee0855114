#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace zk {

// "計測履歴": the results measured, newest last, and what can be done with
// them. Controls and layout only.
class FrmHistory : public ui::Form {
 public:
  explicit FrmHistory(ui::Desktop& desktop);

  ui::ListView lvwHistory;  // 時刻, 種類, 値, 点
  ui::Button cmdCopy;       // "コピー"
  ui::Button cmdSave;       // "CSVで保存..."
  ui::Button cmdClear;      // "消去"
  ui::Button cmdShow;       // "画面に表示(&V)"
  ui::Button cmdClose;      // "閉じる"
};

}  // namespace zk
