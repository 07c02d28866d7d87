/*
 * Runs a sample service inside the test process for one test case and points the shared client at
 * it, signed in when the case has a demo user. The service exists only from initTestCase to
 * cleanupTestCase, so a derived case with its own slots of those names must call these.
 */
#include "sample_service_case.h"

#include "config.h"
#include "sample_service.h"
#include "services/api_client.h"
#include "services/auth_api.h"
#include "test_support.h"

namespace TestSupport {

SampleServiceCase::SampleServiceCase(SampleUser user)
    : as_(user)
{
}

// Defined here, where SampleService is a complete type, as the unique_ptr needs to delete it.
SampleServiceCase::~SampleServiceCase() = default;

void SampleServiceCase::initTestCase()
{
    service = std::make_unique<SampleService>(0);
    QVERIFY(service->isListening());
    addAuthRoutes(*service);
    if (as_ == SampleUser::demoTeacher) {
        addTeacherRoutes(*service);
    } else {
        addPublicRoutes(*service);
        addStudentRoutes(*service);
    }
    ApiClient &client = ApiClient::instance();
    client.setBaseUrlForTesting(service->baseUrl());
    // Set before any sign-in, so that the token goes to memory.
    client.setTokenStoreForTesting(std::make_unique<MemoryTokenStore>());
    // A sign-in that fails throws, and the case goes no further.
    if (as_ == SampleUser::demoStudent)
        user_ = await(AuthApi::loginStudent(Config::demoStudentMobile(), Config::demoStudentPin()));
    else if (as_ == SampleUser::demoTeacher)
        user_ = await(AuthApi::loginTeacher(Config::demoTeacherEmail(), Config::demoTeacherPassword()));
}

void SampleServiceCase::cleanupTestCase()
{
    ApiClient &client = ApiClient::instance();
    await(client.setToken(std::nullopt));
    // The client lets go of the address before the service behind it is destroyed.
    client.setBaseUrlForTesting({});
    service.reset();
}

void SampleServiceCase::init()
{
    // Drops a token left by the previous test function; demo users keep theirs.
    if (as_ == SampleUser::visitor)
        await(ApiClient::instance().setToken(std::nullopt));
}

} // namespace TestSupport
