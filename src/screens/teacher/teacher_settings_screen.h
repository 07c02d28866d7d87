#pragma once

#include "models/teacher_records.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class TeacherIdCard;
class TeacherLogoutCard;
class TeacherPayoutSummary;
class TeacherPinCard;
class TeacherProfileForm;

// The teacher's "Settings" destination: the faculty ID card, the profile form
// with photo, CV, payout preference and privacy switch (all sent by one
// save), the payout summary, the PIN change and the logout. The profile's
// cards are shown only once the profile has loaded; a failed load offers
// "Retry" in the form's place, so a save can never send empty fields over
// the stored profile, while the PIN change and the logout work throughout.
class TeacherSettingsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherSettingsScreen(QWidget *parent = nullptr);

    AsyncView<TeacherProfileDetail> *asyncView() const { return view_; }
    bool saving() const { return saving_; }
    bool updatingPin() const;
    // The payout method the form holds; none before the profile has loaded.
    QString payoutMethod() const;

private:
    QWidget *buildPage();
    QWidget *buildProfile(const TeacherProfileDetail &detail);
    void showPhase(AsyncViewBase::Phase phase);
    // Brings every view made from the page's state up to date.
    void redraw();
    // The ID card and the payout summary, as the form holds them.
    void showCards();

    // The page's, not the form's: a reload makes a new form while a save runs.
    QCoro::Task<> save();

    AsyncView<TeacherProfileDetail> *view_ = nullptr;
    // The ID card and the payout summary: shown once the profile has loaded.
    QList<QPointer<QWidget>> profileCards_;
    bool saving_ = false;

    QPointer<TeacherProfileForm> form_;
    QPointer<TeacherIdCard> idCard_;
    QPointer<TeacherPayoutSummary> summary_;
    QPointer<TeacherPinCard> pinCard_;
    QPointer<TeacherLogoutCard> logoutCard_;
};
