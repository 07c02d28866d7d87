#pragma once

#include "models/medium_option.h"
#include "services/picked_file.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The media of instruction and self-registration; new accounts wait for
// approval, so nothing here signs anybody in.
class RegisterApi
{
public:
    static QCoro::Task<QList<MediumOption>> mediums();

    // Completes with the service's message. The medium id must be a whole
    // number; anything else fails before a request is made.
    static QCoro::Task<QString> registerStudent(QString name, QString mobile, std::optional<QString> email,
                                                QString mediumId, std::optional<QString> targetDegree,
                                                std::optional<QString> state, std::optional<QString> city,
                                                QString pinCode);

    // The photo and CV travel under the part names "photo" and "cv" whatever
    // field they were picked for.
    static QCoro::Task<QString> registerTeacher(QString name, QString mobile, QString email, QString qualification,
                                                QString subjectSpecialization, int experienceYears,
                                                std::optional<QString> mediumId, std::optional<QString> state,
                                                std::optional<QString> city, std::optional<QString> bio,
                                                QString pinCode, std::optional<PickedFile> photo,
                                                std::optional<PickedFile> cv);
};
