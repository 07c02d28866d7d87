#pragma once

#include <QAbstractButton>

class QPainter;

// Whether the focus came from the keyboard (Tab, Backtab or a shortcut).
bool isKeyboardFocusReason(Qt::FocusReason reason);

// A button drawn by the subclass that shows a focus ring only when reached by
// the keyboard, as a desktop user expects. Its accessibility action (press,
// or toggle when checkable) clicks it, with the signals of a mouse click.
class PaintedButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PaintedButton(QWidget *parent = nullptr);

    // A head that opens and closes what is under it: checkable, and read as a
    // button that is expanded (and checked) while open and collapsed
    // otherwise, rather than as a check box; press and toggle open or close it.
    void makeDisclosure();
    bool isDisclosure() const { return disclosure_; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintFocusRing(QPainter &painter, const QRectF &shape, qreal radius, const QColor &color) const;
    bool keyboardFocus() const { return keyboardFocus_; }

private:
    bool keyboardFocus_ = false;
    bool disclosure_ = false;
};
