#pragma once

#include <QImage>
#include <QString>

namespace ochebox {

// The QR code of text (UTF-8, error correction M) as a black-on-white picture
// of about size x size pixels with its quiet zone; a null image when the text
// is too long for a QR code.
QImage QrCodeImage(const QString& text, int size);

} // namespace ochebox
