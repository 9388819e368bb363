/*
 * Turns the JSON body of a dart request into an ApiDart: a field code and hit-map pixel for the
 * dart and, optionally, for the aim. ParseApiDart checks the keys and hands each position to
 * ReadPosition, which accepts exactly one of a field name, a millimetre point or a pixel.
 * Millimetre points go through MillimetresToPixel, which maps the radius piecewise linearly
 * through kRadii and places the point about the inner or outer board centre. The shared HitMap
 * then scores that pixel.
 */
#include "api/apidart.h"

#include "rules/boardgeometry.h"
#include "rules/darttext.h"
#include "rules/hitmap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <array>
#include <cmath>

namespace ochebox {

namespace {

// Radii on a real board (millimetres) and where the same edge lies on the hit
// map (pixels): each field edge goes to the middle of the wire the map draws
// there, so that a point reported just inside a ring scores that ring.
struct RadiusPoint {
    double mm;
    double px;
};
constexpr std::array<RadiusPoint, 7> kRadii { {
    { 0.0, 0.0 },
    { 6.35, (BoardGeometry::kBullsEyeTo + BoardGeometry::kBullsEyeWireTo) / 2 },
    { 15.9, (BoardGeometry::kSingleBullTo + BoardGeometry::kSingleBullWireTo) / 2 },
    { 99.0, (BoardGeometry::kInnerSingleTo + BoardGeometry::kInnerSingleWireTo) / 2 },
    { 107.0, (BoardGeometry::kTrebleTo + BoardGeometry::kTrebleWireTo) / 2 },
    { 162.0, (BoardGeometry::kOuterSingleTo + BoardGeometry::kOuterSingleWireTo) / 2 },
    { 170.0, (BoardGeometry::kDoubleTo + BoardGeometry::kDoubleWireTo) / 2 },
} };

// Interpolates between the two neighbouring kRadii entries: 11 mm lies (11 − 6.35)/(15.9 − 6.35) ≈
// 0.49 of the way between their pixel radii. Beyond 170 mm the line continues with the average
// scale of the last entry, last.px/last.mm.
double RadiusInPixels(double mm)
{
    for (std::size_t i = 1; i < kRadii.size(); ++i)
        if (mm <= kRadii[i].mm) {
            const RadiusPoint& a = kRadii[i - 1];
            const RadiusPoint& b = kRadii[i];
            return a.px + (mm - a.mm) * (b.px - a.px) / (b.mm - a.mm);
        }
    const RadiusPoint& last = kRadii.back();
    return last.px + (mm - last.mm) * (last.px / last.mm);
}

bool ReadPair(const QJsonValue& value, double& a, double& b)
{
    if (!value.isArray())
        return false;
    const QJsonArray pair = value.toArray();
    if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
        return false;
    a = pair[0].toDouble();
    b = pair[1].toDouble();
    return std::isfinite(a) && std::isfinite(b);
}

// One position ("field", "mm" or "px" of obj) into code and pixel.
bool ReadPosition(const QJsonObject& obj, const char* what, std::string& code, int& x, int& y, std::string& error)
{
    // Counting the keys makes both none and several an error; {"field":"T20","px":[1,2]} counts 2.
    const int forms = int(obj.contains(QLatin1String("field"))) + int(obj.contains(QLatin1String("mm")))
        + int(obj.contains(QLatin1String("px")));
    if (forms != 1) {
        error = std::string(what) + ": give exactly one of \"field\", \"mm\" or \"px\"";
        return false;
    }
    x = 0;
    y = 0;
    if (obj.contains(QLatin1String("field"))) {
        const QJsonValue field = obj.value(QLatin1String("field"));
        code = field.isString() && field.toString().size() <= 8 ? ApiFieldCode(field.toString().toStdString()) : "";
        if (code.empty()) {
            error = std::string(what) + ": \"field\" names no field of the board (T20, D16, 20, 25, BULL, MISS)";
            return false;
        }
        return true;
    }
    double a = 0;
    double b = 0;
    if (obj.contains(QLatin1String("mm"))) {
        if (!ReadPair(obj.value(QLatin1String("mm")), a, b)) {
            error = std::string(what) + ": \"mm\" must be [x, y], two numbers";
            return false;
        }
        // A point over 1000 mm out or off the map still counts as a thrown dart: it scores "0"
        // with the (0, 0) no-position pixel.
        if (!MillimetresToPixel(a, b, x, y)) {
            // Far off the board: a miss without a place on the map.
            x = 0;
            y = 0;
            code = "0";
            return true;
        }
    } else {
        // [12.5, 40] fails the floor test, and (0, 0) is refused because it stands for no
        // position.
        if (!ReadPair(obj.value(QLatin1String("px")), a, b) || a != std::floor(a) || b != std::floor(b)
            || !HitMap::Contains(static_cast<int>(a), static_cast<int>(b)) || (a == 0 && b == 0)) {
            error = std::string(what) + ": \"px\" must be [x, y], whole numbers inside the 659 x 650 hit map";
            return false;
        }
        x = static_cast<int>(a);
        y = static_cast<int>(b);
    }
    // Both the mm and px routes end here, so a point scores exactly as a click on that pixel
    // would.
    code = HitMap::Shared().Field(x, y);
    return true;
}

} // namespace

std::string ApiFieldCode(const std::string& text)
{
    return DartText::Read(text).Code();
}

bool MillimetresToPixel(double xmm, double ymm, int& x, int& y)
{
    // Only the distance picks the ring in kRadii. The direction comes back through xmm and ymm
    // scaled by rpx/rmm, with y negated because the map's y grows downwards.
    const double rmm = std::hypot(xmm, ymm);
    if (!std::isfinite(rmm) || rmm > 1000.0)
        return false;
    const double rpx = RadiusInPixels(rmm);
    // The rings from the treble outwards are drawn about a centre of their own.
    const bool outer = rpx >= BoardGeometry::kOuterCentreFromRadius;
    const double cx = outer ? BoardGeometry::kOuterCentreX : BoardGeometry::kCentreX;
    const double cy = outer ? BoardGeometry::kOuterCentreY : BoardGeometry::kCentreY;
    // At the exact centre rmm is 0; a scale of 0 puts the point on the chosen centre without
    // dividing by zero.
    const double scale = rmm > 0 ? rpx / rmm : 0.0;
    const double px = std::nearbyint(cx + xmm * scale);
    const double py = std::nearbyint(cy - ymm * scale);
    if (!HitMap::Contains(static_cast<int>(px), static_cast<int>(py)) || px < 0 || py < 0)
        return false;
    x = static_cast<int>(px);
    y = static_cast<int>(py);
    // (0, 0) means "no position" to the engine; the corner is far off the board.
    return !(x == 0 && y == 0);
}

bool ParseApiDart(const QByteArray& body, ApiDart& dart, std::string& error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        error = "the body must be a JSON object such as {\"field\": \"T20\"}";
        return false;
    }
    const QJsonObject obj = doc.object();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QString key = it.key();
        if (key != QLatin1String("field") && key != QLatin1String("mm") && key != QLatin1String("px")
            && key != QLatin1String("aim")) {
            error = "unknown key \"" + key.left(40).toStdString() + "\" (field, mm, px, aim)";
            return false;
        }
    }
    // The copy without "aim" lets ReadPosition's count of forms see only the dart's own key.
    QJsonObject hit = obj;
    hit.remove(QLatin1String("aim"));
    dart = {};
    if (!ReadPosition(hit, "dart", dart.code, dart.x, dart.y, error))
        return false;
    if (obj.contains(QLatin1String("aim"))) {
        const QJsonValue aim = obj.value(QLatin1String("aim"));
        QJsonObject aimObj;
        // A bare string is wrapped as {"field": ...} so that one reader handles both forms of aim.
        if (aim.isString())
            aimObj.insert(QLatin1String("field"), aim);
        else if (aim.isObject())
            aimObj = aim.toObject();
        else {
            error = "aim: give a field code or an object with \"field\", \"mm\" or \"px\"";
            return false;
        }
        if (!ReadPosition(aimObj, "aim", dart.aimCode, dart.aimX, dart.aimY, error))
            return false;
    }
    return true;
}

} // namespace ochebox
