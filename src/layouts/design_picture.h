#pragma once

// Pictures of a layout: which files the designer may take. A JPEG in CMYK (four colour components)
// is refused: the screen, the PDF output and the printers take RGB and grey pictures only.

#include <QByteArray>
#include <QString>

namespace kvist {

// True when the bytes are a JPEG whose frame has four colour components (CMYK or YCCK).
bool ErCmykJpeg(const QByteArray& data);

// Empty when the picture file may be used in a layout; else the Danish message to show (caption
// "Fejl"), naming the file. Only the file's start is read. A file that does not exist or cannot be
// read gives the empty text: the designer shows its placeholder picture for it.
QString GrafikfilFejl(const QString& fil);

} // namespace kvist
