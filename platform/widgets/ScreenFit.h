#pragma once

#include <QRect>

// Where a window of outer rectangle outer stands so that all of it is inside
// available (the screen less its panels): moved in as little as it takes, and
// shrunk only along a side that is longer than the screen's.
//   keepInside({185, 140, 758, 529}, {0, 0, 1920, 1080}) -> {185, 140, 758, 529}
//   keepInside({278, 210, 1137, 793}, {0, 0, 1366, 768}) -> {229, 0, 1137, 768}
QRect keepInside(const QRect &outer, const QRect &available);
