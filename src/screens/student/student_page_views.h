#pragma once

// Small views the student dashboard and analytics pages build their cards
// from.

#include <QColor>
#include <QFont>

#include <functional>
#include <QPointer>
#include <QString>
#include <QWidget>

class AvatarBox;
class ElidedLabel;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace StudentPageViews {

// A plain-text label in the font and colour; wrapping when asked.
QLabel *text(const QString &text, const QFont &font, const QColor &color, bool wrap = false);
// A one-line label that ends with an ellipsis when short of room.
ElidedLabel *elided(const QString &text, const QFont &font, const QColor &color);
// A rounded square of `size` in the fill with the icon of `iconSize` centred.
QWidget *iconTile(const QString &icon, int size, int iconSize, const QColor &fill, const QColor &color, qreal radius);
// A profile form's photo: 64 pixels in the fill with a green check at its
// corner, in a holder of 70; the photo is given through `photo`.
QWidget *checkedPhoto(const QColor &fill, AvatarBox **photo);
// The icon alone at its size.
QLabel *icon(const QString &name, int size, const QColor &color);
// A small tinted pill with a label.
QLabel *badge(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill, int padX, int padY,
              int radius);
// A filled circle of the diameter.
QWidget *dot(int diameter, const QColor &color);
// The light grey page behind the cards.
void setPageBackground(QWidget *page);

// The column of a page inside the window's page padding. The padding, and
// the title's size when a title and its base size are given, follow the
// window's width as it changes.
class PageColumn : public QWidget
{
    Q_OBJECT

public:
    explicit PageColumn(QLabel *title = nullptr, double titleBaseSize = 0, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return column_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *column_;
    QPointer<QLabel> title_;
    double titleBaseSize_;
};

// A frameless vertical scroll over the page background holding the column;
// F5 and the context menu's "Refresh" run `refresh`.
QScrollArea *refreshableScroll(QWidget *content, const std::function<void()> &refresh);

} // namespace StudentPageViews
