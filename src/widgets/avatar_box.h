#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QObject;

// What a photo box shows: the picked picture, else the picture at the
// address (the initial while it cannot be had), else the initial.
struct AvatarContent
{
    std::optional<QImage> picked;
    QString url;
    QString initial;

    bool operator==(const AvatarContent &) const = default;
};

// A rounded photo box of one size with the initial in heavy white type.
class AvatarBox : public QWidget
{
    Q_OBJECT

public:
    AvatarBox(int size, qreal radius, const QColor &fill, const QColor &border, double initialSize, QWidget *parent = nullptr);

    void setContent(const AvatarContent &content);
    const AvatarContent &content() const { return content_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *initialView() const;

    int size_;
    qreal radius_;
    QColor fill_;
    QColor border_;
    double initialSize_;
    AvatarContent content_;
    QPointer<QWidget> shown_;
    QHBoxLayout *layout_;
};

// Decodes a picked photo away from the interface thread, scaled to cover a
// square of `edge` logical pixels, and hands it to `done` on the interface
// thread unless `context` is gone by then (a null image for bytes that are
// no picture).
void decodePickedPhoto(const QByteArray &bytes, int edge, QObject *context, std::function<void(const QImage &)> done);
