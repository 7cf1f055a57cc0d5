// Drives the real windows from outside, through the system's own input queue, as a user would:
// for the smoke test that looks at every window under Wine. Free of <windows.h>.
#pragma once

#include <string>

#include "vcl/form.h"
#include "vcl/tree_view.h"

namespace trellium {
namespace vcl {
namespace robot {

// Moves the mouse pointer to a screen point.
void MoveMouseTo(Point screen);
// Moves there and presses and releases the left button.
void ClickAt(Point screen);
// Presses and releases a key (virtual key code).
void PressKey(int key);
// The screen point in the middle of a control.
Point CentreOf(const Control& control);
// Screen points inside native controls, from the controls' own geometry: the middle of a list
// row (or grid row, or page tab), of a list row's check box, of a tree node's text.
Point ItemCentre(const Control& control, int index);
Point ItemCheckBox(const Control& list, int index);
Point NodeCentre(const Control& tree, const TreeNode* node);
// Presses the right button (a pop-up menu's click).
void RightClickAt(Point screen);
// The answer of the form's window to a real WM_NCHITTEST at a screen point.
int HitTest(const Form& form, Point screen);
// The form whose window is the active one; null when none of ours.
Form* ActiveForm();
// Waits without handling messages.
void Pause(int milliseconds);

}  // namespace robot
}  // namespace vcl
}  // namespace trellium
