// The token store where no keychain service is installed at all. CTest runs
// it on a session bus that has no secret service, not even one to start on
// demand (scripts/with-keyring --without-service): the token goes to the
// owner-only file and is there at the next start.

#include "test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

class TestKeychainAbsent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptInTheOwnerOnlyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"config/auth_token"_s);
        {
            KeychainTokenStore store(makeSystemKeychain(u"korvel-lms-test"_s), std::make_unique<FileTokenStore>(path));
            await(store.save(u"file-token"_s));
            QVERIFY2(QFile::exists(path), "with no keychain service the token was not kept in the file");
            QVERIFY(store.keepsToken());
            QCOMPARE(QFileInfo(path).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                       | QFileDevice::WriteUser),
                     QFileDevice::Permissions());
            QVERIFY(!QFile::exists(store.markerPath()));
        }

        // The next start.
        KeychainTokenStore next(makeSystemKeychain(u"korvel-lms-test"_s), std::make_unique<FileTokenStore>(path));
        const std::optional<QString> loaded = await(next.load());
        QVERIFY(loaded.has_value());
        QCOMPARE(*loaded, u"file-token"_s);

        await(next.save(std::nullopt));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!await(next.load()).has_value());
    }
};

QTEST_GUILESS_MAIN(TestKeychainAbsent)
#include "test_keychain_absent.moc"
