#pragma once

// Creates the program's ten windows once each, in the order the start-up needs (the main window
// first: its creation reads the settings and sets the scale that the zoom and value windows
// read), makes the main window's native window right after it and gives the application its
// icon. Nothing is shown.
void CreateWindows();
