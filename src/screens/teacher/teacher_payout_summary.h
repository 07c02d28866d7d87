#pragma once

#include <QWidget>

class ElidedLabel;
class QLabel;
class TeacherPayoutPreferences;

// The settings page's side card of the payout: the chosen method, where the
// earnings go and the revenue shares, as the form's payout section holds them.
class TeacherPayoutSummary : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherPayoutSummary(QWidget *parent = nullptr);

    // Shows what the section holds now; it does not follow the typing by itself.
    void showPayout(const TeacherPayoutPreferences &payout);

private:
    QLabel *methodPill_;
    QLabel *icon_;
    ElidedLabel *line_;
    ElidedLabel *share_;
    QLabel *percent_;
};
