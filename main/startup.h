#pragma once

// The program's start-up: the one place that makes the windows and ties them together.

// The program's start: the main window created and shown, and drawn once the window system
// exposes it; then the other windows created in their order and connected, before any input is
// handled. The program runs it once; the window tests run it for each run they start.
void StartProgram();

// Ties the windows together, the one place that does: who waits on which answering window (and
// so whom each answer gives control back to), which window each of the main window's menu
// commands, plotting and the value window shows, the main window's list and function text, and
// where the colour, the help and the end of the run are sent.
void ConnectWindows();
