// Files the user picks for an upload that the form cannot take: larger than
// the form's stated figure, empty, or named as a picture without being one.
// Each is refused under its field before anything is read or sent, and a
// good file still goes with the save.

#include "form_page_support.h"
#include "screens/auth/login_screen.h"
#include "screens/student/student_profile_screen.h"
#include "student_destination_harness.h"
#include "test_support.h"
#include "widgets/file_picker.h"
#include "widgets/message_bar.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QByteArray mediums = R"({"mediums":[{"id":1,"name":"Hindi"},{"id":2,"name":"English"}]})";
const QByteArray profile = R"({"bio":"JEE aspirant","city":"Jaipur","state":"Rajasthan","pin_code":"302016","medium_id":2})";
const QByteArray user = R"({"user":{"name":"Aarav Sharma","role":"student","mobile":"9876543210","email":"aarav@example.in"}})";

QByteArray pngBytes()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

struct ProfilePage : StudentDestination<StudentProfileScreen>
{
    explicit ProfilePage(FakeService &service)
    {
        service.onJson("GET", u"/me"_s, 200, user);
        service.onJson("GET", u"/mediums"_s, 200, mediums);
        service.onJson("GET", u"/student/profile"_s, 200, profile);
        service.onJson("POST", u"/logout"_s, 200, "{}");
        await(auth.reloadUser());
        open(StudentTab::settings, QSize(1280, 1600));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
    }
    ~ProfilePage() { setFilePathPickerForTesting({}); }

    void click(const QString &objectName) const { FormPage::click(FormPage::button(screen(), objectName), objectName); }
    QLabel *refusal(const QString &objectName) const { return screen()->findChild<QLabel *>(objectName); }
};

} // namespace

class TestUiHostileUploads : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileUploads()
        : FakeServiceCase(u"student-token"_s)
    {
    }

private Q_SLOTS:
    void studentAvatar_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // Grown without writing: a sparse file that is never read.
        QTest::addColumn<qint64>("sparseSize");
        QTest::addColumn<QString>("refusal");

        const qint64 mb = 1024 * 1024;
        QTest::newRow("larger than the form's 3 MB") << u"holiday.png"_s << QByteArray() << 3 * mb + 1
                                                     << u"The file is larger than 3 MB."_s;
        QTest::newRow("2 GiB") << u"disk.png"_s << QByteArray() << 2048 * mb << u"The file is larger than 3 MB."_s;
        QTest::newRow("empty") << u"me.png"_s << QByteArray() << qint64(0) << u"The file is empty."_s;
        QTest::newRow("text named .png") << u"notes.png"_s << QByteArray("dear diary\n") << qint64(0)
                                         << u"The file is not a picture."_s;
        QTest::newRow("a picture") << u"me.png"_s << pngBytes() << qint64(0) << QString();
    }

    void studentAvatar()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, sparseSize);
        QFETCH(QString, refusal);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            if (sparseSize > 0)
                QVERIFY(file.resize(sparseSize));
        }
        ProfilePage page(*service);
        setFilePathPickerForTesting([path](const QString &, PickFileType, const QStringList &) { return std::optional(path); });
        QLabel *shown = page.refusal(u"uploadPhotoError"_s);
        QVERIFY(shown);
        QVERIFY(!shown->isVisible());

        page.click(u"uploadPhoto"_s);
        if (!refusal.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), 20000);
            QCOMPARE(shown->text(), refusal);
            QCOMPARE(page.message(), QString());
        }

        service->onJson("POST", u"/student/profile"_s, 200, R"({"message":"Profile updated."})");
        service->clearRequests();
        page.click(u"saveProfile"_s);
        QTRY_COMPARE_WITH_TIMEOUT(page.message(), u"Profile updated successfully!"_s, 20000);
        QVERIFY(settle());
        QList<RecordedRequest> saves;
        for (const RecordedRequest &request : service->requests()) {
            if (request.method == "POST" && request.path == u"/student/profile"_s)
                saves << request;
        }
        QCOMPARE(saves.size(), 1);
        QList<QByteArray> files;
        for (const RecordedPart &part : saves.first().parts()) {
            if (part.filename)
                files << part.name + ':' + *part.filename + ':' + QByteArray::number(part.body.size());
        }
        if (refusal.isEmpty()) {
            QCOMPARE(files, QList<QByteArray>{"avatar:" + name.toUtf8() + ':' + QByteArray::number(bytes.size())});
            QCOMPARE(saves.first().parts().last().body, bytes);
            QVERIFY(!shown->isVisible());
        } else {
            QCOMPARE(files, QList<QByteArray>());
            QCOMPARE(shown->text(), refusal);
        }
    }
};

QTEST_MAIN(TestUiHostileUploads)
#include "test_ui_hostile_uploads.moc"
