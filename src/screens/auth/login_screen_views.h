#pragma once

// The sections of the sign-in screen that only it shows: the demo buttons,
// the card's badge and the brand panel of the wide layout.

#include "widgets/painted_button.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace LoginViews {

// A button of the demo box: emoji and title, then the sign-in details.
class DemoButton : public PaintedButton
{
    Q_OBJECT

public:
    DemoButton(const QString &emoji, const QString &title, const QStringList &lines, QColor color,
               QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString emoji_;
    QStringList lines_;
    QColor color_;
};

// The 58 by 58 gradient square with the sign-in icon at the top of the card.
QWidget *cardBadge();

// The brand panel beside the card on a wide window.
class LoginIllustrationPanel : public QWidget
{
    Q_OBJECT

public:
    explicit LoginIllustrationPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace LoginViews
