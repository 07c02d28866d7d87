/*
 * Shows messages one at a time in a strip laid over the bottom of a host widget. showMessage()
 * queues every message and starts one at once only if none is current. The timer's timeout goes
 * through dismiss(), which clears the current message and has showNext() take the next. An empty
 * current_ means the bar is idle and hidden, and the event filter then leaves its place alone.
 */
#include "widgets/message_bar.h"

#include "theme/fonts.h"
#include "widgets/display_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

MessageBar::MessageBar(QWidget *host)
    : QWidget(host)
    , host_(host)
    , label_(new QLabel(this))
    , timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("messageBar"));
    setAttribute(Qt::WA_StyledBackground, false);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setFont(Fonts::inter(14));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, QColor(0xF2F0F4));
    label_->setPalette(palette);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(label_);

    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &MessageBar::dismiss);
    host_->installEventFilter(this);
    hide();
}

MessageBar *MessageBar::containing(const QWidget *widget)
{
    // A dialog's bar is the one of the window it was opened from.
    const QWidget *outermost = widget;
    // The climb goes on past window borders, and the nearest bar wins. With none found, the new
    // bar becomes a child of the outermost widget, where the next search finds it.
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *bar = at->findChild<MessageBar *>(QString(), Qt::FindDirectChildrenOnly))
            return bar;
        outermost = at;
    }
    if (!outermost)
        return nullptr;
    return new MessageBar(const_cast<QWidget *>(outermost));
}

QColor MessageBar::defaultBackground()
{
    return QColor(0x303034);
}

QColor MessageBar::successBackground()
{
    return QColor(0x059669);
}

void MessageBar::showMessage(const QString &text, MessageOptions options)
{
    QColor background = defaultBackground();
    if (options.background)
        background = *options.background;
    else if (options.success)
        background = successBackground();
    queue_.enqueue(Message{text, background, options.duration});
    if (!current_)
        showNext();
}

void MessageBar::dismiss()
{
    timer_->stop();
    // Cleared before showNext(), which leaves it empty when nothing waits, so that a later
    // showMessage() starts at once.
    current_.reset();
    hide();
    showNext();
}

void MessageBar::elapseForTesting(std::chrono::milliseconds time)
{
    // With two messages of 4000 ms and a time of 5000, the first uses up 4000 and goes; the second
    // gets the remaining 1000, and the timer is started with 3000. A duration met exactly also
    // ends its message.
    while (current_ && time >= current_->duration - elapsed_) {
        time -= current_->duration - elapsed_;
        dismiss();
    }
    if (!current_)
        return;
    elapsed_ += time;
    timer_->start(current_->duration - elapsed_);
}

QString MessageBar::text() const
{
    // The text as it was asked for, not the form displayText() made for the label.
    return current_ ? current_->text : QString();
}

void MessageBar::showNext()
{
    if (queue_.isEmpty())
        return;
    current_ = queue_.dequeue();
    elapsed_ = std::chrono::milliseconds(0);
    // A message often carries the service's own words.
    const QString shown = displayText(current_->text);
    label_->setText(shown);
    setAccessibleName(shown);
    // Placed after the label has its text, since the height depends on how the text wraps.
    place();
    show();
    raise();
    update();
    timer_->start(current_->duration);
}

void MessageBar::place()
{
    const int width = host_->width();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    setGeometry(0, host_->height() - height, width, height);
}

bool MessageBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == host_ && event->type() == QEvent::Resize && current_)
        place();
    // A new child of the host is stacked above its siblings and would cover the bar.
    if (watched == host_ && event->type() == QEvent::ChildAdded && current_)
        raise();
    return QWidget::eventFilter(watched, event);
}

void MessageBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), current_ ? current_->background : defaultBackground());
}

void showMessage(const QWidget *from, const QString &text, MessageOptions options)
{
    if (MessageBar *bar = MessageBar::containing(from))
        bar->showMessage(text, options);
}
