#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

// One enrolment in a teacher's student list.
class StudentRosterEntry
{
public:
    StudentRosterEntry(QString name, QString mobile, QString courseTitle, double progress, QDateTime enrolledAt,
                       QString status);

    static StudentRosterEntry fromJson(const Json::Object &json);

    const QString &name() const { return name_; }
    // Shown as received (the service may mask it).
    const QString &mobile() const { return mobile_; }
    const QString &courseTitle() const { return courseTitle_; }
    // Fraction completed, 0 to 1.
    double progress() const { return progress_; }
    const QDateTime &enrolledAt() const { return enrolledAt_; }
    const QString &status() const { return status_; }

private:
    QString name_;
    QString mobile_;
    QString courseTitle_;
    double progress_;
    QDateTime enrolledAt_;
    QString status_;
};
