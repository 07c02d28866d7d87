#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs the code in its scope as a user in `zone` ("Asia/Kolkata"), and puts
// the machine's own zone back after. Qt reads the zone again on every local
// time conversion, so a change here holds from the next one.
class LocalZone
{
public:
    explicit LocalZone(const char *zone)
        : hadZone_(qEnvironmentVariableIsSet("TZ"))
        , oldZone_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (hadZone_)
            qputenv("TZ", oldZone_);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    bool hadZone_;
    QByteArray oldZone_;
};
