#include "widgets/measured_label.h"

#include "widgets/row_paint.h"

#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <optional>

MeasuredLabel::MeasuredLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // The format before the text: a new format sets the text again, and a
    // reader's bus would be told of the name twice.
    setTextFormat(Qt::PlainText);
    setText(text);
}

bool MeasuredLabel::measuresItself() const
{
    constexpr Qt::TextInteractionFlags laidOutAsADocument =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return textFormat() == Qt::PlainText && !(textInteractionFlags() & laidOutAsADocument) && !buddy() && !text().isEmpty()
        && pixmap().isNull();
}

MeasuredLabel::Style MeasuredLabel::look() const
{
    return {text(), font(), contentsMargins(), margin(), indent(), frameWidth(), alignment(), wordWrap(), minimumSize()};
}

void MeasuredLabel::remember(const Style &look) const
{
    if (look == measured_)
        return;
    measured_ = look;
    hinted_ = false;
    heights_.fill({-1, 0});
}

QSize MeasuredLabel::frameExtra(Qt::Alignment align) const
{
    // As QLabel adds it: its margin on each side, and the indent on the
    // sides the text is aligned to (half an x's width in a frame by default).
    int hextra = 2 * margin();
    int vextra = hextra;
    int indentBy = indent();
    if (indentBy < 0 && frameWidth())
        indentBy = fontMetrics().horizontalAdvance(QLatin1Char('x')) - margin() * 2;
    if (indentBy > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += indentBy;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += indentBy;
    }
    const QMargins margins = contentsMargins();
    return {hextra + margins.left() + margins.right(), vextra + margins.top() + margins.bottom()};
}

QSize MeasuredLabel::textBox() const
{
    remember(look());
    if (!hinted_) {
        const Qt::Alignment align =
            QStyle::visualAlignment(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment());
        // Centring is left out, as QLabel leaves it out: only the size counts.
        const int flags = int(align & ~(Qt::AlignVCenter | Qt::AlignHCenter));
        const QSize around = frameExtra(align);
        box_ = fontMetrics().boundingRect(0, 0, 2000 - around.width(), 2000, flags, text()).size();
        hint_ = (box_ + around).expandedTo(minimumSize());
        hinted_ = true;
    }
    return box_;
}

namespace {

std::optional<Qt::Alignment> alignmentIn(const QLayout &layout, const QWidget *widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem *item = layout.itemAt(i);
        if (item->widget() == widget)
            return item->alignment();
        if (const QLayout *inner = item->layout()) {
            if (std::optional<Qt::Alignment> found = alignmentIn(*inner, widget))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

bool MeasuredLabel::alignedAcross() const
{
    const QWidget *parent = parentWidget();
    if (!parent || !parent->layout())
        return false;
    return bool(alignmentIn(*parent->layout(), this).value_or(Qt::Alignment()) & Qt::AlignHorizontal_Mask);
}

int MeasuredLabel::widest() const
{
    // Aligned, its lines are as long as QLabel would like them at most: 80
    // average characters.
    if (alignedAcross())
        return std::min(maximumWidth(), fontMetrics().averageCharWidth() * 80);
    return maximumWidth();
}

QSize MeasuredLabel::sizeHint() const
{
    ensurePolished();
    // A layout that aligns a label across stands it at its hint's width but
    // gives it the height for the whole width it has: with QLabel's guess of
    // a narrow column the lines would be cut off. There a wrapped label asks
    // for its text's width on one line, up to its widest, which holds the
    // lines of any wider width.
    if (measuresItself() && wordWrap() && alignedAcross()) {
        textBox();
        const int width = std::min(hint_.width(), widest());
        return QSize(width, heightForWidth(width)).expandedTo(minimumSize());
    }
    if (!measuresItself() || wordWrap())
        return QLabel::sizeHint();
    textBox();
    return hint_;
}

QSize MeasuredLabel::minimumSizeHint() const
{
    // An unwrapped line is as wide at its least as at its most.
    return measuresItself() && !wordWrap() ? sizeHint() : QLabel::minimumSizeHint();
}

int MeasuredLabel::heightForWidth(int width) const
{
    // A layout that aligns the label asks at the whole width it has, but the
    // label stands no wider than its widest: QLabel would answer for lines it
    // never gets. Only a width past both its most and 80 characters can be
    // cut, and only then is the layout looked at.
    if (wordWrap() && width > std::min(maximumWidth(), fontMetrics().averageCharWidth() * 80))
        width = std::min(width, widest());
    if (!measuresItself() || !wordWrap())
        return QLabel::heightForWidth(width);
    remember(look());
    for (const auto &[at, height] : heights_) {
        if (at == width)
            return height;
    }
    const int height = QLabel::heightForWidth(width);
    heights_[nextHeight_] = {width, height};
    nextHeight_ = (nextHeight_ + 1) % heights_.size();
    return height;
}

bool MeasuredLabel::drawsKeptLine() const
{
    return measuresItself() && !wordWrap() && isEnabled() && frameWidth() == 0 && layoutDirection() == Qt::LeftToRight
        && !text().isRightToLeft() && !style()->inherits("QStyleSheetStyle");
}

void MeasuredLabel::drawKeptLine(QPainter &painter, const QRect &box, int flags, const QString &text) const
{
    if (text.isEmpty())
        return;
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    RowPaint::drawText(&painter, QRectF(box), flags, text);
}

void MeasuredLabel::paintEvent(QPaintEvent *event)
{
    if (!drawsKeptLine()) {
        QLabel::paintEvent(event);
        return;
    }
    // The box QLabel lays its text in: its margin all round, then the
    // indent on the sides the text is aligned to.
    QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    if (const int in = indent(); in > 0) {
        if (align & Qt::AlignLeft)
            box.setLeft(box.left() + in);
        if (align & Qt::AlignRight)
            box.setRight(box.right() - in);
        if (align & Qt::AlignTop)
            box.setTop(box.top() + in);
        if (align & Qt::AlignBottom)
            box.setBottom(box.bottom() - in);
    }
    QPainter painter(this);
    drawKeptLine(painter, box, int(align), text());
}
