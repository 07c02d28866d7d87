#pragma once

// The lesson player's video area: a 16:9 stack of the video surface, one
// covering layer and two corner controls at the top, clear of the video's
// own control bar.

#include <QPointer>
#include <QWidget>

class VideoPanel : public QWidget
{
    Q_OBJECT

public:
    explicit VideoPanel(QWidget *parent = nullptr);

    // The surface stays this panel's child across layouts; nullptr for none.
    void setSurface(QWidget *surface);
    // Replaces the covering layer (loading or placeholder); the old one is deleted.
    void setCover(QWidget *cover);
    // A control with rounded corners of `radius`: it is cut to that shape,
    // as nothing can show through it over a video drawn by another window.
    void setTopRight(QWidget *control, int radius);
    void setTopLeft(QWidget *control, int radius);

    QWidget *cover() const { return cover_; }
    QWidget *topRight() const { return topRight_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return QSize(900, 506); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void replace(QPointer<QWidget> &slot, QWidget *widget);
    void place();

    QPointer<QWidget> surface_;
    QPointer<QWidget> cover_;
    QPointer<QWidget> topRight_;
    QPointer<QWidget> topLeft_;
    int topRightRadius_ = 0;
    int topLeftRadius_ = 0;
};
