// Where the sign-in token is kept between runs: the owner-only file, and the
// keychain store's rules over a keychain that answers as each test says, at
// once or late.

#include "fake_keychain.h"
#include "test_support.h"
#include "utils/api_exception.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace TestSupport;

namespace {

using Outcome = Keychain::Outcome;

// A file that cannot be opened reads as an empty string, just as an empty file does, so a test
// that expects no file copy can compare the result with QString().
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What TokenSaving told, in order.
class Told : public QObject
{
public:
    // The signals come from the one shared TokenSaving::instance(), so a Told has to exist before
    // the save under test starts. Passing this as the context ends the connections when the Told
    // goes.
    Told()
    {
        connect(&TokenSaving::instance(), &TokenSaving::waitingChanged, this,
                [this](bool waiting) { said << (waiting ? u"waiting"_s : u"over"_s); });
        connect(&TokenSaving::instance(), &TokenSaving::notKept, this, [this] { said << u"not kept"_s; });
    }
    QStringList said;
};

// The folder must exist already, since opening for writing creates the file but no folders. A
// failing QVERIFY returns from this helper alone: the test is marked failed, yet its body runs on.
// The text is flushed when file is destroyed on return.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestTokenStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"config/korvel/auth_token"_s);
        FileTokenStore store(path);
        // Neither the file nor its folders exist yet, and the load has to answer nothing.
        QVERIFY(!await(store.load()).has_value());

