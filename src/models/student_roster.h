#pragma once

#include "utils/json_tree.h"

#include <QDateTime>
#include <QString>

// One enrolment in a teacher's student list.
struct StudentRosterEntry
{
    QString name;
    // Shown as received (the service may mask it).
    QString mobile;
    QString courseTitle;
    // Fraction completed, 0 to 1.
    double progress = 0;
    // As received, read when shown: reading a date takes the zone's rules,
    // which a long roster would otherwise pay for in every row.
    QString enrolledAtText;
    QString status = QStringLiteral("active");

    // The time of reading when the reply gave no date that reads.
    QDateTime enrolledAt() const;

    static StudentRosterEntry fromJson(const Json::Object &json);
};
