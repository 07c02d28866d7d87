#pragma once

// The views of the student profile page: the identity card and its
// two-column arrangement.

#include "widgets/avatar_box.h"
#include "widgets/id_card_frame.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class ElidedLabel;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace ProfileViews {

// The blue student identity card.
class StudentIdCard : public IdCardFrame
{
    Q_OBJECT

public:
    explicit StudentIdCard(QWidget *parent = nullptr);

    void setPerson(const QString &name, const QString &mobile, const QString &email);
    void setLocation(const QString &location);
    void setMemberSince(const QString &since);

private:
    ElidedLabel *name_;
    QLabel *mobile_;
    ElidedLabel *email_;
    QLabel *location_;
    QLabel *since_;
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

// "Mar 2025" in the user's zone.
QString monthYear(const QDateTime &instant);

} // namespace ProfileViews
