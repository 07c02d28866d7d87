/*
 * Gives the application its look: a proxy over Qt's Fusion style paints fields, push buttons and
 * drop-downs itself and passes what it does not handle to Fusion. apply() installs that style,
 * then the palettes and fonts, and the painting takes its fills from those palettes, so a button's
 * blue is set in apply() and not in the drawing code. Size hints, content rectangles and painting
 * share the padding constants and must stay in step. A widget can alter its field through two
 * dynamic properties, "error" and "fieldTopInset".
 */
#include "theme/app_theme.h"

#include "theme/bundled_fonts.h"
#include "theme/fonts.h"
#include "theme/icons.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>
#include <QToolBar>

namespace {

const QColor primary(0x17, 0x54, 0xF7);
const QColor pageBackground(0xF0, 0xF4, 0xF9);
const QColor ink(0x0F, 0x17, 0x2A);
// Used well beyond field outlines: separator lines, the Mid role, the disabled highlight and the
// fill of disabled raised buttons follow it too.
const QColor border(0xE2, 0xE8, 0xF0);
const QColor fieldFill(0xF8, 0xFA, 0xFC);
const QColor focusBorder(0x2F, 0x77, 0xFF);
const QColor errorBorder(0xF4, 0x3F, 0x5E);
const QColor hint(0x94, 0xA3, 0xB8);
const QColor subtle(0x64, 0x74, 0x8B);

constexpr qreal fieldRadius = 14;
// Used both for the size hint and for the text rectangle of a field; if the two differed, text
// would be cut off or sit off its place.
constexpr int fieldPaddingH = 16;
constexpr int fieldPaddingV = 14;
constexpr qreal buttonRadius = 14;
constexpr int buttonPaddingH = 20;
constexpr int buttonPaddingV = 16;
constexpr int flatPaddingH = 12;
constexpr int flatPaddingV = 10;
constexpr int flatMinHeight = 40;
// The space around it is added where it is used: 4 pixels in the rectangles, 8 in the size hint.
constexpr int comboArrowWidth = 32;

// Read-only text areas are left out, so they keep Fusion's frame and do not look like something to
// type in. A null widget gives false.
bool isTextInput(const QWidget *widget)
{
    if (qobject_cast<const QTextEdit *>(widget))
        return !static_cast<const QTextEdit *>(widget)->isReadOnly();
    if (qobject_cast<const QPlainTextEdit *>(widget))
        return !static_cast<const QPlainTextEdit *>(widget)->isReadOnly();
    return false;
}

bool hasError(const QWidget *widget)
{
    // An unset property reads as false. Setting a dynamic property does not repaint the widget, so
    // the code that sets it has to call update().
    return widget && widget->property("error").toBool();
}

// Room a field keeps above its outline (for a label that floats there).
int topInset(const QWidget *widget)
{
    return widget ? widget->property("fieldTopInset").toInt() : 0;
}

// The filled, outlined field shared by line edits, text areas and drop-downs.
void drawField(QPainter *painter, const QStyleOption *option, const QWidget *widget)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool focused = enabled && (option->state & QStyle::State_HasFocus);
    // An error outranks focus: a focused field with an error stays red and only its line grows to
    // 1.5. A disabled field shows neither.
    QColor line = border;
    qreal width = 1.0;
    if (enabled && hasError(widget)) {
        line = errorBorder;
        width = focused ? 1.5 : 1.0;
    } else if (focused) {
        line = focusBorder;
        width = 1.5;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so the shape moves in by half its width to keep the line
    // inside the rectangle. With width 1.5 and an inset of 8, the top edge of the path lies at
    // 8.75 and the left one at 0.75.
    const QRectF shape =
        QRectF(option->rect).adjusted(width / 2, width / 2 + topInset(widget), -width / 2, -width / 2);
    // Scaling the alpha, rather than setting it, keeps a fill that is already translucent in
    // proportion: 1.0 becomes 0.6, 0.5 becomes 0.3.
    QColor fill = option->palette.color(QPalette::Base);
    if (!enabled)
        fill.setAlphaF(fill.alphaF() * 0.6);
    painter->setPen(QPen(line, width));
    painter->setBrush(fill);
    painter->drawRoundedRect(shape, fieldRadius, fieldRadius);
    painter->restore();
}

void drawChevron(QPainter *painter, const QRect &area, const QColor &color)
{
    // The size is in logical pixels; the ratio goes along so that the icon can be rendered sharply
    // on a high-density screen.
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int size = 20;
    // QRect::center() rounds down for even sizes, hence the added 1. In an area 32 wide starting
    // at 0 the centre is 15, so the icon starts at 6 and leaves 6 pixels on both sides.
    const QRect target(area.center().x() - size / 2 + 1, area.center().y() - size / 2 + 1, size, size);
    painter->drawPixmap(target, Icons::pixmap(QStringLiteral("expand_more_rounded"), color, size, dpr));
}

class AppStyle final : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion instance.
    AppStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    // Code that asks the style for its palette gets the same colours that apply() sets, not
    // Fusion's.
    QPalette standardPalette() const override { return AppTheme::palette(); }

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        // Has Qt repaint the widget when the pointer enters or leaves, which the hover tint in
        // drawButtonBevel() needs.
        if (qobject_cast<QPushButton *>(widget) || qobject_cast<QComboBox *>(widget))
            widget->setAttribute(Qt::WA_Hover);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget); area && isTextInput(widget)) {
            // The frame draws the rounded fill; a square viewport would hide its corners.
            area->viewport()->setAutoFillBackground(false);
            // The style is itself the filter; its eventFilter() asks for the repaint.
            widget->installEventFilter(this);
        }
    }

    void unpolish(QWidget *widget) override
    {
        // Done for every widget without repeating the test in polish(): removing a filter that was
        // not installed does nothing.
        widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Text areas do not repaint their frame on focus changes by themselves.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            if (auto *widget = qobject_cast<QWidget *>(object))
                widget->update();
        // The event is only observed; returning true here would keep the focus change from the
        // text area.
        return QProxyStyle::eventFilter(object, event);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_ButtonShiftHorizontal:
        case PM_ButtonShiftVertical:
            // Keeps the label in place while the button is down; the press shows as a tint
            // instead.
            return 0;
        case PM_DefaultFrameWidth:
            // A text area's frame width doubles as its inner padding, 14 / 2 = 7 pixels, and the
            // document's own margin adds to that.
            if (isTextInput(widget))
                return fieldPaddingV / 2;
            break;
        case PM_LineEditIconSize:
            return 20;
        case PM_LineEditIconMargin:
            return 12;
        default:
            break;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        switch (hint) {
        case SH_LineEdit_PasswordCharacter:
            // The hint's value is the Unicode code point of the character that masks a password.
            return 0x2022;
        case SH_DialogButtonBox_ButtonsHaveIcons:
            return 0;
        default:
            break;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        switch (element) {
        case PE_PanelLineEdit:
            // Painting here as well would put a second outline inside the spin box or drop-down.
            // The cast also guards parentWidget(): a null widget fails it and gets the normal
            // field.
            if (qobject_cast<const QLineEdit *>(widget)
                && (qobject_cast<const QAbstractSpinBox *>(widget->parentWidget())
                    || qobject_cast<const QComboBox *>(widget->parentWidget())))
                return; // the enclosing control draws the field
            drawField(painter, option, widget);
            return;
        case PE_FrameLineEdit:
            // drawField() has already drawn fill and outline together for the panel, so a separate
            // frame would double the line.
            return;
        case PE_Frame:
            if (isTextInput(widget)) {
                drawField(painter, option, widget);
                return;
            }
            break;
        case PE_PanelToolBar:
            // The colour comes from the QToolBar palette set in apply().
            painter->fillRect(option->rect, option->palette.color(QPalette::Window));
            return;
        default:
            break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        switch (element) {
        case CE_PushButtonBevel:
            // The cast gives null when the option is of another type; the element then falls
            // through to Fusion.
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                drawButtonBevel(button, painter);
                return;
            }
            break;
        case CE_PushButtonLabel:
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                // A copy, because the option is const and the changes are meant for this label
                // only.
                QStyleOptionButton label(*button);
                // A flat (text) button writes its label in the button colour.
                if (button->features & QStyleOptionButton::Flat)
                    label.palette.setBrush(QPalette::ButtonText, button->palette.brush(QPalette::Button));
                // Label and icon look the same with or without focus; the focus ring belongs to
                // drawButtonBevel().
                label.state &= ~State_HasFocus;
                QProxyStyle::drawControl(element, &label, painter, widget);
                return;
            }
            break;
        case CE_ShapedFrame:
            if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
                // Separators become one flat pixel through the middle, however thick the frame is:
                // in a frame 3 high starting at 0, the line is at y = 1.
                if (frame->frameShape == QFrame::HLine) {
                    painter->fillRect(QRect(frame->rect.left(), frame->rect.center().y(), frame->rect.width(), 1), border);
                    return;
                }
                if (frame->frameShape == QFrame::VLine) {
                    painter->fillRect(QRect(frame->rect.center().x(), frame->rect.top(), 1, frame->rect.height()), border);
                    return;
                }
            }
            break;
        case CE_ToolBar:
            painter->fillRect(option->rect, Qt::white);
            return;
        default:
            break;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        // Paints field and chevron only. The current text is a separate control element that
        // Fusion draws inside the edit field rectangle from subControlRect(), or a line edit of
        // its own when the drop-down is editable.
        if (control == CC_ComboBox) {
            if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
                drawField(painter, combo, widget);
                const QRect arrow = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
                const bool enabled = combo->state & State_Enabled;
                drawChevron(painter, arrow, enabled ? subtle : hint);
                return;
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        if (control == CC_ComboBox) {
            const QRect rect = option->rect;
            switch (sub) {
            case SC_ComboBoxFrame:
                return rect;
            case SC_ComboBoxArrow:
                // For a drop-down 200 wide, right() is 199, so the arrow area starts at 199 - 32 -
                // 4 = 163.
                return QRect(rect.right() - comboArrowWidth - 4, rect.top(), comboArrowWidth, rect.height());
            case SC_ComboBoxEditField:
                // Ends where the arrow area begins, at 163 in a drop-down 200 wide, so long text
                // does not run under the chevron.
                return rect.adjusted(fieldPaddingH, 1, -(comboArrowWidth + 4), -1);
            case SC_ComboBoxListBoxPopup:
                return rect;
            default:
                break;
            }
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if (element == SE_LineEditContents) {
            // The enclosing control already places its line edit with padding; adding the field's
            // own would indent the text twice.
            if (qobject_cast<const QLineEdit *>(widget)
                && (qobject_cast<const QAbstractSpinBox *>(widget->parentWidget())
                    || qobject_cast<const QComboBox *>(widget->parentWidget())))
                return QProxyStyle::subElementRect(element, option, widget);
            // The top inset moves the text down by as much as drawField() moves the outline, so
            // the text stays centred in the visible field and not in the whole widget.
            return option->rect.adjusted(fieldPaddingH, 1 + topInset(widget), -fieldPaddingH, -1);
        }
        if (element == SE_PushButtonFocusRect)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        switch (type) {
        case CT_PushButton:
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                // The minimum height matters for small text: 17 pixels give 17 + 20 = 37, raised
                // to 40. A raised button with the same text is 17 + 32 = 49 high.
                if (button->features & QStyleOptionButton::Flat)
                    return {contents.width() + 2 * flatPaddingH,
                            std::max(contents.height() + 2 * flatPaddingV, flatMinHeight)};
                return {contents.width() + 2 * buttonPaddingH, contents.height() + 2 * buttonPaddingV};
            }
            break;
        case CT_LineEdit:
            // The reverse of the test used for painting: only a line edit standing alone gets the
            // field's size. A null widget counts as alone.
            if (!(widget && (qobject_cast<const QAbstractSpinBox *>(widget->parentWidget())
                             || qobject_cast<const QComboBox *>(widget->parentWidget())))) {
                // The line edit's own hint adds a 1-pixel margin above and below the text.
                const int text = option->fontMetrics.height();
                // Taking off the margin keeps a line edit as high as a drop-down: with text 17
                // high, contents of 19 give 17 + 28 = 45, plus any top inset. The width holds at
                // least six text heights, here 102 + 32 = 134.
                return {std::max(contents.width(), text * 6) + 2 * fieldPaddingH,
                        std::max(contents.height() - 2, text) + 2 * fieldPaddingV + topInset(widget)};
            }
            break;
        case CT_ComboBox: {
            const int text = option->fontMetrics.height();
            // The extra width is 16 + 32 + 8 = 56, while the edit field rectangle takes off 16 +
            // 36 = 52, so the contents fit with 4 pixels to spare. The height comes from the font
            // alone, which matches it to a line edit without an inset.
            return {contents.width() + fieldPaddingH + comboArrowWidth + 8, text + 2 * fieldPaddingV};
        }
        default:
            break;
        }
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

private:
    // Paints in layers: the fill, a tint for hover or press, then the focus ring. The label is
    // drawn later as its own element.
    void drawButtonBevel(const QStyleOptionButton *button, QPainter *painter) const
    {
        const bool enabled = button->state & State_Enabled;
        const bool flat = button->features & QStyleOptionButton::Flat;
        // State_On makes a checked button look the same as one held down.
        const bool pressed = button->state & (State_Sunken | State_On);
        const bool hovered = button->state & State_MouseOver;
        const QRectF shape = QRectF(button->rect).adjusted(0.5, 0.5, -0.5, -0.5);

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        // A flat button at rest paints nothing here, so whatever lies behind it shows through.
        if (flat) {
            if (enabled && (pressed || hovered)) {
                QColor overlay = button->palette.color(QPalette::Button);
                // Pressed is tested first, since a button held down by the mouse is normally
                // hovered too.
                overlay.setAlphaF(pressed ? 0.12 : 0.08);
                painter->setBrush(overlay);
                painter->drawRoundedRect(shape, buttonRadius, buttonRadius);
            }
        } else {
            painter->setBrush(button->palette.brush(QPalette::Button));
            painter->drawRoundedRect(shape, buttonRadius, buttonRadius);
            if (enabled && (pressed || hovered)) {
                // The tint uses the label's colour, so with the palette from apply() white lies
                // over blue and lightens it.
                QColor overlay = button->palette.color(QPalette::ButtonText);
                overlay.setAlphaF(pressed ? 0.12 : 0.08);
                painter->setBrush(overlay);
                painter->drawRoundedRect(shape, buttonRadius, buttonRadius);
            }
        }
        // Only keyboard focus is marked, as a ring just inside the edge.
        if (enabled && (button->state & State_HasFocus) && (button->state & State_KeyboardFocusChange)) {
            painter->setBrush(Qt::NoBrush);
            QColor ring = focusBorder;
            ring.setAlphaF(0.8);
            painter->setPen(QPen(ring, 2));
            // With a pen 2 wide centred 1 pixel inside, the ring covers the outer 2 pixels. Its
            // radius is 14 - 1 = 13, so the curve runs parallel to the button's corner.
            painter->drawRoundedRect(QRectF(button->rect).adjusted(1, 1, -1, -1), buttonRadius - 1, buttonRadius - 1);
        }
        painter->restore();
    }
};

QFont interFont(double size, int weight)
{
    return Fonts::inter(size, weight);
}

} // namespace

