// Picking one file for an upload: the test seam, and the real dialog driven
// while the caller's coroutine waits without a nested event loop.

#include "test_support.h"
#include "utils/api_exception.h"
#include "widgets/file_picker.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

class TestFilePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void seamAnswersInsteadOfTheDialog();
    void customTypeNeedsExtensions();
    void failureIsToldOnTheScreen();
    void chosenFilesAreChecked_data();
    void chosenFilesAreChecked();

    void dialogPicksAFile();
    void dialogFilters_data();
    void dialogFilters();
    void cancelGivesNothing();
    void closingTheParentGivesNothing();

private:
    QFileDialog *openDialog(QWidget &parent);

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFilePicker::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestFilePicker::cleanup()
{
    setFilePickerForTesting({});
    setFilePathPickerForTesting({});
    dir_.reset();
}

void TestFilePicker::seamAnswersInsteadOfTheDialog()
{
    QString seenField;
    PickFileType seenType = PickFileType::image;
    QStringList seenExtensions;
    setFilePickerForTesting([&](const QString &field, PickFileType type, const QStringList &extensions) {
        seenField = field;
        seenType = type;
        seenExtensions = extensions;
        return std::optional(PickedFile{field, u"cv.pdf"_s, QByteArray("%PDF-1.4")});
    });
    const auto picked = TestSupport::await(
        pickFile(u"cv"_s, PickFileType::custom, {u"pdf"_s, u"doc"_s, u"docx"_s}));
    QVERIFY(picked);
    QCOMPARE(picked->field, u"cv"_s);
    QCOMPARE(picked->filename, u"cv.pdf"_s);
    QCOMPARE(picked->bytes, QByteArray("%PDF-1.4"));
    QCOMPARE(seenField, u"cv"_s);
    QCOMPARE(seenType, PickFileType::custom);
    QCOMPARE(seenExtensions, (QStringList{u"pdf"_s, u"doc"_s, u"docx"_s}));

    setFilePickerForTesting([](const QString &, PickFileType, const QStringList &) { return std::optional<PickedFile>(); });
    QVERIFY(!TestSupport::await(pickFile(u"photo"_s, PickFileType::image)));
}

void TestFilePicker::customTypeNeedsExtensions()
{
    setFilePickerForTesting([](const QString &field, PickFileType, const QStringList &) {
        return std::optional(PickedFile{field, u"x"_s, {}});
    });
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TestSupport::await(pickFile(u"cv"_s, PickFileType::custom)));
}

// A failed pick shows its text on the screen's bar and gives nothing; a
// good one gives the file, with or without a screen.
void TestFilePicker::failureIsToldOnTheScreen()
{
    auto screen = std::make_unique<QWidget>();
    screen->resize(400, 300);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    setFilePickerForTesting([](const QString &field, PickFileType, const QStringList &) {
        return std::optional(PickedFile{field, u"x"_s, {}});
    });
    const std::optional<PickedFile> refused = TestSupport::await(pickFileOrTell(u"cv"_s, PickFileType::custom, {}, screen.get()));
    QVERIFY(!refused);
    QString expected;
    try {
        TestSupport::await(pickFile(u"cv"_s, PickFileType::custom));
    } catch (...) {
        expected = errorText(std::current_exception());
    }
    QVERIFY(!expected.isEmpty());
    QCOMPARE(MessageBar::containing(screen.get())->text(), expected);

    const std::optional<PickedFile> picked =
        TestSupport::await(pickFileOrTell(u"cv"_s, PickFileType::custom, {u"pdf"_s}, nullptr));
    QVERIFY(picked);
    QCOMPARE(picked->field, u"cv"_s);
}

namespace {

QByteArray pngBytes()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// A chosen file is refused by its size before it is read, and when empty or,
// for a picture, by bytes that are none, whatever its name; a good one is
// read whole.
void TestFilePicker::chosenFilesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Grown without writing: a sparse file that must never be read.
    QTest::addColumn<qint64>("sparseSize");
    QTest::addColumn<bool>("image");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("refusal");

    const qint64 mb = 1024 * 1024;
    const QByteArray png = pngBytes();
    QTest::newRow("picture") << u"me.png"_s << png << qint64(0) << true << 3 * mb << QString();
    QTest::newRow("picture named otherwise") << u"me.txt"_s << png << qint64(0) << true << 3 * mb << QString();
    QTest::newRow("text named .png") << u"me.png"_s << QByteArray("just some notes\n") << qint64(0) << true << 3 * mb
                                     << u"The file is not a picture."_s;
    QTest::newRow("empty picture") << u"me.png"_s << QByteArray() << qint64(0) << true << 3 * mb << u"The file is empty."_s;
    QTest::newRow("empty document") << u"cv.pdf"_s << QByteArray() << qint64(0) << false << 5 * mb << u"The file is empty."_s;
    QTest::newRow("2 GiB picture") << u"huge.png"_s << QByteArray() << qint64(2048) * mb << true << 3 * mb
                                   << u"The file is larger than 3 MB."_s;
    QTest::newRow("one byte over") << u"cv.pdf"_s << QByteArray() << 5 * mb + 1 << false << 5 * mb
                                   << u"The file is larger than 5 MB."_s;
    QTest::newRow("document at the limit") << u"cv.pdf"_s << QByteArray() << 10 * mb << false << defaultPickLimit << QString();
}