        await(store.save(u"tok-1"_s));
        QCOMPARE(await(store.load()).value(), u"tok-1"_s);

        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask drops the file-type bits that st_mode also carries. 0600 leaves reading and
        // writing to the owner alone; the folder checked next needs 0700, because the owner cannot
        // enter a directory without the execute bit.
        QCOMPARE(info.st_mode & 0777, 0600u);
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);

        await(store.save(u"tok-2"_s));
        QCOMPARE(await(store.load()).value(), u"tok-2"_s);

        // Saving nullopt removes the file instead of writing an empty one.
        await(store.save(std::nullopt));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!await(store.load()).has_value());
        // Removing twice is fine.
        await(store.save(std::nullopt));
    }

    // Where a new token goes by the keychain's answer, and what the next
    // start restores. A stale entry or file copy never comes back.
    void saveByKeychainAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("inFile");
        QTest::addColumn<QString>("restored");
        QTest::newRow("kept") << int(Outcome::ok) << u"older-file"_s << QString() << u"tok"_s;
        QTest::newRow("no keychain service") << int(Outcome::noService) << QString() << u"tok"_s << u"tok"_s;
        // Refused differs from no service: the token does not go to the file either, and an older
        // file copy is removed. The next start then restores nothing, although the keychain held
        // older-keychain before the save.
        QTest::newRow("refused") << int(Outcome::refused) << QString() << QString() << QString();
        QTest::newRow("refused, older file copy") << int(Outcome::refused) << u"older-file"_s << QString() << QString();
    }

    void saveByKeychainAnswer()
    {
        QFETCH(int, answer);
        QFETCH(QString, before);
        QFETCH(QString, inFile);
        QFETCH(QString, restored);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"auth_token"_s);
        if (!before.isEmpty())
            writeFile(path, before.toUtf8());
        auto state = std::make_shared<FakeKeychainState>();
        state->entry = u"older-keychain"_s;
        // The fake shares state with the test, which can go on changing the answers after the
        // store has taken ownership of the fake.
        KeychainTokenStore store(std::make_unique<FakeKeychain>(state), std::make_unique<FileTokenStore>(path));
        state->writeAnswer = Outcome(answer);
        await(store.save(u"tok"_s));
        QCOMPARE(fileText(path), inFile);

        // The next start, with the keychain answering again.
        state->writeAnswer.reset();
        // No token and an empty token both become QString() here, which is how the rows write
        // "nothing restored".
        const std::optional<QString> next = await(store.load());
        QCOMPARE(next.value_or(QString()), restored);
    }

    // Sign-out clears both stores; a keychain entry that cannot be cleared
    // is never restored, and is cleared once the keychain answers.
    void signOutByKeychainAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("removed") << int(Outcome::ok);
        QTest::newRow("no keychain service now") << int(Outcome::noService);
        QTest::newRow("refused") << int(Outcome::refused);
    }

    void signOutByKeychainAnswer()
    {
        QFETCH(int, answer);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"auth_token"_s);
        writeFile(path, "file-token");
        auto state = std::make_shared<FakeKeychainState>();
        state->entry = u"keychain-token"_s;
        KeychainTokenStore store(std::make_unique<FakeKeychain>(state), std::make_unique<FileTokenStore>(path));
        state->removeAnswer = Outcome(answer);
        await(store.save(std::nullopt));
        // The file copy goes whatever the keychain answered to the removal.
        QVERIFY(!QFile::exists(path));

        // Still unreachable for removal, readable all the same.
        QVERIFY(!await(store.load()).has_value());
        // With the prepared answer withdrawn, the next load still returns nothing and also
        // finishes the removal. The entry and the marker file are both gone after it, and the last
        // load shows that the token does not return without them.
        state->removeAnswer.reset();
        QVERIFY(!await(store.load()).has_value());
        QVERIFY(!state->entry.has_value());
        QVERIFY(!QFile::exists(store.markerPath()));
        QVERIFY(!await(store.load()).has_value());
    }

    // A save waits for the keychain up to answerWait, then lets its caller go
    // on; the write goes on, and a later save (a sign-out, another token)
    // is what the keychain ends up holding, whenever the older write lands.
    void lateAnswers_data()
    {
        QTest::addColumn<bool>("late");
        QTest::addColumn<int>("answer");
        // The second save made while the first write is out: empty for none, "logout" or "new
        // token". The calls column holds the whole order of keychain calls that must result.
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("restored");
        QTest::addColumn<bool>("keeps");
        QTest::addColumn<QStringList>("told");

        QTest::newRow("ok at once") << false << int(Outcome::ok) << QString() << QStringList{u"write tok"_s} << u"tok"_s
                                    << true << QStringList();
        QTest::newRow("ok late") << true << int(Outcome::ok) << QString() << QStringList{u"write tok"_s} << u"tok"_s << true
                                 << QStringList{u"waiting"_s, u"over"_s};
        QTest::newRow("fails late") << true << int(Outcome::refused) << QString() << QStringList{u"write tok"_s} << QString()
                                    << false << QStringList{u"waiting"_s, u"over"_s, u"not kept"_s};
        // The keeps column stays true though nothing is restored, because a sign-out that lands is
        // not a lost token. Compare "fails late", where the refusal turns it false and adds "not
        // kept" after "over".
        QTest::newRow("logout before a late ok") << true << int(Outcome::ok) << u"logout"_s
                                                 << QStringList{u"write tok"_s, u"remove"_s} << QString() << true
                                                 << QStringList{u"waiting"_s, u"over"_s};
        QTest::newRow("new token before a late ok") << true << int(Outcome::ok) << u"new token"_s
                                                    << QStringList{u"write tok"_s, u"write newer"_s} << u"newer"_s << true
                                                    << QStringList{u"waiting"_s, u"over"_s};
    }

    void lateAnswers()
    {
        QFETCH(bool, late);
        QFETCH(int, answer);
        QFETCH(QString, then);
        QFETCH(QStringList, calls);
        QFETCH(QString, restored);
        QFETCH(bool, keeps);
        QFETCH(QStringList, told);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"auth_token"_s);
        auto state = std::make_shared<FakeKeychainState>();
        // While holdWrites is set, a write stays unanswered until answerWrite() is called;
        // otherwise writeAnswer serves at once.
        state->holdWrites = late;
        state->writeAnswer = Outcome(answer);
        KeychainTokenStore store(std::make_unique<FakeKeychain>(state), std::make_unique<FileTokenStore>(path));
        Told saving;

        QCoro::Task<> first = store.save(u"tok"_s);
        if (late) {
            // Time is passed by hand, so the test need not sit through the real wait. One
            // millisecond short of answerWait ends no wait and says nothing; the last millisecond
            // ends exactly one.
            QCOMPARE(store.elapseForTesting(KeychainTokenStore::answerWait - 1ms), 0);
            QCOMPARE(saving.said, QStringList());
            QCOMPARE(store.elapseForTesting(1ms), 1);
        }
        // In the late rows this returns although the keychain has not answered yet. The task is
        // moved because a QCoro::Task cannot be copied.
        await(std::move(first));
        // Nothing has said the token is lost yet.
        QVERIFY(store.keepsToken());
        QCOMPARE(saving.said, late ? QStringList{u"waiting"_s} : QStringList());

        std::optional<QCoro::Task<>> second;
        if (then == u"logout"_s)
            second.emplace(store.save(std::nullopt));
        else if (then == u"new token"_s)
            second.emplace(store.save(u"newer"_s));
        // The later state waits its turn behind the write that is out.
        QCOMPARE(state->calls, QStringList{u"write tok"_s});
        if (late)
            QVERIFY(state->answerWrite(Outcome(answer)));
        // The answer to the first write lets the queued write of "newer" go out, and the fake
        // holds that one too. The test waits for it to turn up in held, then answers it.
        if (then == u"new token"_s) {
            QTRY_COMPARE(state->held.size(), 1);
            QVERIFY(state->answerWrite(Outcome::ok));
        }
        // Awaited after the held writes are answered, because the second save stands behind them.
        if (second)
            await(std::move(*second));
        // Every write has landed.
        QTRY_COMPARE(state->inFlight, 0);

        QCOMPARE(saving.said, told);
        QCOMPARE(state->calls, calls);
        QCOMPARE(store.keepsToken(), keeps);
        // No row leaves a copy in the file, not even the refused one.
        QVERIFY(!QFile::exists(path));
        // The next start.
        state->holdWrites = false;
        // A second store over the same state and path shares no memory with the first, so what it
        // loads was really stored.
        KeychainTokenStore next(std::make_unique<FakeKeychain>(state), std::make_unique<FileTokenStore>(path));
        QCOMPARE(await(next.load()).value_or(QString()), restored);
    }

    // The keychain answers just after the time is up, before the save has
    // gone on: the save finds the write ended, so nothing tells the window
    // it waits, which nothing would ever end.
    void answerAsTheWaitEnds_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("keeps");
        QTest::addColumn<QString>("restored");

        QTest::newRow("ok") << int(Outcome::ok) << true << u"tok"_s;
        QTest::newRow("refused") << int(Outcome::refused) << false << QString();
    }
    void answerAsTheWaitEnds()
    {
        QFETCH(int, answer);
        QFETCH(bool, keeps);
        QFETCH(QString, restored);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"auth_token"_s);
        auto state = std::make_shared<FakeKeychainState>();
        state->holdWrites = true;
        KeychainTokenStore store(std::make_unique<FakeKeychain>(state), std::make_unique<FileTokenStore>(path));
        Told saving;

        QCoro::Task<> saved = store.save(u"tok"_s);
        // The write is answered while the save is still suspended, so its wait is still there to
        // run out and the next line counts 1. Awaiting the save before these two steps would lose
        // that order.
        QVERIFY(state->answerWrite(Outcome(answer)));
        QCOMPARE(store.elapseForTesting(KeychainTokenStore::answerWait), 1);
        await(std::move(saved));
        QTRY_COMPARE(state->inFlight, 0);

        // Nothing is said in the refused row either; there the failure shows in keepsToken()
        // alone.
        QCOMPARE(saving.said, QStringList());
        QCOMPARE(store.keepsToken(), keeps);
        QVERIFY(!QFile::exists(path));
        state->holdWrites = false;
        KeychainTokenStore next(std::make_unique<FakeKeychain>(state), std::make_unique<FileTokenStore>(path));
        QCOMPARE(await(next.load()).value_or(QString()), restored);
    }

    // A save made with no keychain service leaves this state: the new token in the file and the
    // older entry still in the keychain. The load therefore has to prefer the file.
    void newerFileTokenWinsOverStaleKeychainEntry()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"auth_token"_s);
        writeFile(path, "newer");
        auto state = std::make_shared<FakeKeychainState>();
        state->entry = u"stale"_s;
        KeychainTokenStore store(std::make_unique<FakeKeychain>(state), std::make_unique<FileTokenStore>(path));
        QCOMPARE(await(store.load()).value(), u"newer"_s);
    }

    // A refused read must not look like "no token", which a caller could not tell from being
    // signed out, so load() fails with StorageError. The stored exception is rethrown inside the
    // macro to have its type checked.
    void refusedReadFails()
    {
        QTemporaryDir dir;
        auto state = std::make_shared<FakeKeychainState>();
        state->readAnswer = Outcome::refused;
        KeychainTokenStore store(std::make_unique<FakeKeychain>(state),
                                 std::make_unique<FileTokenStore>(dir.filePath(u"auth_token"_s)));
        QVERIFY_THROWS_EXCEPTION(StorageError, std::rethrow_exception(failureOf(store.load())));
    }

    // The tests' own store must keep what it holds across loads.
    void memoryStoreKeepsItsTokenOnLoad()
    {
        MemoryTokenStore store;
        await(store.save(u"kept"_s));
        QCOMPARE(await(store.load()).value_or(QString()), u"kept"_s);
        // The second load would come back empty if the first had moved the value out of the slot.
        QCOMPARE(await(store.load()).value_or(QString()), u"kept"_s);
        QCOMPARE(store.slot()->value_or(QString()), u"kept"_s);
    }

    void clientKeepsTokenInMemoryAtOnce()
    {
        auto store = std::make_unique<MemoryTokenStore>();
        // Taken before the store moves into the client; through it the test can still see and
        // change what the store holds.
        auto slot = store->slot();
        ApiClient &client = ApiClient::instance();
        client.setTokenStoreForTesting(std::move(store));
        // The in-memory value changes before the store is awaited.
        QCoro::Task<> pending = client.setToken(u"now"_s);
        QCOMPARE(client.token().value(), u"now"_s);
        await(std::move(pending));
        QCOMPARE(slot->value(), u"now"_s);

        *slot = u"stored"_s;
        // Loading replaces the value in memory with the stored one: "now" becomes "stored".
        await(client.loadToken());
        QCOMPARE(client.token().value(), u"stored"_s);
        // Clearing must reach the store as well, or the next loadToken() would bring "stored"
        // back.
        await(client.setToken(std::nullopt));
        QVERIFY(!slot->has_value());
        await(client.loadToken());
        QVERIFY(!client.token().has_value());
    }
};

// No widgets are used, so a QCoreApplication is enough; it supplies the event loop that the tasks
// and the QTRY macros need.
QTEST_GUILESS_MAIN(TestTokenStore)
#include "test_token_store.moc"
