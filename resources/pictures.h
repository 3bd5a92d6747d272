#pragma once

#include <QImage>

// The program's pictures, drawn by code so that no image files need to travel with it.
// Each call draws the picture anew; callers keep the result if they need it often.
namespace pictures {

// The error sign of the message windows: a red disc with a white diagonal cross and a dark drop
// shadow, 41 x 41, on a transparent background.
QImage ErrorSign();

// The bullet of the usage help: a black check mark, 9 x 11, on a transparent background.
QImage CheckMark();

// A blue question mark in a white speech bubble, 36 x 37, on a transparent background.
QImage QuestionMark();

// The program's icon: a chip with pins and a small graph on it, 32 x 32, in the sixteen standard
// colours plus a transparent mask, as an indexed image.
QImage AppIcon();

// The syntax help table: black rules and text on a transparent background, 309 x 421, so that
// the window behind it shows its own colour.
QImage SyntaxTable();

}  // namespace pictures
