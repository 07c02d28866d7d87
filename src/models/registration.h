#pragma once

// What the registration form sends for each role. New accounts wait for
// approval; none of these signs anybody in.

#include "models/picked_file.h"

#include <QString>

#include <optional>

// An optional text left unset goes as null.
struct StudentRegistration
{
    QString name;
    QString mobile;
    std::optional<QString> email;
    // A whole number as text, from the media list.
    QString mediumId;
    std::optional<QString> targetDegree;
    std::optional<QString> state;
    std::optional<QString> city;
    QString pinCode;
};

// An optional text left unset is left out of the request.
struct TeacherRegistration
{
    QString name;
    QString mobile;
    QString email;
    QString qualification;
    QString subjectSpecialization;
    int experienceYears = 0;
    std::optional<QString> mediumId;
    std::optional<QString> state;
    std::optional<QString> city;
    std::optional<QString> bio;
    QString pinCode;
    // Sent as "photo" and "cv" whatever field they were picked for.
    std::optional<PickedFile> photo;
    std::optional<PickedFile> cv;
};
