#pragma once

#include "utils/json_tree.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The student's payments reply and invoice, kept as loosely as the service
// sends them: a text value in its text form whatever its JSON type, an amount
// only when it is a number, nothing for an absent or null key. The pages give
// the fallbacks, which depend on the other records (an invoice falls back on
// its order), so none is filled in here.

// One order of the payments reply.
struct StudentOrder
{
    std::optional<QString> id;
    std::optional<QString> orderNumber;
    std::optional<QString> courseId;
    std::optional<QString> courseTitle;
    std::optional<QString> teacherName;
    std::optional<QString> medium;
    std::optional<QString> paymentReference;
    std::optional<QString> gateway;
    std::optional<QString> date;
    std::optional<double> amount;
    // As received when a JSON text, read when used: reading a date takes the
    // zone's rules, which a long history would otherwise pay for in every row.
    QString createdAtText;

    // Only a text in a date's form.
    std::optional<QDateTime> createdAt() const;

    static StudentOrder fromJson(const Json::Object &json);
};

// One enrolled course of the payments reply.
struct StudentEnrollment
{
    std::optional<QString> id;
    std::optional<QString> orderNumber;
    std::optional<QString> courseId;
    std::optional<QString> courseTitle;
    std::optional<QString> teacherName;
    std::optional<QString> medium;
    std::optional<QString> enrolledAt;

    static StudentEnrollment fromJson(const Json::Object &json);
};

// The whole payments reply. List items that are not objects are passed over,
// and so is a "stats" that is not an object.
struct StudentSubscriptions
{
    QList<StudentOrder> orders;
    QList<StudentEnrollment> enrollments;
    std::optional<double> activeCoursesCount;
    std::optional<double> totalSpent;

    static StudentSubscriptions fromJson(const Json::Object &json);
};

// The service's invoice of one order.
struct StudentInvoice
{
    std::optional<QString> courseTitle;
    std::optional<QString> invoiceNumber;
    std::optional<QString> orderNumber;
    std::optional<QString> date;
    std::optional<QString> studentName;
    std::optional<QString> studentEmail;
    std::optional<QString> courseMedium;
    std::optional<QString> paymentMethod;
    std::optional<double> amount;
    std::optional<double> discountAmount;
    std::optional<double> gstAmount;
    std::optional<double> finalAmount;

    static StudentInvoice fromJson(const Json::Object &json);
};
