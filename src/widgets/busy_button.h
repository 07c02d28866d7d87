#pragma once

#include <QColor>
#include <QPushButton>

class Spinner;

// The full-width submit button in one colour. While busy it is disabled and a
// small white spinner stands in for its label, or for its leading icon where
// the label says what is under way ("Saving...").
class BusyButton : public QPushButton
{
    Q_OBJECT

public:
    BusyButton(const QString &label, QColor color, bool forwardArrow, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void setColor(QColor color);
    void setLabel(const QString &label);
    // An icon after the label in place of the forward arrow.
    void setTrailingIcon(const QString &iconName);
    // An icon before the label.
    void setLeadingIcon(const QString &iconName);
    // Half the side of a square button makes it round; 14 unless told.
    void setCornerRadius(qreal radius);
    // The spinner's diameter while busy; 20 unless told.
    void setSpinnerDiameter(int diameter);
    // While busy, the label stays drawn and the spinner takes the leading
    // icon's place.
    void setLabelShownWhileBusy(bool shown);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Placement
    {
        QString label; // elided to the room there is
        int labelX = 0;
        int labelWidth = 0;
        QRect lead; // the leading icon's square, or the spinner's while busy
        QRect arrow;
    };
    QFont labelFont() const;
    Placement placement() const;
    // Where the spinner stands: centred, or first of the spinner and label.
    void placeSpinner();

    QColor color_;
    bool forwardArrow_;
    QString trailingIcon_ = QStringLiteral("arrow_forward_rounded");
    QString leadingIcon_;
    qreal radius_ = 14;
    bool busy_ = false;
    bool keyboardFocus_ = false;
    bool labelWhileBusy_ = false;
    Spinner *spinner_;
};
