#pragma once

#include "models/teacher_records.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace TeacherSettingsViews {
class MethodTile;
}

// The settings form's payout section: the faculty share, the UPI and bank
// method tiles, and the fields of the chosen method (the other method's
// fields keep what they hold, and are sent all the same).
class TeacherPayoutPreferences : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherPayoutPreferences(QWidget *parent = nullptr);

    // The payout details and the revenue shares of the loaded profile.
    void fill(const TeacherProfileDetail &detail);
    // Brings the share, the tiles and the shown fields up to date.
    void redraw();

    // The chosen method as the service names it: "upi", "bank" or one the
    // client does not know, kept until a tile is clicked.
    QString method() const { return method_; }
    QString upiId() const;
    QString bankName() const;
    QString accountNumber() const;
    QString ifsc() const;
    QString accountHolder() const;
    double teacherShare() const { return teacherShare_; }
    double adminShare() const { return adminShare_; }

Q_SIGNALS:
    // A tile was clicked.
    void methodChosen();

private:
    QString method_ = QStringLiteral("upi");
    double teacherShare_ = 80;
    double adminShare_ = 20;

    QLineEdit *upi_;
    QLineEdit *bankName_;
    QLineEdit *accountNumber_;
    QLineEdit *ifsc_;
    QLineEdit *accountHolder_;
    QLabel *sharePill_ = nullptr;
    TeacherSettingsViews::MethodTile *upiTile_ = nullptr;
    TeacherSettingsViews::MethodTile *bankTile_ = nullptr;
    QWidget *upiFields_ = nullptr;
    QWidget *bankFields_ = nullptr;
};
