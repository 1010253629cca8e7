// The pictures of the Zavrex-mode start screen, drawn into the program
// folder: the central panel (ctt.bmp, ctt1.bmp), the side logo (Zavrex.bmp)
// and the eight sample plots of a wide screen.
#pragma once

#include <QDir>

// False (after a message on stderr) when a picture cannot be written.
bool writeZavPictures(const QDir& program);
