#include "screens/auth/login_screen_views.h"

#include "theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace LoginViews {

using AuthViews::faded;
using AuthViews::iconOf;

namespace {

const QColor slate(0x475569);
const QColor ink(0x0F172A);
const QColor hintGrey(0x94A3B8);
const QColor detailGrey(0x64748B);
const QColor errorRed(0xDC2626);

QLabel *iconLabel(const QString &name, int size, const QColor &color, QWidget *parent = nullptr)
{
    auto *label = new QLabel(parent);
    label->setPixmap(iconOf(name, size, color));
    label->setFixedSize(size, size);
    return label;
}

// The eye at the end of a secret field: crossed out while the text is hidden.
class EyeButton : public AuthViews::PaintedButton
{
public:
    explicit EyeButton(QWidget *parent)
        : PaintedButton(parent)
    {
        setFixedSize(32, 32);
        setObscured(true);
    }

    void setObscured(bool obscured)
    {
        obscured_ = obscured;
        const QString tip = obscured ? QStringLiteral("Show text") : QStringLiteral("Hide text");
        setToolTip(tip);
        setAccessibleName(tip);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QString name = obscured_ ? QStringLiteral("visibility_off_outlined") : QStringLiteral("visibility_outlined");
        painter.drawPixmap((width() - 20) / 2, (height() - 20) / 2, iconOf(name, 20, hintGrey));
        paintFocusRing(painter, rect(), 8, QColor(0x93C5FD));
    }

private:
    bool obscured_ = true;
};

} // namespace

