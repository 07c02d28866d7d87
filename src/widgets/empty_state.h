#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The placeholder of an empty list: an icon on a pale tile, a bold title and
// a centred grey message.
class EmptyState : public QWidget
{
    Q_OBJECT

public:
    // `iconName` as for Icons::icon.
    EmptyState(const QString &iconName, const QString &title, const QString &message, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    QLabel *messageLabel() const { return message_; }

private:
    QLabel *title_;
    QLabel *message_;
};
