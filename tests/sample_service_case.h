#pragma once

// A test case on the sample service run in-process, for tests that walk a
// whole flow on believable data: the visitor's and the student's routes, or
// the teacher's, and the client pointed at it with its token kept in memory,
// signed in as the case's user from initTestCase to cleanupTestCase.

#include "models/app_user.h"

#include <QObject>

#include <memory>

class SampleService;

namespace TestSupport {

// Who a case runs as. A visitor starts every test function signed out; a
// demo user stays signed in through the case, its functions sharing the
// service's state.
enum class SampleUser { visitor, demoStudent, demoTeacher };

class SampleServiceCase : public QObject
{
    Q_OBJECT

public:
    explicit SampleServiceCase(SampleUser user = SampleUser::visitor);
    ~SampleServiceCase() override;

protected:
    std::unique_ptr<SampleService> service;

    // Who signed in, for a case of a demo user.
    const AppUser &user() const { return user_; }

    // Qt Test calls the most derived slot of each name: a case class that
    // has its own calls these from it.
protected Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

private:
    SampleUser as_;
    AppUser user_;
};

} // namespace TestSupport
