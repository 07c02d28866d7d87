#pragma once

// Shared by the public and student routes of the sample service: the demo
// student's enrolments (a checkout enrols them) and small request helpers.

#include "sample_service.h"

#include <QHash>
#include <QUrlQuery>

#include <cmath>
#include <utility>

namespace SampleStudent {

// The demo student's account key.
inline QString account()
{
    return QStringLiteral("student");
}

bool isEnrolled(qint64 courseId);
// A paid checkout: the demo student gets the course and an order for it.
void enrol(const Json::Object &course, const QString &gateway, double amount, const QString &paymentReference);

} // namespace SampleStudent

namespace SampleForms {

// A query value, decoded; a blank may arrive as "+" or %20.
inline QString query(const RecordedRequest &request, const QString &key)
{
    QString text = request.query;
    text.replace(QLatin1Char('+'), QLatin1String("%20"));
    return QUrlQuery(text).queryItemValue(key, QUrl::FullyDecoded);
}

inline bool hasQuery(const RecordedRequest &request, const QString &key)
{
    return QUrlQuery(request.query).hasQueryItem(key);
}

// The text fields of a JSON or multipart body, each in its text form.
inline QHash<QString, QString> fields(const RecordedRequest &request)
{
    QHash<QString, QString> out;
    if (request.header("Content-Type").startsWith("multipart/")) {
        for (const RecordedPart &part : request.parts()) {
            if (!part.filename)
                out.insert(QString::fromUtf8(part.name), QString::fromUtf8(part.body));
        }
        return out;
    }
    const Json::Object body = request.json().value_or(Json::Object());
    for (const auto &entry : body) {
        if (!entry.value().is_null())
            out.insert(Json::toQString(entry.key()), Json::textForm(entry.value()));
    }
    return out;
}

// A 422 in the service's shape: the first message and every field's list.
inline StubReply invalid(const QList<std::pair<QString, QString>> &problems)
{
    Json::Object errors;
    for (const auto &[field, message] : problems)
        errors[field.toStdString()] = Json::Array{Json::value(message)};
    return SampleService::error(422, problems.first().second, errors);
}

// Rupee amounts go out as integers when whole, as the service writes them.
inline Json::Value amount(double value)
{
    const double whole = std::round(value);
    return std::fabs(value - whole) < 1e-9 ? Json::Value(qint64(whole)) : Json::Value(std::round(value * 100) / 100);
}

inline StubReply notFound(const QString &what)
{
    return SampleService::error(404, QStringLiteral("%1 not found.").arg(what));
}

} // namespace SampleForms
