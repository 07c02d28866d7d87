#pragma once

#include <QWidget>

// The teacher's profile, payout preference, PIN and sign-out.
class TeacherSettingsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherSettingsScreen(QWidget *parent = nullptr);
};
