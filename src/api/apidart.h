#pragma once

#include "api/gameapi.h"

#include <QByteArray>

#include <string>

namespace ochebox {

// The field code of a field as a request names it: the codes of the board
// ("T20", "D16", "LS5", "SS5", "SS25", "D25", "0") and the players' words
// ("20" and "S20" the outer single, "25", "BULL", "50", "MISS", "M"), in any
// case, read by DartText as every input is. Empty when the text names no field.
std::string ApiFieldCode(const std::string& text);

// The hit-map pixel of a point on the board given in millimetres from the
// centre of the bull, x to the right and y up (as camera systems report it).
// False when the point lies outside the hit map.
bool MillimetresToPixel(double xmm, double ymm, int& x, int& y);

// Reads the body of POST /api/dart: {"field": "T20"}, {"mm": [x, y]} or
// {"px": [x, y]}, optionally with "aim" in one of the same three forms (a
// field code, or an object with "mm" or "px"). Positions are looked up on the
// hit map as a click would be. False with a message for anything else.
bool ParseApiDart(const QByteArray& body, ApiDart& dart, std::string& error);

} // namespace ochebox
