#pragma once

// The sample service run in-process with the visitor's and the student's
// routes, or the teacher's, and the client pointed at it with its token kept
// in memory: for tests that walk a whole flow on believable data. Undone
// when it goes.

#include "config.h"
#include "sample_service.h"
#include "services/api_client.h"
#include "services/auth_api.h"
#include "test_support.h"

#include <memory>

namespace TestSupport {

enum class SampleSide { student, teacher };

class LocalSampleService
{
public:
    explicit LocalSampleService(SampleSide side = SampleSide::student)
        : service_(0)
    {
        if (!service_.isListening())
            return;
        addAuthRoutes(service_);
        if (side == SampleSide::teacher) {
            addTeacherRoutes(service_);
        } else {
            addPublicRoutes(service_);
            addStudentRoutes(service_);
        }
        ApiClient &client = ApiClient::instance();
        client.setBaseUrlForTesting(service_.baseUrl());
        client.setTokenStoreForTesting(std::make_unique<MemoryTokenStore>());
    }

    ~LocalSampleService() { ApiClient::instance().setBaseUrlForTesting({}); }

    LocalSampleService(const LocalSampleService &) = delete;
    LocalSampleService &operator=(const LocalSampleService &) = delete;

    // The teacher's routes with the demo teacher signed in; null when the
    // service could not listen. A failed sign-in throws.
    static std::unique_ptr<LocalSampleService> withDemoTeacher()
    {
        auto local = std::make_unique<LocalSampleService>(SampleSide::teacher);
        if (!local->isListening())
            return nullptr;
        local->user_ = await(AuthApi::loginTeacher(Config::demoTeacherEmail(), Config::demoTeacherPassword()));
        return local;
    }

    bool isListening() const { return service_.isListening(); }
    // Who is signed in, for a service made signed in.
    const AppUser &user() const { return user_; }

private:
    SampleService service_;
    AppUser user_;
};

} // namespace TestSupport
