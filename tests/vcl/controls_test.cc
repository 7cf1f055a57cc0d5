// The controls other windows lean on: lists, trees, grids, combos, radio groups, pages, menus,
// timers, closing rules and nested modal loops, on the scripted binding.
#include <gtest/gtest.h>

#include "vcl/scripted/scripted_binding.h"
#include "vcl/vcl.h"

namespace trellium {
namespace vcl {
namespace {

// Panel1 and Panel2 get the same bounds, so which one answers a point depends only on their
// stacking order. The list and the label are placed inside their own panel.
class TPanels : public Form {
 public:
  TPanels() : Form("TPanels") {
    SetClientSize(540, 510);
    Panel1.SetBounds(16, 142, 510, 340);
    Panel2.SetBounds(16, 142, 510, 340);
    Panel1List.SetBounds(6, 1, 496, 230);
    // Tick boxes on the rows let user::TickItem and SetChecked work in the list test below.
    Panel1List.SetCheckBoxes(true);
    Panel1List.AddColumn("User", 100);
    Panel1List.AddColumn("File", 130);
    Panel2Label.SetBounds(10, 250, 100, 14);
    CheckAllItem.caption = "Check On";
    UncheckAllItem.caption = "Check Off";
    // Attaching the popup is what makes list.popup_menu() return &Popup.
    Panel1List.SetPopupMenu(&Popup);
  }
  Panel Panel1{this, "Panel1"};
  ListView Panel1List{&Panel1, "Panel1List"};
  Panel Panel2{this, "Panel2"};
  Label Panel2Label{&Panel2, "Panel2Label"};
  Edit Name{this, "Name"};
  RadioButton Check1{this, "Check1"};
  RadioButton Check2{this, "Check2"};
  CheckBox Box{this, "Box"};
  ComboBox DriveBox{this, "DriveBox"};
  // The popup has no parent control, and its two MenuItem members register under it, so items()
  // holds exactly two.
  PopupMenu Popup{"Popup"};
  MenuItem CheckAllItem{&Popup, "CheckAllItem"};
  MenuItem UncheckAllItem{&Popup, "UncheckAllItem"};
};

TEST(ControlsTest, PanelsStackAndTheFrontOneTakesTheMouse) {
  ScriptedBinding binding;
  TPanels form;
  form.ShowNonModal();
  int moves = 0;
  form.Panel2Label.OnMouseMove = [&](int, int) { ++moves; };
  // Panel2 lies on top: its label is found through it.
  EXPECT_EQ(&form.Panel2Label, user::MoveMouseTo(form, Point{16 + 20, 142 + 255}));
  EXPECT_EQ(1, moves);
  form.Panel1.BringToFront();
  // Once Panel1 is in front, the same point hits Panel1 itself: its list covers only 1..231 down,
  // and 255 lies below it.
  EXPECT_EQ(&form.Panel1, user::MoveMouseTo(form, Point{16 + 20, 142 + 255}));
  // The front child has the highest ZIndex, one less than the number of children.
  EXPECT_EQ(form.children().size() - 1, static_cast<size_t>(form.Panel1.ZIndex()));
  // The list's x in the form is the panel's 16 plus its own 6, which is 22. Only x is compared.
  EXPECT_EQ(Point({22, 143}).x, form.Panel1List.PositionInForm().x);
  // A hidden panel hides what it holds.
  form.Panel1.Hide();
  EXPECT_FALSE(form.Panel1List.Showing());
  // Selecting on a list inside a hidden panel fails; -1 is passed only to show the call is
  // refused.
  EXPECT_FALSE(user::SelectItem(form.Panel1List, -1));
}

TEST(ControlsTest, ListTicksSelectionAndPopupMenu) {
  ScriptedBinding binding;
  TPanels form;
  // Panel1 is brought to the front so its list can be reached by the user:: calls.
  form.Panel1.BringToFront();
  form.ShowNonModal();
  ListView& list = form.Panel1List;
  list.AddItem(ListItem{"User", {"a.exe"}, false, 0, 7});
  list.AddItem("All users");
  // This sets row 1's first sub-item, which is read back below as "b.exe".
  list.SetSubItem(1, 0, "b.exe");
  std::vector<int> ticked;
  int changes = 0;
  list.OnItemChecked = [&](int i) { ticked.push_back(i); };
  list.OnChange = [&] { ++changes; };
  EXPECT_TRUE(user::TickItem(list, 1, true));
  EXPECT_TRUE(list.Checked(1));
  // Ticking an already ticked row still reports success but fires no OnItemChecked.
  EXPECT_TRUE(user::TickItem(list, 1, true));  // already ticked: no event
  EXPECT_EQ(std::vector<int>{1}, ticked);
  list.SetChecked(0, true);  // by the program: no event
  EXPECT_EQ(std::vector<int>{1}, ticked);
  EXPECT_TRUE(user::SelectItem(list, 1));
  // Selecting the row that is already selected raises no second OnChange, so changes stays 1.
  EXPECT_TRUE(user::SelectItem(list, 1));
  EXPECT_EQ(1, changes);
  EXPECT_EQ(1, list.item_index());
  EXPECT_EQ("b.exe", list.Item(1).sub_items[0]);
  list.DeleteItem(0);
  // Deleting row 0 shifts the selected row 1 up to index 0.
  EXPECT_EQ(0, list.item_index()) << "the selection follows its row";
  list.Clear();
  EXPECT_EQ(-1, list.item_index());

  bool all = false;
  form.CheckAllItem.OnClick = [&] { all = true; };
  EXPECT_EQ(&form.Popup, list.popup_menu());
  form.UncheckAllItem.enabled = false;
  // A disabled menu item cannot be chosen, and its handler is not run.
  EXPECT_FALSE(user::ChooseMenuItem(form.UncheckAllItem));
  EXPECT_TRUE(user::ChooseMenuItem(form.CheckAllItem));
  EXPECT_TRUE(all);
  ASSERT_EQ(2u, form.Popup.items().size());
}

TEST(ControlsTest, RadioButtonsInOneContainerExcludeEachOther) {
  ScriptedBinding binding;
  TPanels form;
  form.ShowNonModal();
  form.Check1.SetChecked(true);
  // Check1 and Check2 share the form as container, so clicking Check2 unchecks Check1.
  EXPECT_TRUE(user::Click(form.Check2));
  EXPECT_FALSE(form.Check1.checked());
  EXPECT_TRUE(form.Check2.checked());
  // Box is a check box and belongs to no group: each click flips it.
  EXPECT_TRUE(user::Click(form.Box));
  EXPECT_TRUE(form.Box.checked());
  EXPECT_TRUE(user::Click(form.Box));
  EXPECT_FALSE(form.Box.checked());
}

TEST(ControlsTest, DropDownListKeepsToItsItems) {
  ScriptedBinding binding;
  TPanels form;
  form.ShowNonModal();
  ComboBox& box = form.DriveBox;
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  EXPECT_EQ("", box.text());
  box.AddItem("C:\\");
  box.AddItem("D:\\");
  box.SetItemIndex(0);
  EXPECT_EQ(0, changes) << "the program's choice runs no handler";
  box.SetText("E:\\");
  EXPECT_EQ("C:\\", box.text()) << "a drop-down list takes no typed text";
  EXPECT_TRUE(user::ChooseItem(box, 1));
  EXPECT_EQ("D:\\", box.text());
  EXPECT_EQ(1, changes);
  // With two items, index 2 is out of range: the choice fails and OnChange is not raised.
  EXPECT_FALSE(user::ChooseItem(box, 2));
  box.ClearItems();
  // Clearing the items also drops the selection back to -1.
  EXPECT_EQ(-1, box.item_index());
}

TEST(ControlsTest, EditRunsOnChangeAndRefusesTypingWhenReadOnly) {
  ScriptedBinding binding;
  TPanels form;
  form.ShowNonModal();
  int changes = 0;
  form.Name.OnChange = [&] { ++changes; };
  EXPECT_TRUE(user::TypeText(form.Name, "notepad"));
  EXPECT_TRUE(form.Name.Focused());
  // After the typing and the program's SetText with the same text, OnChange has run once in all.
  form.Name.SetText("notepad");
  EXPECT_EQ(1, changes);
  form.Name.SetReadOnly(true);
  // A read-only edit refuses typing and keeps its text.
  EXPECT_FALSE(user::TypeText(form.Name, "calc"));
  EXPECT_EQ("notepad", form.Name.text());
}

TEST(ControlsTest, TreeNodesPathsAndSelection) {
  ScriptedBinding binding;
  Form form("TTree");
  TreeView tree{&form, "DList"};
  form.ShowNonModal();
  // A null parent makes C: a root node.
  TreeNode* c = tree.AddChild(nullptr, "C:", 0);
  TreeNode* docs = tree.AddChild(c, "Docs", 1);
  TreeNode* old = tree.AddChild(docs, "Old", 1);
  EXPECT_EQ(3, tree.NodeCount());
  // The node added last is reported as changed_node.
  EXPECT_EQ(old, tree.changed_node());
  // Path joins the captions from the root down with the given separator. Level counts from 0 at
  // the root, so Old is at 2.
  EXPECT_EQ("C:\\Docs\\Old", old->Path("\\"));
  EXPECT_EQ(2, old->Level());
  // With false only c itself expands; with true the nodes below it expand too.
  tree.Expand(c, false);
  EXPECT_TRUE(c->expanded());
  EXPECT_FALSE(docs->expanded());
  tree.Expand(c, true);
  EXPECT_TRUE(docs->expanded());
  int changes = 0;
  tree.OnChange = [&] { ++changes; };
  EXPECT_TRUE(user::SelectNode(tree, docs));
  EXPECT_EQ(docs, tree.selected());
  EXPECT_EQ(1, changes);
  // AllNodes lists parents before their children, here the single chain c, docs, old.
  EXPECT_EQ((std::vector<TreeNode*>{c, docs, old}), tree.AllNodes());
  tree.Clear();
  EXPECT_EQ(nullptr, tree.selected());
  EXPECT_EQ(0, tree.NodeCount());
}

TEST(ControlsTest, GridCellsRowsAndSelection) {
  ScriptedBinding binding;
  Form form("TGrid");
  StringGrid grid{&form, "InfoList"};
  form.ShowNonModal();
  // With no fixed rows or columns, cell (0, 2) means column 0, row 2, as OnSelectCell's (col, row)
  // shows.
  grid.SetFixed(0, 0);
  grid.SetColCount(2);
  grid.SetRowCount(3);
  grid.SetColWidth(0, 120);
  grid.SetCell(0, 2, "notepad.exe");
  grid.SetCell(1, 2, "Normal");
  // Column 5 and row 5 lie outside the 2-by-3 grid, so the write is dropped and the read gives "".
  grid.SetCell(5, 5, "outside");  // ignored
  EXPECT_EQ("notepad.exe", grid.Cell(0, 2));
  EXPECT_EQ("", grid.Cell(5, 5));
  EXPECT_EQ(120, grid.ColWidth(0));
  std::vector<std::pair<int, int>> selected;
  grid.OnSelectCell = [&](int col, int row) { selected.push_back({col, row}); };
  EXPECT_TRUE(user::SelectCell(grid, 0, 2));
  EXPECT_EQ(2, grid.row());
  // Shrinking to one row pulls the selected row from 2 back to 0.
  grid.SetRowCount(1);
  EXPECT_EQ(0, grid.row()) << "the selection stays inside the grid";
  EXPECT_EQ("", grid.Cell(0, 0));
  // Only the user's selection raised OnSelectCell; the clamp from SetRowCount raised none.
  ASSERT_EQ(1u, selected.size());
}

TEST(ControlsTest, PagesShowOneAtATimeAndOwnerDrawnTabsPaintThroughTheForm) {
  ScriptedBinding binding;
  Form form("TPages");
  PageControl pages{&form, "PageControl1"};
  TabSheet page1{&pages, "Page1"};
  TabSheet page2{&pages, "Page2"};
  Label inside{&page2, "Page2Label1"};
  pages.SetBounds(10, 40, 520, 240);
  pages.SetTabSize(74, 20);
  pages.SetOwnerDraw(true);
  page1.SetCaption("General");
  page2.SetCaption("Memory");
  form.ShowNonModal();
  // The first page is active when the form is shown, so the label on page 2 is not showing.
  EXPECT_EQ(0, pages.active_page_index());
  EXPECT_FALSE(inside.Showing());
  int changes = 0;
  pages.OnChange = [&] { ++changes; };
  EXPECT_TRUE(user::SelectPage(pages, 1));
  EXPECT_TRUE(inside.Showing());
  // Selecting page 2 hides page 1 and raises OnChange once.
  EXPECT_FALSE(page1.visible());
  EXPECT_EQ(1, changes);
  EXPECT_EQ(74, pages.TabRect(1).width);
  // The handler centres the caption in the tab. In a tab 74 wide, the text starts at left + 37 -
  // width/2.
  pages.OnDrawTab = [&](Canvas& canvas, int index, const Rect& rect, bool) {
    canvas.brush_color = 0xEEF5F7;
    canvas.FillRect(rect);
    const std::string& text = pages.pages()[index]->caption();
    canvas.WriteText(rect.left + rect.width / 2 - canvas.TextWidth(text) / 2,
                     rect.top + rect.height / 2 - canvas.TextHeight(text) / 2, text);
  };
  RecordingCanvas canvas;
  // The handler is called directly on a RecordingCanvas, which keeps the texts and fills it was
  // given, so they can be checked.
  pages.OnDrawTab(canvas, 1, pages.TabRect(1), true);
  ASSERT_EQ(1u, canvas.texts.size());
  EXPECT_EQ("Memory", canvas.texts[0].text);
  EXPECT_EQ(0xEEF5F7u, canvas.fills[0].color);
}

TEST(ControlsTest, TimersRunOnlyWhileEnabled) {
  ScriptedBinding binding;
  Timer timer("Timer1");
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  timer.SetInterval(2000);
  // Ticking a timer that is not enabled does nothing.
  binding.Tick(timer);
  EXPECT_EQ(0, ticks);
  timer.SetEnabled(true);
  // Enabling the timer registers it with the binding; disabling it removes it, so the last tick is
  // ignored.
  EXPECT_EQ(1u, binding.running_timers().count(&timer));
  binding.Tick(timer);
  timer.SetEnabled(false);
  binding.Tick(timer);
  EXPECT_EQ(1, ticks);
  EXPECT_TRUE(binding.running_timers().empty());
}

// A busy window refuses to close; the binding still ends a modal loop nobody ends.
TEST(ControlsTest, CloseQueryRefusalAndNestedModalLoops) {
  ScriptedBinding binding;
  Form tool("TTool");
  Form box("TBox");
  bool busy = true;
  int closed = 0;
  // While busy, OnCloseQuery returns false and Close is refused.
  tool.OnCloseQuery = [&] { return !busy; };
  tool.OnClose = [&] { ++closed; };
  // The script runs when TTool is shown. TBox has no script, so the binding ends its modal loop by
  // itself.
  binding.WhenShown("TTool", [&](Form& f) {
    f.Close();
    EXPECT_EQ(modal::kNone, f.modal_result()) << "refused while busy";
    box.ShowModal();  // a box over the busy tool; nobody answers it
    busy = false;
    // No longer busy, the tool closes. OnClose runs only for this close, and ShowModal returns
    // kCancel.
    f.Close();
  });
  EXPECT_EQ(modal::kCancel, tool.ShowModal());
  EXPECT_EQ(1, closed);
  // Showings are recorded in the order the forms were shown; the second one, TBox, is marked as
  // closed by the binding.
  EXPECT_EQ((std::vector<std::string>{"TTool", "TBox"}), binding.ShownClasses());
  EXPECT_TRUE(binding.showings()[1].closed_by_binding);
  EXPECT_FALSE(binding.showings()[0].closed_by_binding);
}

TEST(ControlsTest, PumpsCountFromWhenTheActionWasScheduled) {
  ScriptedBinding binding;
  std::vector<int> at;
  ProcessMessages();
  ProcessMessages();
  // Counts start at the pump on which the action is scheduled. Two pumps have run, so offset 1
  // fires at pump 3 and offset 3 at pump 5. The action scheduled inside that one then fires at 5 +
  // 1 = 6.
  binding.AtPump(1, [&] { at.push_back(binding.pumps()); });
  binding.AtPump(3, [&] {
    at.push_back(binding.pumps());
    binding.AtPump(1, [&] { at.push_back(binding.pumps()); });
  });
  for (int i = 0; i < 5; ++i) ProcessMessages();
  EXPECT_EQ((std::vector<int>{3, 5, 6}), at);
}

TEST(ControlsTest, WrappedAutoSizedLabelGrowsDown) {
  ScriptedBinding binding;
  Form form("TWrap");
  Label label{&form, "ActionHint"};
  // The width stays 110 with word wrap on; auto-size grows only the height, 3 lines of 14 making
  // 42.
  label.SetBounds(0, 0, 110, 14);
  label.SetWordWrap(true);
  label.SetAutoSize(true);
  label.SetCaption("Computer performance directly depends on programs");
  // Arial 8: 5 pixels a character, 22 to a line: "Computer performance" / "directly depends on" /
  // "programs", 14 pixels a line.
  EXPECT_EQ(110, label.width());
  EXPECT_EQ(42, label.height());
  // FixedWrapLines gives the same three-line split the label used for its height.
  EXPECT_EQ((std::vector<std::string>{"Computer performance", "directly depends on", "programs"}),
            FixedWrapLines(label.font(), label.caption(), 110));
}

}  // namespace
}  // namespace vcl
}  // namespace trellium
