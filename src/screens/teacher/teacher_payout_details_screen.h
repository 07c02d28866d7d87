#pragma once

#include "models/teacher_records.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class BusyButton;
class QAbstractButton;
class QLineEdit;

// Where the administration sends the teacher's payouts: a UPI ID or a bank
// account. It starts from the details handed to it and never reloads them; a
// successful save closes it with true so the page that opened it reloads.
class TeacherPayoutDetailsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherPayoutDetailsScreen(PayoutDetails details, QWidget *parent = nullptr);

    // "upi", "bank", or the service's own value until a tab is chosen.
    QString method() const { return method_; }
    bool saving() const { return saving_; }

    QCoro::Task<> save();

private:
    void choose(const QString &method);
    void showMethod();
    void showSaving();

    PayoutDetails details_;
    QString method_;
    bool saving_ = false;

    QAbstractButton *upiTab_;
    QAbstractButton *bankTab_;
    QWidget *upiFields_;
    QWidget *bankFields_;
    QLineEdit *upiCtrl_;
    QLineEdit *accountHolderCtrl_;
    QLineEdit *bankNameCtrl_;
    QLineEdit *accountNumberCtrl_;
    QLineEdit *ifscCtrl_;
    BusyButton *save_;
};