QLabel *plainLabel(const QString &text, const QFont &labelFont, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(labelFont);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel *fieldLabel(const QString &text, QWidget *buddy)
{
    QFont labelFont = Fonts::inter(11, QFont::ExtraBold);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    // Devanagari has no case and stays as written.
    QLabel *label = plainLabel(text.toUpper(), labelFont, slate);
    label->setBuddy(buddy);
    return label;
}

// --- LoginField -----------------------------------------------------------------

LoginField::LoginField(const QString &name, const QString &iconName, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , box_(new AuthViews::InputBox({QColor(0xF8FAFC), QColor(0xFEF2F2), QColor(0xE2E8F0), QColor(0x1754F7), errorRed}, this))
    , input_(new QLineEdit(box_))
    , error_(plainLabel(QString(), Fonts::inter(11, QFont::DemiBold), errorRed, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(box_);
    column->addWidget(error_);

    input_->setAccessibleName(name);
    input_->setPlaceholderText(hint);
    input_->setFrame(false);
    input_->setFont(Fonts::inter(14, QFont::DemiBold));
    input_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: #0F172A; "
                                         "lineedit-password-character: 8226; }"));
    box_->setEditor(input_);
    box_->row()->addWidget(iconLabel(iconName, 18, hintGrey, box_));
    box_->row()->addWidget(input_, 1);

    error_->setObjectName(QStringLiteral("fieldError"));
    error_->setWordWrap(true);
    // At most two lines.
    error_->setMaximumHeight(QFontMetrics(error_->font()).lineSpacing() * 2 + 2);
    error_->hide();
}

void LoginField::setPrefix(const QString &prefix)
{
    QLabel *label = plainLabel(prefix, Fonts::inter(14, QFont::Bold), QColor(0x334155), box_);
    box_->row()->insertWidget(1, label);
    box_->row()->setSpacing(8);
}

QAbstractButton *LoginField::addEyeButton()
{
    auto *eye = new EyeButton(box_);
    box_->row()->addWidget(eye);
    eye_ = eye;
    return eye;
}

void LoginField::setObscured(bool obscured)
{
    input_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    if (auto *eye = dynamic_cast<EyeButton *>(eye_))
        eye->setObscured(obscured);
}

void LoginField::setError(const std::optional<QString> &error)
{
    box_->setError(error.has_value());
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
    input_->setAccessibleDescription(error.value_or(QString()));
}

QString LoginField::error() const
{
    return error_->isVisibleTo(this) ? error_->text() : QString();
}

// --- Banner ---------------------------------------------------------------------

Banner::Banner(QWidget *parent)
    : QFrame(parent)
    , icon_(new QLabel(this))
    , title_(plainLabel(QString(), Fonts::inter(11.5, QFont::ExtraBold), Qt::black, this))
    , message_(plainLabel(QString(), Fonts::inter(11.5, QFont::DemiBold), Qt::black, this))
{
    setObjectName(QStringLiteral("loginBanner"));
    title_->setObjectName(QStringLiteral("bannerTitle"));
    message_->setObjectName(QStringLiteral("bannerMessage"));
    title_->setWordWrap(true);
    message_->setWordWrap(true);
    icon_->setFixedSize(28, 28);
    icon_->setAlignment(Qt::AlignCenter);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(message_);
    row->addLayout(texts, 1);
}

void Banner::setContent(const QString &title, const QString &message)
{
    amber_ = title.contains(QLatin1String("Pending")) || title.contains(QLatin1String("Required"));
    const QColor iconColor = amber_ ? QColor(0xD97706) : QColor(0xDC2626);
    const QColor circle = amber_ ? QColor(0xFEF3C7) : QColor(0xFEE2E2);
    QPixmap badge(28, 28);
    badge.fill(Qt::transparent);
    {
        QPainter painter(&badge);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(circle);
        painter.drawEllipse(QRectF(0, 0, 28, 28));
        painter.drawPixmap(6, 6, iconOf(amber_ ? QStringLiteral("info_outlined") : QStringLiteral("error_outline_rounded"), 16, iconColor));
    }
    icon_->setPixmap(badge);

    const auto paint = [](QLabel *label, const QColor &color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    };
    paint(title_, amber_ ? QColor(0x92400E) : QColor(0x991B1B));
    paint(message_, amber_ ? QColor(0xB45309) : QColor(0xB91C1C));
    title_->setText(title);
    message_->setText(message);
    setAccessibleName(title);
    setAccessibleDescription(message);
    update();
}

QString Banner::title() const
{
    return title_->text();
}

QString Banner::message() const
{
    return message_->text();
}

void Banner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(amber_ ? QColor(0xFDE68A) : QColor(0xFECACA), 1));
    painter.setBrush(amber_ ? QColor(0xFFFBEB) : QColor(0xFEF2F2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// --- DemoButton -----------------------------------------------------------------

DemoButton::DemoButton(const QString &emoji, const QString &title, const QStringList &lines, QColor color, QWidget *parent)
    : PaintedButton(parent)
    , emoji_(emoji)
    , lines_(lines)
    , color_(color)
{
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(lines.join(QLatin1String(", ")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DemoButton::sizeHint() const
{
    const int line = QFontMetrics(Fonts::inter(10.5, QFont::Medium)).lineSpacing();
    return {160, 12 + 20 + 4 + int(lines_.size()) * line + 12};
}

QSize DemoButton::minimumSizeHint() const
{
    return {80, sizeHint().height()};
}

void DemoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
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
    const int titleX = pad + emojiWidth + 6;
    painter.drawText(QRect(titleX, pad, width() - pad - titleX, 20), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(titleFont).elidedText(text(), Qt::ElideRight, width() - pad - titleX));

    painter.setFont(lineFont);
    painter.setPen(detailGrey);
    const QFontMetrics metrics(lineFont);
    int y = pad + 20 + 4;
    for (const QString &line : lines_) {
        painter.drawText(QRect(pad, y, room, metrics.lineSpacing()), Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(line, Qt::ElideRight, room));
        y += metrics.lineSpacing();
    }
    paintFocusRing(painter, shape, 14, color_);
}

// --- Card -----------------------------------------------------------------------

Card::Card(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loginCard"));
    setMaximumWidth(440 + 2 * shadow);
}

void Card::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(shadow, shadow, -shadow, -shadow);
    painter.setPen(Qt::NoPen);
    // A soft shadow, slightly below the card.
    for (int i = shadow; i >= 1; --i) {
        painter.setBrush(faded(QColor(0x0F172A), 0.006 * (shadow - i + 1) / 1.5));
        painter.drawRoundedRect(card.adjusted(-i, -i + 6, i, i + 6), 28 + i, 28 + i);
    }
    painter.setPen(QPen(QColor(0xE2E8F0), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 28, 28);
}

QWidget *cardBadge()
{
    auto *badge = new QLabel;
    QPixmap pixmap(58, 58);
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
    painter.end();
    badge->setPixmap(pixmap);
    badge->setFixedSize(58, 58);
    return badge;
}

// --- LoginIllustrationPanel -----------------------------------------------------

LoginIllustrationPanel::LoginIllustrationPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loginIllustrationPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(48, 48, 48, 48);
    column->setSpacing(0);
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
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(0x1754F7));
    gradient.setColorAt(1, QColor(0x3B82F6));
    painter.fillRect(rect(), gradient);
}

} // namespace LoginViews
