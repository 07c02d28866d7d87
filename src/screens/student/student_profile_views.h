#pragma once

// The views of the student profile page: the photo box, the identity card,
// its two-column arrangement and its form fields.

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class ElidedLabel;
class FormField;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace ProfileViews {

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

// The blue student identity card.
class StudentIdCard : public QWidget
{
    Q_OBJECT

public:
    explicit StudentIdCard(QWidget *parent = nullptr);

    AvatarBox *avatar() const { return avatar_; }
    void setPerson(const QString &name, const QString &mobile, const QString &email);
    void setLocation(const QString &location);
    void setMemberSince(const QString &since);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AvatarBox *avatar_;
    ElidedLabel *name_;
    QLabel *mobile_;
    ElidedLabel *email_;
    QLabel *location_;
    QLabel *since_;
};

// The page's cards: from 960 pixels of its own width the form on the left
// (7 parts) and the rest on the right (5 parts), else one column with the
// identity card first.
class ProfileColumns : public QWidget
{
    Q_OBJECT

public:
    ProfileColumns(QWidget *idCard, QWidget *personal, QWidget *pin, QWidget *logout, QWidget *parent = nullptr);

    bool isWide() const { return wide_; }
    static constexpr int wideFrom = 960;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool wide);

    QWidget *idCard_;
    QWidget *personal_;
    QWidget *pin_;
    QWidget *logout_;
    QHBoxLayout *row_;
    QVBoxLayout *left_;
    QVBoxLayout *right_;
    bool wide_ = false;
    bool arranged_ = false;
};

// City, state and postal code: in one row from 420 pixels (the postal code
// 100 wide), else the city alone and the other two below.
class AddressRow : public QWidget
{
public:
    AddressRow(QWidget *city, QWidget *state, QWidget *pinCode, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool wide);

    QWidget *city_;
    QWidget *state_;
    QWidget *pinCode_;
    QGridLayout *grid_;
    std::optional<bool> wide_;
};

// A one-line input without a frame of its own, for a boxed field.
QLineEdit *lineInput();
// The boxed field with its upper-case caption above; the caption names the editor.
FormField *field(const QString &caption, QWidget *editor, int boxHeight = 42);
// "Mar 2025".
QString monthYear(const QDateTime &instant);

} // namespace ProfileViews
