#pragma once

// Views the sign-in and registration screens share: the outlined input box,
// the two-tab role switch and the submit button with its busy spinner.

#include "models/app_user.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class QHBoxLayout;
class QVariantAnimation;
class Spinner;

namespace AuthViews {

QPixmap iconOf(const QString &name, int size, const QColor &color);
// The colour at the given opacity (0 to 1).
QColor faded(QColor color, qreal opacity);

// Colours of an input box in its idle, focused and error states.
struct InputLook
{
    QColor fill;
    QColor errorFill;
    QColor border;
    QColor focusBorder;
    QColor errorBorder;
    qreal focusWidth = 1.5;
    qreal errorFocusWidth = 1.5;
};

// A rounded, filled outline around an editor (and its icons), drawn by
// focus and error state. Clicks anywhere in it go to the editor.
class InputBox : public QFrame
{
    Q_OBJECT

public:
    explicit InputBox(InputLook look, QWidget *parent = nullptr);

    QHBoxLayout *row() const { return row_; }
    // The editor that takes the focus for the box.
    void setEditor(QWidget *editor);
    void setError(bool error);
    bool hasError() const { return error_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool focused() const;

    InputLook look_;
    QHBoxLayout *row_;
    QWidget *editor_ = nullptr;
    bool error_ = false;
};

// A button drawn by the caller that shows a focus ring only when reached by
// the keyboard, as a desktop user expects.
class PaintedButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PaintedButton(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintFocusRing(QPainter &painter, const QRectF &shape, qreal radius, const QColor &color) const;
    bool keyboardFocus() const { return keyboardFocus_; }

private:
    bool keyboardFocus_ = false;
};

// The light grey pill with the "Student" and "Teacher" tabs.
class RoleSwitch : public QWidget
{
    Q_OBJECT

public:
    enum class Look {
        // The selected tab raised, sliding over 200 ms.
        raised,
        // The selected tab white with a light border, at once.
        bordered,
    };

    explicit RoleSwitch(Look look, QWidget *parent = nullptr);

    UserRole role() const { return role_; }
    // Shows the role as selected; emits nothing.
    void setRole(UserRole role);
    QAbstractButton *tab(UserRole role) const;

    static QColor roleColor(UserRole role);

Q_SIGNALS:
    // A tab was chosen by the user.
    void chosen(UserRole role);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Tab;

    QRectF thumbRect() const;
    void placeTabs();

    Look look_;
    UserRole role_ = UserRole::student;
    // 0 with the student tab selected, 1 with the teacher tab.
    qreal position_ = 0;
    QVariantAnimation *slide_;
    Tab *student_;
    Tab *teacher_;
};

// The full-width submit button in one colour. While busy it is disabled and a
// small white spinner stands in for its label.
class BusyButton : public QPushButton
{
    Q_OBJECT

public:
    BusyButton(const QString &label, QColor color, bool forwardArrow, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void setColor(QColor color);
    void setLabel(const QString &label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QColor color_;
    bool forwardArrow_;
    bool busy_ = false;
    bool keyboardFocus_ = false;
    Spinner *spinner_;
};

} // namespace AuthViews
