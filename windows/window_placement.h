#pragma once

class QWidget;

// Placing top-level windows where the settings file or the window tables put them.

// A window placed before its native window was made keeps that point as its outer top-left
// corner: the window system is told the place is the frame's, as the settings file stores it, not
// the client area's, which would move the window by its frame at every start.
void KeepFramePosition(QWidget* window);

// Moves a top-level window onto the nearest screen's available area when it lies wholly outside
// all of them.
void KeepOnScreen(QWidget* window);