QStyle *AppTheme::light()
{
    // The caller gets ownership; in apply() it passes to the QApplication.
    return new AppStyle;
}

QPalette AppTheme::palette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, pageBackground);
    palette.setColor(QPalette::WindowText, ink);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, fieldFill);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::PlaceholderText, hint);
    // The general value only; apply() gives QPushButton its own blue.
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::ButtonText, ink);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, primary);
    palette.setColor(QPalette::LinkVisited, primary);
    palette.setColor(QPalette::ToolTipBase, QColor(0x1E, 0x29, 0x3B));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(0xF1, 0xF5, 0xF9));
    palette.setColor(QPalette::Mid, border);
    palette.setColor(QPalette::Dark, hint);
    palette.setColor(QPalette::Shadow, QColor(0x0F, 0x17, 0x2A, 0x40));
    // Must follow the calls above: setColor() without a group writes all groups, so it would
    // overwrite these disabled colours if it came later.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, hint);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, border);
    return palette;
}

// Two families share the scale: Jakarta in extra bold from headlineMedium down to titleMedium,
// Inter for the larger and the smaller styles.
QFont AppTheme::font(TextStyle style)
{
    switch (style) {
    case TextStyle::displayLarge:
        return interFont(57, QFont::Normal);
    case TextStyle::displayMedium:
        return interFont(45, QFont::Normal);
    case TextStyle::displaySmall:
        return interFont(36, QFont::Normal);
    case TextStyle::headlineLarge:
        return interFont(32, QFont::Normal);
    case TextStyle::headlineMedium:
        return Fonts::jakarta(28, QFont::ExtraBold);
    case TextStyle::headlineSmall:
        return Fonts::jakarta(24, QFont::ExtraBold);
    case TextStyle::titleLarge:
        return Fonts::jakarta(22, QFont::ExtraBold);
    case TextStyle::titleMedium:
        return Fonts::jakarta(16, QFont::ExtraBold);
    case TextStyle::titleSmall:
        return interFont(14, QFont::Medium);
    case TextStyle::bodyLarge:
        return interFont(16, QFont::Normal);
    case TextStyle::bodyMedium:
        return interFont(14, QFont::Normal);
    case TextStyle::bodySmall:
        return interFont(12, QFont::Normal);
    case TextStyle::labelLarge:
        return interFont(14, QFont::Medium);
    case TextStyle::labelMedium:
        return interFont(12, QFont::Medium);
    case TextStyle::labelSmall:
        return interFont(11, QFont::Medium);
    }
    // Reached only by a value outside the enumerators; the result equals bodyMedium.
    return interFont(14, QFont::Normal);
}

