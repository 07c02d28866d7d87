#pragma once

#include "utils/json.h"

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
    QDateTime enrolledAt = QDateTime::currentDateTime();
    QString status = QStringLiteral("active");

    static StudentRosterEntry fromJson(const Json::Object &json);
};
