#pragma once

// The texts and figures of the teacher's result pages (one test's results,
// all results and the attempt review), apart from the views that show them.

#include "models/test_model.h"

#include <QList>
#include <QString>

#include <optional>

namespace ResultsRules {

// The score over the marks, each rounded to a whole number: "12/20".
QString scoreLine(double score, double total);
// The first character of the name, or "S" for a nameless student.
QString avatarInitial(const QString &name);
QString approvalLabel(bool approved);

// What the results of one test sum up to.
struct Figures
{
    int attempted = 0;
    int pending = 0;
    // 0 without attempts.
    double average = 0;
};
Figures figures(const QList<TeacherAttemptSummary> &attempts);

QString pendingText(int pending);
QString approvedText(int approvedCount);

// Whole minutes, rounded up, with "m": 61 seconds read "2m".
QString minutesText(int seconds);
// The feedback typed into the approval dialog, trimmed; nothing when blank.
std::optional<QString> feedback(const QString &typed);
// The notice after a successful approval or hold-back.
QString toggledText(bool wasApproved);

} // namespace ResultsRules
