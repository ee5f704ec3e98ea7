#pragma once

class QKeyEvent;
class QWidget;

// The dialog keys of the classic desktop, for a control that does not use the
// arrow keys itself: Right and Down move the focus to the next arrow stop of
// the same parent in the window's focus chain (a TForm lays that chain out in
// the design's tab order and makes each control of it a stop), Left and Up to
// the previous one, round and round, passing over hidden and disabled ones.
// Controls that Tab skips are stops too, a panel among them.
// Returns whether the event was such a key.
bool moveFocusByArrow(QWidget *from, QKeyEvent *event);

// Makes control one of the controls that the arrow keys move the focus to.
void setArrowStop(QWidget *control);
