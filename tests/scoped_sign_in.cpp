/*
 * Stands a test's own auth controller in as the client's for one scope, then withdraws it and
 * drops the token.
 */
#include "scoped_sign_in.h"

#include "fake_service.h"
#include "services/api_client.h"
#include "test_support.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace TestSupport {

ScopedSignIn::ScopedSignIn()
{
    setAuthControllerForTesting(this);
}

// Once the delegated constructor is done the object counts as built, so the destructor still
// cleans up if setting the token throws.
ScopedSignIn::ScopedSignIn(const QString &token)
    : ScopedSignIn()
{
    await(ApiClient::instance().setToken(token));
}

ScopedSignIn::ScopedSignIn(FakeService &service, const QByteArray &meReply)
    : ScopedSignIn()
{
    signIn(service, meReply);
}

ScopedSignIn::~ScopedSignIn()
{
    setAuthControllerForTesting(nullptr);
    ApiClient &client = ApiClient::instance();
    if (!client.token())
        return;
    // An exception leaving a destructor would end the program.
    try {
        await(client.setToken(std::nullopt));
    } catch (const std::exception &) {
        // The client let the token go before its store refused; only the
        // store's copy is left.
    }
}

void ScopedSignIn::signIn(FakeService &service, const QByteArray &meReply, const std::optional<QString> &token)
{
    if (token)
        await(ApiClient::instance().setToken(*token));
    // The reply must be in place before the reload asks for it, and the token set before both.
    service.onJson("GET", u"/me"_s, 200, meReply);
    await(reloadUser());
}

} // namespace TestSupport
