#pragma once

#include <QColor>
#include <QQueue>
#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;
class QTimer;

// How a message is shown: 4 seconds in the default colour unless told otherwise.
struct MessageOptions
{
    // Green background; ignored when a background is given.
    bool success = false;
    std::optional<QColor> background;
    std::chrono::milliseconds duration{4000};

    static MessageOptions successful(std::chrono::milliseconds duration = std::chrono::milliseconds(4000))
    {
        return MessageOptions{true, std::nullopt, duration};
    }
    static MessageOptions lasting(std::chrono::milliseconds duration) { return MessageOptions{false, std::nullopt, duration}; }
    static MessageOptions colored(QColor background, std::chrono::milliseconds duration = std::chrono::milliseconds(4000))
    {
        return MessageOptions{false, background, duration};
    }
};

// The bottom message bar of a window. It belongs to the window, not to the
// page that asks for it, so a message stays while pages come and go. Messages
// asked for while one is shown wait their turn.
class MessageBar : public QWidget
{
    Q_OBJECT

public:
    // Lies over the bottom edge of the host, across its whole width.
    explicit MessageBar(QWidget *host);

    // The bar of the widget's window; one is made for a window that has none.
    static MessageBar *containing(const QWidget *widget);

    void showMessage(const QString &text, MessageOptions options = {});
    // Ends the message shown now; the next waiting one follows.
    void dismiss();

    // The message shown now, or an empty text.
    QString text() const;
    QColor background() const { return current_ ? current_->background : QColor(); }
    std::chrono::milliseconds duration() const { return current_ ? current_->duration : std::chrono::milliseconds(0); }
    int waiting() const { return int(queue_.size()); }

    static QColor defaultBackground();
    static QColor successBackground();

    // Test seam for time: `time` passes now for the shown message, as if it
    // had gone by. One whose duration is used up goes, the next one waiting
    // is shown and the rest of `time` passes for it; the bar's own timer
    // then counts down what is left.
    void elapseForTesting(std::chrono::milliseconds time);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Message
    {
        QString text;
        QColor background;
        std::chrono::milliseconds duration;
    };

    void showNext();
    void place();

    QWidget *host_;
    QLabel *label_;
    QTimer *timer_;
    std::optional<Message> current_;
    // How much of the shown message's duration a test let pass.
    std::chrono::milliseconds elapsed_{0};
    QQueue<Message> queue_;
};

// Shows the text in the bar of the widget's window.
void showMessage(const QWidget *from, const QString &text, MessageOptions options = {});
