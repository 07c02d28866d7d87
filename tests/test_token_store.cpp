// Where the sign-in token is kept between runs: the owner-only file and the
// system keychain (skipped where no keychain service answers).

#include "test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace TestSupport;

class TestTokenStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"config/korvel/auth_token"_s);
        FileTokenStore store(path);
        QVERIFY(!await(store.load()).has_value());

        await(store.save(u"tok-1"_s));
        QCOMPARE(await(store.load()).value(), u"tok-1"_s);

        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);

        await(store.save(u"tok-2"_s));
        QCOMPARE(await(store.load()).value(), u"tok-2"_s);

        await(store.save(std::nullopt));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!await(store.load()).has_value());
        // Removing twice is fine.
        await(store.save(std::nullopt));
    }

    void keychainRoundTrip()
    {
        QTemporaryDir dir;
        const QString fallbackPath = dir.filePath(u"auth_token"_s);
        KeychainTokenStore store(u"korvel-lms-test"_s, std::make_unique<FileTokenStore>(fallbackPath));
        await(store.save(u"kc-token"_s));
        if (QFile::exists(fallbackPath)) {
            // No keychain here: the file stood in, which is the fallback's job.
            QCOMPARE(await(store.load()).value(), u"kc-token"_s);
            await(store.save(std::nullopt));
            QVERIFY(!QFile::exists(fallbackPath));
            QSKIP("no keychain service answers on this machine");
        }
        QCOMPARE(await(store.load()).value(), u"kc-token"_s);
        await(store.save(std::nullopt));
        QVERIFY(!await(store.load()).has_value());
        QVERIFY(!QFile::exists(fallbackPath));
    }

    void clientKeepsTokenInMemoryAtOnce()
    {
        auto store = std::make_unique<MemoryTokenStore>();
        auto slot = store->slot();
        ApiClient &client = ApiClient::instance();
        client.setTokenStoreForTesting(std::move(store));
        // The in-memory value changes before the store is awaited.
        QCoro::Task<> pending = client.setToken(u"now"_s);
        QCOMPARE(client.token().value(), u"now"_s);
        await(std::move(pending));
        QCOMPARE(slot->value(), u"now"_s);

        *slot = u"stored"_s;
        await(client.loadToken());
        QCOMPARE(client.token().value(), u"stored"_s);
        await(client.setToken(std::nullopt));
        QVERIFY(!slot->has_value());
        await(client.loadToken());
        QVERIFY(!client.token().has_value());
    }
};

QTEST_GUILESS_MAIN(TestTokenStore)
#include "test_token_store.moc"
