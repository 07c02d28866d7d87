#pragma once

// The sections of the sign-in screen: its fields, the banner, the demo
// buttons, the card and the brand panel of the wide layout.

#include "screens/auth/auth_views.h"

#include <QFrame>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace LoginViews {

// A label of plain text in the font and colour.
QLabel *plainLabel(const QString &text, const QFont &labelFont, const QColor &color, QWidget *parent = nullptr);

// The upper-cased caption above a field, the field's buddy.
QLabel *fieldLabel(const QString &text, QWidget *buddy);

// One input of the sign-in card: a leading icon, an optional fixed prefix,
// the text, an optional eye button, and the error under it.
class LoginField : public QWidget
{
    Q_OBJECT

public:
    LoginField(const QString &name, const QString &iconName, const QString &hint, QWidget *parent = nullptr);

    QLineEdit *input() const { return input_; }
    void setPrefix(const QString &prefix);
    // The eye button that shows or hides the text; the caller decides what
    // a click does.
    QAbstractButton *addEyeButton();
    void setObscured(bool obscured);
    void setError(const std::optional<QString> &error);
    // The error shown under the field, or an empty text.
    QString error() const;

private:
    AuthViews::InputBox *box_;
    QLineEdit *input_;
    QLabel *error_;
    QAbstractButton *eye_ = nullptr;
};

// The titled banner above a form's submit button.
class Banner : public QFrame
{
    Q_OBJECT

public:
    explicit Banner(QWidget *parent = nullptr);

    // An amber tone for titles that speak of something pending or required,
    // red for the rest.
    void setContent(const QString &title, const QString &message);

    QString title() const;
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool amber_ = false;
    QLabel *icon_;
    QLabel *title_;
    QLabel *message_;
};

// A button of the demo box: emoji and title, then the sign-in details.
class DemoButton : public AuthViews::PaintedButton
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

// The white card with a soft shadow that holds the sign-in form.
class Card : public QWidget
{
    Q_OBJECT

public:
    explicit Card(QWidget *parent = nullptr);

    // The room around the card that its shadow takes.
    static constexpr int shadow = 14;

protected:
    void paintEvent(QPaintEvent *event) override;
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
