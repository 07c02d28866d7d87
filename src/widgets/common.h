#pragma once

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QList>
#include <QPixmap>
#include <QMargins>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QLabel;
class QPainter;

// The white bordered card that holds a section. The child sits inside the
// 1-pixel border with the padding around it; with less than 8 pixels of
// padding the card and its content are clipped, anti-aliased, to the rounded
// shape, so pictures at the edges keep the corners. The clip is four small
// squares above the content that lay the colour the card stands on outside
// the shape: only the corners are painted twice, never a picture of the
// whole card. Native children (web views) paint over them: give such content
// padding of 8 or more, where no clip is needed. A card may keep room around
// it for a soft shadow; such a card does not clip.
class CardContainer : public QWidget
{
    Q_OBJECT

public:
    explicit CardContainer(QWidget *child, const QMargins &padding = QMargins(), QWidget *parent = nullptr);
    CardContainer(QWidget *child, int padding, QWidget *parent = nullptr);

    QWidget *child() const { return child_; }
    QMargins padding() const { return padding_; }

    // The radius of the card's outer corners; `radius` unless told.
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    // Room around the card, inside the widget, for a soft shadow of the
    // colour slightly below it; the child keeps its padding inside the card.
    int shadow() const { return shadow_; }
    void setShadow(int room, const QColor &color);

    static constexpr qreal radius = 20;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChild();

    QPointer<QWidget> child_;
    QMargins padding_;
    qreal cornerRadius_ = radius;
    int shadow_ = 0;
    QColor shadowColor_;
    bool clipped_ = false;
    // The four corner squares while the card clips.
    QList<QWidget *> corners_;
};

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

// A tinted pill: the label in the colour on the colour at 10 % opacity.
class StatusBadge : public QWidget
{
    Q_OBJECT

public:
    StatusBadge(const QString &label, const QColor &color, QWidget *parent = nullptr);

    QString label() const { return label_; }
    QColor color() const { return color_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    QColor color_;
};

// A filled circle with the text upper-cased in white at its centre.
class AppAvatar : public QWidget
{
    Q_OBJECT

public:
    AppAvatar(const QString &text, int size, const QColor &color, QWidget *parent = nullptr);

    // The text as shown.
    QString shownText() const { return text_; }
    int diameter() const { return size_; }
    QColor color() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    int size_;
    QColor color_;
};

// The brand mark: three rounded squares and a circle on a 24 by 24 grid,
// filled (never stroked) in one colour. Draws the same picture for the same size.
class KorvelLogoPainter
{
public:
    explicit KorvelLogoPainter(const QColor &color = Qt::white);

    QColor color() const { return color_; }
    // Draws the mark into the area with its top left at the painter's origin.
    void paint(QPainter *painter, const QSizeF &size) const;

private:
    QColor color_;
};

// A drop shadow for a widget whose picture changes rarely (a logo, a badge):
// the widget and its blurred shadow are rendered once per size and pixel
// ratio, and every later paint reuses them. The widget calls invalidate()
// when its picture changes.
class CachedShadowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT

public:
    CachedShadowEffect(const QColor &color, const QPointF &offset, qreal blurRadius, QObject *parent = nullptr);

    void invalidate();
    // How many times the shadow has been rendered, for tests.
    int renders() const { return renders_; }

protected:
    void draw(QPainter *painter) override;

private:
    QPixmap cache_;
    QSizeF cacheSize_;
    QPointF cacheOrigin_;
    qreal cacheRatio_ = 0;
    int renders_ = 0;
};

// The brand tile: a blue rounded square with a soft shadow and the white mark
// in its middle 55 %. The corner radius stays 11 at every size.
class KorvelBrandLogo : public QWidget
{
    Q_OBJECT

public:
    explicit KorvelBrandLogo(int size, QWidget *parent = nullptr);

    int edge() const { return size_; }

    QSize sizeHint() const override;

    static constexpr qreal cornerRadius = 11;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int size_;
};