QColor AppTheme::textColor(TextStyle)
{
    return ink;
}

void AppTheme::apply(QApplication &app)
{
    BundledFonts::registerOnDemand();
    // The application takes ownership of the style.
    app.setStyle(light());
    const QPalette base = palette();
    app.setPalette(base);

    // Raised buttons are brand blue with a white label; fields are filled.
    QPalette button = base;
    // drawButtonBevel() fills with Button, while a flat button writes its label in it. One palette
    // therefore serves both kinds: white on blue when raised, blue on the background when flat.
    button.setColor(QPalette::Button, primary);
    button.setColor(QPalette::ButtonText, Qt::white);
    // These come from a separate colour group, so a disabled button turns grey without any test in
    // the fill code.
    button.setColor(QPalette::Disabled, QPalette::Button, border);
    button.setColor(QPalette::Disabled, QPalette::ButtonText, hint);
    QApplication::setPalette(button, "QPushButton");

    QPalette field = base;
    // Base is the role drawField() fills with. Drop-downs are listed because they are painted by
    // the same function.
    field.setColor(QPalette::Base, fieldFill);
    // A class palette also reaches subclasses, so QAbstractSpinBox covers the number and date
    // editors.
    for (const char *className : {"QLineEdit", "QTextEdit", "QPlainTextEdit", "QComboBox", "QAbstractSpinBox"})
        QApplication::setPalette(field, className);

    QPalette bar = base;
    // Only Window differs from the base palette, as that is the role the tool bar panel is filled
    // with.
    bar.setColor(QPalette::Window, Qt::white);
    QApplication::setPalette(bar, "QToolBar");

    app.setFont(interFont(14, QFont::Normal));
    // Size hints measure with the widget's font, so a change of weight or size here also changes
    // how wide buttons become.
    QApplication::setFont(interFont(14, QFont::ExtraBold), "QPushButton");
}
