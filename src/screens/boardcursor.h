#pragma once

#include <QCursor>
#include <QString>

namespace ochebox {

// Reads a Windows cursor file (.cur) into a cursor with its hot spot.
class BoardCursor {
public:
    // Loads path into cursor; false (cursor untouched) when the file is missing,
    // is no cursor file or its picture cannot be read.
    static bool Load(const QString& path, QCursor& cursor);
    // The hot spot stored for the first picture of a cursor file's bytes; false
    // when the bytes are no cursor file.
    static bool ReadHotSpot(const QByteArray& bytes, QPoint& hotSpot);
};

} // namespace ochebox
