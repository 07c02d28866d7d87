// The token store on the real system keychain. CTest runs it inside a
// throw-away keyring (scripts/with-keyring); without a keychain it fails, so
// a run cannot pass without the keychain having been used. Last, the keyring
// is locked with nobody to answer its prompt, as on a session without one:
// the sign-in goes on without waiting for it.

#include "test_support.h"

#include "state/auth_controller.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

class TestKeychain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip()
    {
        QTemporaryDir dir;
        const QString fallbackPath = dir.filePath(u"auth_token"_s);
        KeychainTokenStore store(makeSystemKeychain(u"korvel-lms-test"_s), std::make_unique<FileTokenStore>(fallbackPath));
        // A keyring slow to answer (a loaded machine) outlasts the save's
        // wait: the write is still out then, and is read back once it landed.
        bool writing = false;
        QObject listening;
        QObject::connect(&TokenSaving::instance(), &TokenSaving::waitingChanged, &listening, [&](bool waiting) { writing = waiting; });
        await(store.save(u"kc-token"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!writing, 20'000);
        QVERIFY2(!QFile::exists(fallbackPath), "no keychain service answered: the token went to the file");
        const std::optional<QString> loaded = await(store.load());
        QVERIFY2(loaded.has_value(), "the keychain did not keep the token");
        QCOMPARE(*loaded, u"kc-token"_s);

        await(store.save(std::nullopt));
        QVERIFY(!await(store.load()).has_value());
        QVERIFY(!QFile::exists(fallbackPath));
        QVERIFY(!QFile::exists(store.markerPath()));
    }

    // Runs last: the keyring stays locked.
    void lockedKeyringDoesNotHoldUpSignIn()
    {
        const int locked = QProcess::execute(u"dbus-send"_s, {u"--session"_s, u"--print-reply"_s, u"--dest=org.freedesktop.secrets"_s,
                                                              u"/org/freedesktop/secrets"_s, u"org.freedesktop.Secret.Service.Lock"_s,
                                                              u"array:objpath:/org/freedesktop/secrets/aliases/default"_s});
        QCOMPARE(locked, 0);

        FakeService service;
        useFakeService(service);
        QTemporaryDir dir;
        const QString fallbackPath = dir.filePath(u"auth_token"_s);
        auto owned = std::make_unique<KeychainTokenStore>(makeSystemKeychain(u"korvel-lms-test"_s),
                                                          std::make_unique<FileTokenStore>(fallbackPath));
        KeychainTokenStore *store = owned.get();
        ApiClient::instance().setTokenStoreForTesting(std::move(owned));
        service.onJson("POST", u"/login"_s, 200, R"({"token":"locked-token","user":{"name":"Aarav Sharma","role":"student"}})");

        QStringList told;
        QObject listening;
        QObject::connect(&TokenSaving::instance(), &TokenSaving::waitingChanged, &listening,
                         [&](bool waiting) { told << (waiting ? u"waiting"_s : u"over"_s); });
        QObject::connect(&TokenSaving::instance(), &TokenSaving::notKept, &listening, [&] { told << u"not kept"_s; });

        AuthController auth;
        std::optional<AuthLoginResult> result;
        // The keyring's answer may land any time after the sign-in: what
        // the sign-in said is checked against the store as it found it.
        bool keptAtSignIn = false;
        QStringList toldAtSignIn;
        const auto signIn = [&]() -> QCoro::Task<> {
            result = co_await auth.loginStudent(u"6758422035"_s, u"749368"_s);
            keptAtSignIn = ApiClient::instance().keepsToken();
            toldAtSignIn = told;
        };
        QCoro::Task<> running = signIn();
        // The write waits on an unlock prompt nobody answers (here one that
        // cannot be shown, which the keyring gives up after a while); the
        // sign-in's wait for it ends on the test's word.
        int waited = 0;
        QTRY_VERIFY_WITH_TIMEOUT(result || (waited += store->elapseForTesting(KeychainTokenStore::answerWait)) > 0, 20'000);
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20'000);
        qInfo("sign-ins that stopped waiting for the keychain: %d", waited);

        QVERIFY(result->success);
        QVERIFY(auth.status() == AuthStatus::signedIn);
        QCOMPARE(ApiClient::instance().token(), std::optional<QString>(u"locked-token"_s));
        QVERIFY(!QFile::exists(fallbackPath));
        if (keptAtSignIn) {
            // The write was still out and might yet keep the sign-in: nothing
            // said otherwise, and the window was told that it waits.
            QVERIFY(!result->message);
            QCOMPARE(toldAtSignIn, QStringList{u"waiting"_s});
        } else {
            // The keyring gave up on its prompt before the sign-in went on.
            QCOMPARE(result->message, std::optional<QString>(AuthLoginResult::notRememberedText()));
            QVERIFY(!ApiClient::instance().keepsToken());
            QCOMPARE(toldAtSignIn, QStringList());
            QCOMPARE(told, QStringList());
        }
        ApiClient::instance().setTokenStoreForTesting(std::make_unique<MemoryTokenStore>());
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "test_keychain.moc"
