// What the parts of the win32 binding share. Included only by the binding's own sources.
#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "vcl/binding.h"
#include "vcl/form.h"
#include "vcl/list_view.h"
#include "vcl/string_grid.h"
#include "vcl/timer.h"
#include "vcl/tree_view.h"

namespace trellium {
namespace vcl {

class Win32FormPeer;

inline COLORREF ToColorRef(Color c) { return RGB(RedOf(c), GreenOf(c), BlueOf(c)); }

// GDI objects made once and kept for the run: fonts, brushes, the artwork bitmaps.
class Win32Resources {
 public:
  explicit Win32Resources(HINSTANCE instance) : instance_(instance) {}
  ~Win32Resources();
  HFONT FontFor(const Font& font);
  HBRUSH BrushFor(Color color);
  // The artwork bitmap of that picture name; null when the program holds no such picture.
  HBITMAP Artwork(const std::string& name);

 private:
  HINSTANCE instance_;
  std::map<std::string, HFONT> fonts_;
  std::map<Color, HBRUSH> brushes_;
  std::map<std::string, HBITMAP> artwork_;
};

struct Win32BindingState {
  explicit Win32BindingState(HINSTANCE instance) : instance(instance), resources(instance) {}
  HINSTANCE instance;
  Win32Resources resources;
  std::unordered_map<HWND, Win32FormPeer*> peers;  // top-level window -> its form's peer
  HWND timer_window = nullptr;
  std::map<UINT_PTR, Timer*> timers;
  std::map<Timer*, UINT_PTR> timer_ids;
  UINT_PTR next_timer_id = 1;

  Win32FormPeer* PeerOf(HWND window) const;
  // Keys reach the form of the window first (the design's key preview). True when swallowed.
  bool PreviewKey(const MSG& msg);
  // One message through preview and dispatch.
  void Dispatch(MSG& msg);
};

// The colour a control paints behind itself: its own, else the nearest container's.
Color BackgroundOf(const Control& control);
std::string JoinLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitLines(const std::string& text);
std::string WindowText(HWND hwnd);
LPCSTR CursorId(Cursor cursor);

// Runs a handler of the window code; anything it throws is shown in a box instead of crossing
// the system's message dispatch.
void Guarded(const std::function<void()>& handler);

// The text measure behind Binding::MeasureText, and label painting's.
Size MeasureTextIn(HDC dc, HFONT font, const std::string& text);

// Paints one control the container draws itself (picture, label, bevel, gauge) into dc, whose
// origin is the container's client origin.
void PaintWindowless(HDC dc, Win32Resources& resources, Control& control, Color background);

// Owner-drawn parts paint through this.
class Win32Canvas : public Canvas {
 public:
  Win32Canvas(HDC dc, Win32Resources& resources) : dc_(dc), resources_(resources) {}
  void FillRect(const Rect& rect) override;
  void WriteText(int x, int y, const std::string& text) override;
  Size TextExtent(const std::string& text) override;

 private:
  HDC dc_;
  Win32Resources& resources_;
};

class Win32FormPeer : public FormPeer {
 public:
  Win32FormPeer(Win32BindingState& state, Form& form);
  ~Win32FormPeer() override;

  void Changed(Control& control, Change change, int index) override;
  void Show(bool modal) override;
  void Hide() override;
  void Repaint() override;

  Form& form() { return form_; }
  HWND hwnd() const { return hwnd_; }
  // The control of a native child window; null for windows the peer did not make.
  Control* ControlOf(HWND window) const;
  HWND WindowOf(Control* control) const;

  // Window procedure of the form and of its panels and tab sheets.
  LRESULT ContainerProc(Container& container, HWND hwnd, UINT message, WPARAM wparam,
                        LPARAM lparam);

 private:
  void CreateNative(Control& control, HWND parent);
  void CreateChildren(Container& container, HWND parent);
  void ApplyZOrder(Container& container);
  HWND ParentWindowOf(Control& control) const;
  void SyncWindowed(Control& control);
  void SyncListItem(HWND list, const ListView& view, int index, bool insert);
  void SyncListColumns(HWND list, const ListView& view);
  void SyncListImages(HWND list, Control& control, ImageList* images, int which);
  void SyncTreeNode(HWND tree, TreeNode* node);
  void RebuildTree(HWND tree, TreeView& view);
  void SyncGridRow(HWND grid, const StringGrid& view, int row, bool insert);
  void SyncGridColumns(HWND grid, const StringGrid& view);
  void InvalidateWindowless(Control& control);
  void OnCommand(HWND child, int code);
  LRESULT OnNotify(NMHDR* header);
  void OnMouse(Container& container, HWND hwnd, UINT message, Point point);
  void ShowPopupMenu(Control& control, POINT screen);
  bool IsTopLevelOfOurs(HWND window) const;
  Control* WindowlessAt(Container& container, Point point) const;

  Win32BindingState& state_;
  Form& form_;
  HWND hwnd_ = nullptr;
  HWND tooltip_ = nullptr;
  std::unordered_map<Control*, HWND> windows_;
  std::unordered_map<HWND, Control*> controls_;
  std::unordered_map<HWND, Container*> containers_;
  std::unordered_map<Control*, HIMAGELIST> image_lists_;
  std::unordered_map<Control*, uint64_t> image_revisions_;
  std::unordered_map<const void*, HTREEITEM> tree_items_;
  bool syncing_ = false;
  bool showing_ = false;
  Control* hover_ = nullptr;
  Control* pressed_ = nullptr;
  std::string tip_text_;
};

// Registers the window classes of the binding once.
void RegisterWindowClasses(HINSTANCE instance);
extern const char kContainerClass[];

}  // namespace vcl
}  // namespace trellium
