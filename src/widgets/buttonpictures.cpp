#include "widgets/buttonpictures.h"

#include "widgets/styleflags.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace ochebox {

namespace {

// A button shows two or three looks in a game (ready or not, pressed).
constexpr std::size_t kMaxLooks = 4;

} // namespace

bool ButtonPictures::Look::operator==(const Look& other) const
{
    return size == other.size && icon == other.icon && state == other.state && buttonStyle == other.buttonStyle
        && palette == other.palette && iconSize == other.iconSize && text == other.text && flags == other.flags
        && font == other.font;
}

ButtonPictures* ButtonPictures::Attach(QToolButton* button)
{
    if (auto* existing = button->findChild<ButtonPictures*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ButtonPictures(button);
}

ButtonPictures::ButtonPictures(QToolButton* button)
    : QObject(button)
    , FButton(button)
{
    button->installEventFilter(this);
    QFont font = button->font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
    button->setFont(font);
}

ButtonPictures::Look ButtonPictures::Current() const
{
    Look look;
    look.size = (QSizeF(FButton->size()) * FButton->devicePixelRatioF()).toSize();
    look.text = FButton->text();
    look.icon = FButton->icon().cacheKey();
    look.iconSize = FButton->iconSize();
    look.buttonStyle = FButton->toolButtonStyle();
    // By value: a style sheet's polish gives the button a new palette of
    // the same colours.
    look.palette = FButton->palette();
    look.font = FButton->font();
    const bool bits[] = { FButton->isEnabled(), FButton->isDown(), FButton->isChecked(), FButton->hasFocus(),
        FButton->underMouse(), FButton->isActiveWindow(), FButton->layoutDirection() == Qt::RightToLeft,
        FButton->autoRaise(), FButton->menu() != nullptr };
    for (bool bit : bits)
        look.state = look.state * 2 + (bit ? 1 : 0);
    look.state = look.state * 16 + FButton->arrowType() * 3 + FButton->popupMode();
    look.flags = StyleFlags(*FButton);
    return look;
}

bool ButtonPictures::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FButton)
        return false;
    if (event->type() == QEvent::StyleChange) {
        // A new sheet: the looks it gives cannot be told from the button.
        FLooks.clear();
        return false;
    }
    // Text with sub-pixel antialiasing would look otherwise in a picture that
    // is see-through round the button: such a button is always painted.
    if (event->type() != QEvent::Paint || FMaking || !(FButton->font().styleStrategy() & QFont::NoSubpixelAntialias))
        return false;
    const Look current = Current();
    auto kept = std::find(FLooks.begin(), FLooks.end(), current);
    if (kept == FLooks.end()) {
        // The style paints this look now, and its picture is made once the
        // paint is over: a widget cannot be painted into a picture during a
        // paint of its own.
        if (!FPending) {
            FPending = true;
            QTimer::singleShot(0, this, &ButtonPictures::Make);
        }
        return false;
    }
    FLooks.splice(FLooks.begin(), FLooks, kept);
    QPainter painter(FButton);
    painter.drawImage(QPoint(0, 0), FLooks.front().picture);
    return true;
}

void ButtonPictures::Make()
{
    FPending = false;
    Look look = Current();
    if (look.size.isEmpty() || std::find(FLooks.begin(), FLooks.end(), look) != FLooks.end())
        return;
    look.picture = QImage(look.size, QImage::Format_ARGB32_Premultiplied);
    look.picture.setDevicePixelRatio(FButton->devicePixelRatioF());
    look.picture.fill(Qt::transparent);
    FMaking = true;
    FButton->render(&look.picture, QPoint(), QRegion(), QWidget::RenderFlags());
    FMaking = false;
    FLooks.push_front(std::move(look));
    if (FLooks.size() > kMaxLooks)
        FLooks.pop_back();
}

} // namespace ochebox
