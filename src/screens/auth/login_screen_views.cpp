/*
 * Builds and paints parts of the sign-in screen in code. The demo button keeps its texts and
 * colour and draws them itself, so its size hint and its painting use the same heights and have to
 * agree. The badge and the panel's mark are drawn once into pixmaps and handed to labels, while
 * the panel's background gradient is painted anew on each paint event. No click is handled here.
 */
#include "screens/auth/login_screen_views.h"

#include "theme/fonts.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace LoginViews {

namespace {

const QColor detailGrey(0x64748B);

} // namespace

DemoButton::DemoButton(const QString &emoji, const QString &title, const QStringList &lines, QColor color, QWidget *parent)
    : PaintedButton(parent)
    , emoji_(emoji)
    , lines_(lines)
    , color_(color)
{
    setText(title);
    setAccessibleName(title);
    // The lines are painted, not held in labels, so assistive tools learn of them here: "a" and
    // "b" are read as "a, b".
    setAccessibleDescription(lines.join(QLatin1String(", ")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DemoButton::sizeHint() const
{
    // Has to be the same font as lineFont in paintEvent(), or the lines outgrow the button or
    // leave a gap.
    const int line = QFontMetrics(Fonts::inter(10.5, QFont::Medium)).lineSpacing();
    // Padding, title row, gap, detail lines, padding: two lines at a spacing of 13 give 12 + 20 +
    // 4 + 26 + 12 = 74.
    return {160, 12 + 20 + 4 + int(lines_.size()) * line + 12};
}

QSize DemoButton::minimumSizeHint() const
{
    // The width may shrink to 80, where paintEvent() elides the title and the lines; the height
    // may not, since each line needs its row.
    return {80, sizeHint().height()};
}

void DemoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the 1 pixel outline wholly inside the widget; otherwise
    // the outer half of the stroke would be cut off.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(faded(color_, 0.2), 1));
    painter.setBrush(faded(color_, isDown() ? 0.12 : underMouse() ? 0.09 : 0.06));
    painter.drawRoundedRect(shape, 14, 14);

    const int pad = 12;
    const int room = width() - 2 * pad;
    const QFont emojiFont = Fonts::inter(14, QFont::Normal);
    const QFont titleFont = Fonts::inter(12, QFont::ExtraBold);
    const QFont lineFont = Fonts::inter(10.5, QFont::Medium);
    painter.setFont(emojiFont);
    const int emojiWidth = QFontMetrics(emojiFont).horizontalAdvance(emoji_);
    painter.setPen(color_);
    painter.drawText(QRect(pad, pad, emojiWidth, 20), Qt::AlignVCenter | Qt::AlignLeft, emoji_);
    painter.setFont(titleFont);
    // The title follows the emoji's measured width: an emoji 18 wide puts it at 12 + 18 + 6 = 36,
    // leaving 160 - 12 - 36 = 112 on a button 160 wide.
    const int titleX = pad + emojiWidth + 6;
    painter.drawText(QRect(titleX, pad, width() - pad - titleX, 20), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(titleFont).elidedText(text(), Qt::ElideRight, width() - pad - titleX));

    painter.setFont(lineFont);
    painter.setPen(detailGrey);
    const QFontMetrics metrics(lineFont);
    // The same 12 + 20 + 4 as in sizeHint(), so the first line starts at 36; change both together.
    int y = pad + 20 + 4;
    for (const QString &line : lines_) {
        painter.drawText(QRect(pad, y, room, metrics.lineSpacing()), Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(line, Qt::ElideRight, room));
        y += metrics.lineSpacing();
    }
    paintFocusRing(painter, shape, 14, color_);
}

QWidget *cardBadge()
{
    auto *badge = new QLabel;
    QPixmap pixmap(58, 58);
    // A new pixmap holds undefined pixels; the transparent fill keeps the corners outside the
    // rounded square clear.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 58, 58);
    gradient.setColorAt(0, QColor(0x1754F7));
    gradient.setColorAt(1, QColor(0x4338CA));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(0, 0, 58, 58), 18, 18);
    painter.drawPixmap(15, 15, iconOf(QStringLiteral("login_rounded"), 28, Qt::white));
    // The painter has to let go of the pixmap before the label takes it.
    painter.end();
    badge->setPixmap(pixmap);
    badge->setFixedSize(58, 58);
    // Returned without a parent, so the caller has to give it one.
    return badge;
}

LoginIllustrationPanel::LoginIllustrationPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loginIllustrationPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(48, 48, 48, 48);
    column->setSpacing(0);
    // This stretch and the one at the end share the spare height, which centres the content
    // vertically.
    column->addStretch(1);

    auto *mark = new QLabel;
    QPixmap square(56, 56);
    square.fill(Qt::transparent);
    {
        QPainter painter(&square);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faded(Qt::white, 0.2));
        painter.drawRoundedRect(QRectF(0, 0, 56, 56), 16, 16);
        painter.drawPixmap(14, 14, iconOf(QStringLiteral("school_rounded"), 28, Qt::white));
    }
    mark->setPixmap(square);
    mark->setFixedSize(56, 56);
    column->addWidget(mark, 0, Qt::AlignLeft);
    column->addSpacing(28);

    // Fixed texts; rich text only for the line heights.
    auto *title = new QLabel(QStringLiteral("<div style=\"line-height:110%\">Korvel<br>Brinova Global</div>"));
    title->setTextFormat(Qt::RichText);
    title->setFont(Fonts::outfit(38, QFont::Black));
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setAccessibleName(QStringLiteral("Korvel Brinova Global"));
    column->addWidget(title);
    column->addSpacing(16);

    auto *about = new QLabel(QStringLiteral("<div style=\"line-height:150%\">The complete Learning Management System for "
                                            "students, teachers, and administrators.</div>"));
    about->setTextFormat(Qt::RichText);
    about->setWordWrap(true);
    about->setMaximumWidth(460);
    about->setFont(Fonts::inter(14, QFont::Normal));
    about->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 217);"));
    column->addWidget(about);
    column->addSpacing(28);

    const QStringList points{QStringLiteral("Live Classes & Course Management"),
                             QStringLiteral("Tests, Assignments & Analytics"),
                             QStringLiteral("Secure Payment & Payout System"), QStringLiteral("Student Doubts & Messaging")};
    const QColor point = faded(Qt::white, 0.9);
    for (const QString &text : points) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(iconLabel(QStringLiteral("check_circle_rounded"), 20, point));
        row->addWidget(plainLabel(text, Fonts::inter(14, QFont::DemiBold), point), 1);
        column->addLayout(row);
        column->addSpacing(14);
    }
    column->addStretch(1);
}

void LoginIllustrationPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Taken from the current rect(), so the gradient runs from corner to corner at whatever size
    // the panel has.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(0x1754F7));
    gradient.setColorAt(1, QColor(0x3B82F6));
    painter.fillRect(rect(), gradient);
}

} // namespace LoginViews
