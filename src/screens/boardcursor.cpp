#include "screens/boardcursor.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace ochebox {

namespace {

quint16 Word(const QByteArray& b, int at)
{
    return static_cast<quint16>(static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8));
}

} // namespace

bool BoardCursor::ReadHotSpot(const QByteArray& bytes, QPoint& hotSpot)
{
    // Header: reserved 0, type 2 (cursor), count; then 16-byte entries whose
    // "planes" and "bit count" words hold the hot spot.
    if (bytes.size() < 22 || Word(bytes, 0) != 0 || Word(bytes, 2) != 2 || Word(bytes, 4) < 1)
        return false;
    hotSpot = QPoint(Word(bytes, 10), Word(bytes, 12));
    return true;
}

bool BoardCursor::Load(const QString& path, QCursor& cursor)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QPoint hotSpot;
    if (!ReadHotSpot(bytes, hotSpot))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "cur");
    QImage image = reader.read();
    if (image.isNull()) {
        // The image plug-in may only know icons; an icon differs only in its type word.
        QByteArray asIcon = bytes;
        asIcon[2] = 1;
        QBuffer iconBuffer;
        iconBuffer.setData(asIcon);
        iconBuffer.open(QIODevice::ReadOnly);
        QImageReader iconReader(&iconBuffer, "ico");
        image = iconReader.read();
    }
    if (image.isNull())
        return false;
    cursor = QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
    return true;
}

} // namespace ochebox
