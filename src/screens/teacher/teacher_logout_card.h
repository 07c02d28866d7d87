#pragma once

#include <QCoroTask>
#include <QWidget>

class QAbstractButton;

// The settings page's logout: "Faculty Logout" and its button, which signs
// out and shows the sign-in, whatever the profile's load or a save does.
class TeacherLogoutCard : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherLogoutCard(QWidget *parent = nullptr);

    QAbstractButton *button() const { return button_; }

private:
    QCoro::Task<> logout();

    QAbstractButton *button_;
};
