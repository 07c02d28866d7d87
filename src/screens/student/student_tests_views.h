#pragma once

// Small views shared by the pages of the student's test flow.

#include "widgets/outlined_button.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class Banner;

namespace TestsViews {

// The white top bar of a test page: the standard back control when asked,
// the title, and room at its right end.
class TopBar : public QWidget
{
    Q_OBJECT

public:
    TopBar(const QString &title, bool back, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }
    void setTitle(const QString &title);
    // Adds a view at the right end.
    void addTrailing(QWidget *widget);

private:
    QLabel *title_;
    QHBoxLayout *row_;
};

// A bar with rounded ends filled to a fraction from the left.
class LinearBar : public QWidget
{
    Q_OBJECT

public:
    LinearBar(int height, QColor fill, QColor track, QWidget *parent = nullptr);

    void setFraction(double fraction);
    double fraction() const { return fraction_; }
    QColor fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double fraction_ = 0;
    QColor fill_;
    QColor track_;
};

// A rounded pill with an optional icon and a label.
class Pill : public QWidget
{
    Q_OBJECT

public:
    Pill(const QString &icon, const QString &text, QColor color, QColor fill, double fontSize = 10,
         QWidget *parent = nullptr);

    QString text() const;
    QColor color() const { return color_; }
    // How the pill stands around its text: padding, the gap after the icon,
    // and the icon's side for the text's size.
    static constexpr int padStart = 8;
    static constexpr int padEnd = 9;
    static constexpr int padY = 3;
    static constexpr int iconGap = 4;
    static int iconSide(double fontSize) { return int(fontSize + 3); }
    void setLook(const QString &text, QColor color, QColor fill);
    // Another icon too; the pill keeps its room for one if it had one.
    void setLook(const QString &icon, const QString &text, QColor color, QColor fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString icon_;
    QColor color_;
    QColor fill_;
    QLabel *iconLabel_;
    QLabel *label_;
};

// The amber notice with an information icon.
Banner *amberNotice(const QString &text);

// A dimmed layer over the whole window with a spinner; it takes every click
// and key until it is closed. It is the window's, not the page's, so it can
// be closed whatever became of the page that opened it.
class ModalSpinner : public QWidget
{
    Q_OBJECT

public:
    // Covers the window of `from`.
    static QPointer<ModalSpinner> open(const QWidget *from);
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    explicit ModalSpinner(QWidget *window);
};

} // namespace TestsViews
