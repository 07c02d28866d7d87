// The token store on the real system keychain. CTest runs it inside a
// throw-away keyring (scripts/with-keyring); without a keychain it fails, so
// a run cannot pass without the keychain having been used.

#include "test_support.h"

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
        await(store.save(u"kc-token"_s));
        QVERIFY2(!QFile::exists(fallbackPath), "no keychain service answered: the token went to the file");
        const std::optional<QString> loaded = await(store.load());
        QVERIFY2(loaded.has_value(), "the keychain did not keep the token");
        QCOMPARE(*loaded, u"kc-token"_s);

        await(store.save(std::nullopt));
        QVERIFY(!await(store.load()).has_value());
        QVERIFY(!QFile::exists(fallbackPath));
        QVERIFY(!QFile::exists(store.markerPath()));
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "test_keychain.moc"
