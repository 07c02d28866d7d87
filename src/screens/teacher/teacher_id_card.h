#pragma once

#include <QWidget>

class AvatarBox;
class ElidedLabel;
class QLabel;

// The blue faculty ID card beside the settings form, which follows the typing.
class TeacherIdCard : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherIdCard(QWidget *parent = nullptr);

    AvatarBox *avatar() const { return avatar_; }
    void setPerson(const QString &name, const QString &mobile, const QString &specialization);
    void setFacts(const QString &experience, const QString &location);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AvatarBox *avatar_;
    ElidedLabel *name_;
    QLabel *mobile_;
    ElidedLabel *specialization_;
    QLabel *experience_;
    ElidedLabel *location_;
};
