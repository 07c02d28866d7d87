#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

// A titled message in a tinted, bordered box with an icon on a circle, above
// a form's submit button. The place of use gives the tone's colours.
class Banner : public QFrame
{
    Q_OBJECT

public:
    struct Tone
    {
        QColor background;
        QColor border;
        QString iconName;
        QColor icon;
        QColor iconCircle;
        QColor title;
        QColor message;
    };

    explicit Banner(QWidget *parent = nullptr);

    void setContent(const Tone &tone, const QString &title, const QString &message);

    QString title() const;
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone tone_;
    QLabel *icon_;
    QLabel *title_;
    QLabel *message_;
};