void TestFilePicker::chosenFilesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, sparseSize);
    QFETCH(bool, image);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, refusal);

    const QString path = dir_->filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        if (sparseSize > 0)
            QVERIFY(file.resize(sparseSize));
    }
    QStringList asked;
    setFilePathPickerForTesting([&](const QString &field, PickFileType, const QStringList &) {
        asked << field;
        return std::optional(path);
    });
    const PickFileType type = image ? PickFileType::image : PickFileType::custom;
    const QStringList extensions = image ? QStringList() : QStringList{u"pdf"_s};
    std::optional<PickedFile> picked;
    QString refused;
    try {
        picked = TestSupport::await(pickFile(u"upload"_s, type, extensions, nullptr, maxBytes));
    } catch (const FileRefused &error) {
        refused = error.text();
    }
    QCOMPARE(asked, QStringList{u"upload"_s});
    QCOMPARE(refused, refusal);
    QCOMPARE(picked.has_value(), refusal.isEmpty());
    if (picked) {
        QCOMPARE(picked->field, u"upload"_s);
        QCOMPARE(picked->filename, name);
        QCOMPARE(picked->bytes.size(), sparseSize > 0 ? sparseSize : bytes.size());
        if (sparseSize == 0)
            QCOMPARE(picked->bytes, bytes);
    }
}

QFileDialog *TestFilePicker::openDialog(QWidget &parent)
{
    QFileDialog *dialog = nullptr;
    [&] { QTRY_VERIFY((dialog = parent.findChild<QFileDialog *>()) && dialog->isVisible()); }();
    return dialog;
}

void TestFilePicker::dialogPicksAFile()
{
    const QString path = dir_->filePath(u"notes.pdf"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.7 notes");
    }
    QWidget parent;
    parent.show();
    auto task = pickFile(u"cv"_s, PickFileType::custom, {u"pdf"_s, u"doc"_s, u"docx"_s}, &parent);
    // Control is back here while the dialog is open: nothing blocked.
    QFileDialog *dialog = openDialog(parent);
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    dialog->selectFile(path);
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));

    const std::optional<PickedFile> picked = TestSupport::await(std::move(task));
    QVERIFY(picked);
    QCOMPARE(picked->field, u"cv"_s);
    QCOMPARE(picked->filename, u"notes.pdf"_s);
    QCOMPARE(picked->bytes, QByteArray("%PDF-1.7 notes"));
    QTRY_VERIFY(!parent.findChild<QFileDialog *>());
}

void TestFilePicker::dialogFilters_data()
{
    QTest::addColumn<bool>("image");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QStringList>("mustMatch");
    QTest::addColumn<QStringList>("mustNotMatch");

    QTest::newRow("image") << true << QStringList() << QStringList{u"*.png"_s, u"*.jpg"_s, u"*.jpeg"_s}
                           << QStringList{u"*.pdf"_s};
    QTest::newRow("cv") << false << QStringList{u"pdf"_s, u"doc"_s, u"docx"_s}
                        << QStringList{u"*.pdf"_s, u"*.doc"_s, u"*.docx"_s, u"*.PDF"_s} << QStringList{u"*.png"_s};
}

void TestFilePicker::dialogFilters()
{
    QFETCH(bool, image);
    QFETCH(QStringList, extensions);
    QFETCH(QStringList, mustMatch);
    QFETCH(QStringList, mustNotMatch);

    QWidget parent;
    parent.show();
    auto task = pickFile(u"f"_s, image ? PickFileType::image : PickFileType::custom, extensions, &parent);
    QFileDialog *dialog = openDialog(parent);
    QVERIFY(dialog);
    const QString filter = dialog->nameFilters().join(u' ');
    for (const QString &pattern : std::as_const(mustMatch))
        QVERIFY2(filter.contains(pattern), qPrintable(filter));
    for (const QString &pattern : std::as_const(mustNotMatch))
        QVERIFY2(!filter.contains(pattern), qPrintable(filter));
    dialog->reject();
    QVERIFY(!TestSupport::await(std::move(task)));
}

void TestFilePicker::cancelGivesNothing()
{
    QWidget parent;
    parent.show();
    auto task = pickFile(u"avatar"_s, PickFileType::image, {}, &parent);
    QFileDialog *dialog = openDialog(parent);
    QVERIFY(dialog);
    dialog->reject();
    QVERIFY(!TestSupport::await(std::move(task)));
}

// A screen that goes away with its dialog open must not leave the caller waiting.
void TestFilePicker::closingTheParentGivesNothing()
{
    auto parent = std::make_unique<QWidget>();
    parent->show();
    auto task = pickFile(u"thumbnail_file"_s, PickFileType::image, {}, parent.get());
    QVERIFY(openDialog(*parent));
    parent.reset();
    QVERIFY(!TestSupport::await(std::move(task)));
}

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    TestFilePicker test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ui_file_picker.moc"
