#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

// A picture loaded from a web address through the PictureCache. While it
// loads nothing is drawn; when the address is empty or cannot be loaded the
// placeholder the caller gave is shown in its place. Pictures are decoded off
// the GUI thread at the size they are shown, and reused by every view.
class NetworkImage : public QWidget
{
    Q_OBJECT

public:
    enum class Fit {
        cover, // fills the view, cropped
        contain, // whole picture, centred
    };

    // Takes ownership of the placeholder (may be nullptr: nothing is shown).
    NetworkImage(const QString &url, QWidget *placeholder = nullptr, QWidget *parent = nullptr);

    void setFit(Fit fit);
    // Rounds the picture's corners (the placeholder draws its own).
    void setCornerRadius(qreal radius);

    QString url() const { return url_; }
    bool hasImage() const { return !image_.isNull(); }
    // The device size of the decoded picture drawn now, for tests.
    QSize decodedSize() const { return image_.size(); }
    bool failed() const { return failed_; }
    QWidget *placeholder() const { return placeholder_; }

Q_SIGNALS:
    void loaded();
    void loadFailed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fetched(const QByteArray &bytes);
    void decoded(const QString &key, const QImage &image, const QSize &pictureSize);
    void showPlaceholder();
    // What a decode for the view as it is now is filed under.
    QString decodeKey() const;
    void requestDecode();

    QString url_;
    QByteArray bytes_;
    QImage image_;
    // The picture's own size, which places it whatever size it was decoded at.
    QSize pictureSize_;
    QString shownKey_;
    QString requestedKey_;
    QPointer<QWidget> placeholder_;
    Fit fit_ = Fit::cover;
    qreal radius_ = 0;
    bool failed_ = false;
};
