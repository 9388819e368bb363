/*
 * Encodes the text's UTF-8 bytes with libqrencode at level M, then paints each dark module as a
 * black square of whole-pixel scale inside a four-module white border.
 */
#include "shell/qrcodeimage.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace ochebox {

QImage QrCodeImage(const QString& text, int size)
{
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return {};
    constexpr int kQuiet = 4; // modules of white around the code, as readers need
    const int modules = code->width + 2 * kQuiet;
    // For a 21-module code, 29 with its border, size 200 gives scale 6 and a 174-pixel image;
    // below 29 pixels it still draws at scale 1.
    const int scale = std::max(1, size / modules);
    QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + kQuiet) * scale, (y + kQuiet) * scale, scale, scale, Qt::black);
    return image;
}

} // namespace ochebox
