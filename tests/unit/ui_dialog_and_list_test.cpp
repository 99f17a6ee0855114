#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/form.h"

namespace zk {
namespace {

class DialogForm : public ui::Form {
 public:
  DialogForm(ui::Desktop& d, std::string name, bool withCancel, bool withDefault = true)
      : ui::Form(d, std::move(name)),
        frame(*this, "Frame1"),
        text(*this, "Text1"),
        ok(*this, "cmdOK", -1, &frame),
        cancel(*this, "cmdCancel") {
    borderStyle = ui::BorderStyle::FixedSingle;
    ok.setCaption("OK");
    ok.setDefault(withDefault);
    cancel.setCaption("キャンセル");
    cancel.setCancel(withCancel);
    ok.onClick = [this] {
      ++oks;
      unload();
    };
    cancel.onClick = [this] {
      ++cancels;
      unload();
    };
    finishDesign();
  }
  ui::Frame frame;
  ui::TextBox text;
  ui::Button ok;
  ui::Button cancel;
  int oks = 0;
  int cancels = 0;
};

class ListForm : public ui::Form {
 public:
  explicit ListForm(ui::Desktop& d) : ui::Form(d, "frmList"), list(*this, "lvwHistory") {
    list.setColumns({{"時刻", 1800}, {"種類", 900}});
    finishDesign();
  }
  ui::ListView list;
};

struct Dialogs : ::testing::Test {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  DialogForm dialog{desktop, "frmDialog", true};
  DialogForm noCancel{desktop, "frmNoCancel", false};
  DialogForm plain{desktop, "frmPlain", false, false};
  ListForm owner{desktop};
};

TEST_F(Dialogs, EnterAndEscClickTheDefaultAndTheCancelButtonOnlyWhileTheyCanBeUsed) {
  dialog.load();
  EXPECT_TRUE(ui::PressDialogKey(dialog, ui::DialogKey::Enter));
  EXPECT_EQ(dialog.oks, 1);
  dialog.load();
  dialog.frame.setVisible(false);
  EXPECT_FALSE(ui::PressDialogKey(dialog, ui::DialogKey::Enter)) << "hidden with its frame";
  dialog.frame.setVisible(true);
  dialog.ok.setEnabled(false);
  EXPECT_FALSE(ui::PressDialogKey(dialog, ui::DialogKey::Enter));
  EXPECT_EQ(dialog.oks, 1);
  EXPECT_TRUE(ui::PressDialogKey(dialog, ui::DialogKey::Escape));
  EXPECT_EQ(dialog.cancels, 1);
  EXPECT_FALSE(ui::PressDialogKey(dialog, ui::DialogKey::Escape)) << "an unloaded form takes no key";
  noCancel.load();
  EXPECT_FALSE(ui::PressDialogKey(noCancel, ui::DialogKey::Escape));
  EXPECT_EQ(noCancel.cancels, 0);
}

TEST_F(Dialogs, EnterOnAButtonWithTheFocusClicksThatButton) {
  dialog.load();
  EXPECT_TRUE(ui::PressDialogKey(dialog, ui::DialogKey::Enter, &dialog.cancel));
  EXPECT_EQ(dialog.cancels, 1);
  EXPECT_EQ(dialog.oks, 0);
  dialog.load();
  EXPECT_TRUE(ui::PressDialogKey(dialog, ui::DialogKey::Enter, &dialog.text)) << "a text box: the default";
  EXPECT_EQ(dialog.oks, 1);
  dialog.load();
  EXPECT_TRUE(ui::PressDialogKey(dialog, ui::DialogKey::Escape, &dialog.ok)) << "Esc is always the cancel";
  EXPECT_EQ(dialog.cancels, 2);
  // A form that is no dialog keeps Enter to itself, on a button too.
  plain.load();
  EXPECT_FALSE(ui::PressDialogKey(plain, ui::DialogKey::Enter, &plain.ok));
  EXPECT_EQ(plain.oks, 0);
}

TEST_F(Dialogs, AModalDialogRunsShownWithItsOwnerBlockedAndReturnsOnceItIsClosed) {
  owner.load();
  std::vector<std::string> seen;
  backend.modalScripts.push_back([&](ui::Form& d) {
    seen.push_back(d.visible() ? "shown" : "hidden");
    seen.push_back(backend.blockedOwner() == &owner ? "owner blocked" : "owner free");
    dialog.text.setText("250");
    ui::PressDialogKey(d, ui::DialogKey::Enter);
  });
  ui::ShowModal(dialog, &owner);
  EXPECT_EQ(seen, (std::vector<std::string>{"shown", "owner blocked"}));
  EXPECT_FALSE(dialog.loaded());
  EXPECT_EQ(dialog.oks, 1);
  EXPECT_EQ(backend.blockedOwner(), nullptr);
  ASSERT_EQ(backend.modals.size(), 1u);
  EXPECT_EQ(backend.modals[0].dialog, "frmDialog");
  EXPECT_EQ(backend.modals[0].owner, "frmList");
}

TEST_F(Dialogs, ADialogLeftOpenIsClosedAsEscClosesItOrElseByItsCloseBox) {
  ui::ShowModal(dialog, nullptr);
  EXPECT_EQ(dialog.cancels, 1);
  EXPECT_FALSE(dialog.loaded());

  ui::ShowModal(noCancel, nullptr);
  EXPECT_FALSE(noCancel.loaded());
  EXPECT_EQ(noCancel.cancels, 0);
}

TEST_F(Dialogs, ADialogAlreadyShownOrThatCannotBeMadeRunsNoSecondTime) {
  dialog.show();
  int scripts = 0;
  backend.modalScripts.push_back([&](ui::Form&) { ++scripts; });
  ui::ShowModal(dialog, nullptr);
  EXPECT_EQ(scripts, 0);
  EXPECT_TRUE(dialog.visible());
  dialog.unload();

  backend.failCreating.push_back("frmDialog");
  ui::ShowModal(dialog, nullptr);
  EXPECT_EQ(scripts, 0);
  EXPECT_TRUE(backend.modals.empty());
}

TEST_F(Dialogs, AnOwnerThatIsNotLoadedIsNoOwner) {
  ui::ShowModal(dialog, &owner);
  ASSERT_EQ(backend.modals.size(), 1u);
  EXPECT_EQ(backend.modals[0].owner, "");
}

struct Lists : ::testing::Test {
  HeadlessBackend backend;
  ui::Desktop desktop{backend, backend};
  ListForm form{desktop};
  ui::ListView& list = form.list;
  int selectionChanges = 0;
  void SetUp() override {
    form.load();
    list.onSelectionChange = [this] { ++selectionChanges; };
    list.setRows({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
  }
};

TEST_F(Lists, ASelectionByCodeIsSortedWithinTheRowsAndRaisesOneChangeOnlyWhenItDiffers) {
  const int mirrored = backend.changesOf(list);
  list.setSelectedRows({3, 1, 3, 9, -1});
  EXPECT_EQ(list.selectedRows(), (std::vector<int>{1, 3}));
  EXPECT_EQ(selectionChanges, 1);
  EXPECT_EQ(backend.changesOf(list), mirrored + 1);
  list.setSelectedRows({1, 3});
  EXPECT_EQ(selectionChanges, 1);
  EXPECT_EQ(backend.changesOf(list), mirrored + 1) << "the same selection reaches no backend";
}

TEST_F(Lists, TheUsersSelectionRaisesTheChangeButIsNotMirroredBack) {
  const int mirrored = backend.changesOf(list);
  list.nativeSelectionChanged({2});
  EXPECT_EQ(list.selectedRows(), (std::vector<int>{2}));
  EXPECT_EQ(selectionChanges, 1);
  list.nativeSelectionChanged({2});
  EXPECT_EQ(selectionChanges, 1);
  EXPECT_EQ(backend.changesOf(list), mirrored);
}

TEST_F(Lists, NewRowsComeAsOneChangeAndClearTheSelection) {
  list.setSelectedRows({0});
  selectionChanges = 0;
  const int mirrored = backend.changesOf(list);
  std::vector<ui::ListRow> many(1000, ui::ListRow{"x", "y"});
  list.setRows(many);
  EXPECT_EQ(list.rowCount(), 1000);
  EXPECT_EQ(backend.changesOf(list), mirrored + 1);
  EXPECT_TRUE(list.selectedRows().empty());
  EXPECT_EQ(selectionChanges, 1);
  list.addRow({"z"});
  EXPECT_EQ(list.rowCount(), 1001);
  EXPECT_EQ(backend.changesOf(list), mirrored + 2);
  list.clear();
  EXPECT_EQ(list.rowCount(), 0);
  list.clear();
  EXPECT_EQ(backend.changesOf(list), mirrored + 3) << "clearing an empty list changes nothing";
}

TEST_F(Lists, CtrlASelectsEveryRowThenTheKeyReachesTheHandler) {
  std::vector<int> keys;
  list.onKeyDown = [&](int key, int) { keys.push_back(key); };
  list.keyDown('A', 2 | 1);  // Ctrl+Shift+A: no select-all
  EXPECT_TRUE(list.selectedRows().empty());
  list.keyDown('A', 4 | 2);  // Ctrl+Alt+A either
  EXPECT_TRUE(list.selectedRows().empty());
  list.keyDown('A', 2);
  EXPECT_EQ(list.selectedRows(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(selectionChanges, 1);
  EXPECT_EQ(keys, (std::vector<int>{'A', 'A', 'A'}));
}

TEST_F(Lists, EveryLoadStartsFromTheDesignedColumnsWithoutRows) {
  list.setColumns({{"値", 600}});
  form.unload();
  form.load();
  EXPECT_EQ(list.columns(), (std::vector<ui::ListColumn>{{"時刻", 1800}, {"種類", 900}}));
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_TRUE(list.selectedRows().empty());
}

}  // namespace
}  // namespace zk
