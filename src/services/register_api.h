#pragma once

#include "models/medium_option.h"
#include "models/registration.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The media of instruction and self-registration; new accounts wait for
// approval, so nothing here signs anybody in.
class RegisterApi
{
public:
    static QCoro::Task<QList<MediumOption>> mediums();

    // Completes with the service's message. The medium id must be a whole
    // number; anything else fails before a request is made.
    static QCoro::Task<QString> registerStudent(StudentRegistration registration);

    // A multipart request: the texts, then the photo and the CV when picked.
    static QCoro::Task<QString> registerTeacher(TeacherRegistration registration);
};
