/*
 * Lets the user choose one file and hands back its bytes. A path comes from the dialog or from a
 * test function, the size is checked, a pool thread reads the file, and the outcome becomes a
 * PickedFile or an exception. The worker returns refusals and failures as data, and pickFile turns
 * them into FileRefused or ClientError. pickFileOrTell wraps this for a screen. The two test
 * functions are state shared by the whole process and are consulted on each pick that reaches
 * them.
 */
#include "widgets/file_picker.h"

#include "utils/api_exception.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFuture>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <QCoroFuture>

#include <memory>
#include <stdexcept>

namespace {

FilePickerForTesting &testPicker()
{
    static FilePickerForTesting picker;
    return picker;
}

FilePathPickerForTesting &testPathPicker()
{
    static FilePathPickerForTesting picker;
    return picker;
}

const QStringList &imageExtensions()
{
    static const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
    return extensions;
}

// Whether the bytes are a picture of a kind the dialog offers, by their
// content, whatever the file is called.
bool isPicture(const QByteArray &bytes)
{
    // The forms name WEBP, which Qt reads only with an extra plugin.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return true;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is empty when no image handler recognises the content. A format Qt can read but
    // the dialog does not offer is refused as well.
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    return !format.isEmpty() && imageExtensions().contains(QString::fromLatin1(format));
}

// What reading a chosen file gave: its bytes, or the refusal or the
// failure to tell.
struct ReadFile
{
    QByteArray bytes;
    std::optional<QString> refusal;
    std::optional<QString> failure;
};

// Reads at most one byte past the limit, so a file that grew after its size
// was checked is refused without reading all of it.
ReadFile readChosen(const QString &path, qint64 maxBytes, bool picture)
{
    ReadFile out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.failure = file.errorString();
        return out;
    }
    // With a limit of 100 bytes, 101 are asked for: receiving 101 means too large, while 100 means
    // the file just fits.
    out.bytes = file.read(maxBytes + 1);
    // The read error comes first, because a failed read can leave no bytes and would otherwise be
    // reported as an empty file.
    if (file.error() != QFileDevice::NoError)
        out.failure = file.errorString();
    else if (out.bytes.size() > maxBytes)
        out.refusal = fileTooLargeText(maxBytes);
    else if (out.bytes.isEmpty())
        out.refusal = QStringLiteral("The file is empty.");
    else if (picture && !isPicture(out.bytes))
        out.refusal = QStringLiteral("The file is not a picture.");
    if (out.refusal || out.failure)
        out.bytes.clear();
    return out;
}

QFuture<ReadFile> readElsewhere(QString path, qint64 maxBytes, bool picture)
{
    // Shared with the worker, so the promise outlives this function and lasts until its result is
    // stored.
    auto promise = std::make_shared<QPromise<ReadFile>>();
    QFuture<ReadFile> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, path = std::move(path), maxBytes, picture] {
        promise->addResult(readChosen(path, maxBytes, picture));
        promise->finish();
    });
    return future;
}

QString nameFilter(PickFileType type, const QStringList &allowedExtensions)
{
    QStringList patterns;
    const QStringList extensions = type == PickFileType::image ? imageExtensions() : allowedExtensions;
    // Both ".pdf" and "pdf" give "*.pdf *.PDF"; the copy in the loop lets the dot be removed
    // without touching the caller's list.
    for (QString extension : extensions) {
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        // Name filters match case-sensitively on some systems.
        patterns << QStringLiteral("*.") + extension.toLower() << QStringLiteral("*.") + extension.toUpper();
    }
    const QString label = type == PickFileType::image ? QStringLiteral("Images") : QStringLiteral("Files");
    return QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
}

// The chosen path, or nothing when the dialog is cancelled or goes away with
// its parent; the dialog runs window-modal without a nested event loop.
QFuture<std::optional<QString>> choosePath(PickFileType type, const QStringList &allowedExtensions, QWidget *parent)
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto settle = [promise](std::optional<QString> path) {
        // An accepted dialog settles twice, first with its path and then with nothing when it is
        // destroyed. The first answer wins; the second is dropped here.
        if (promise->future().isFinished())
            return;
        promise->addResult(std::move(path));
        promise->finish();
    };

    auto *dialog = new QFileDialog(parent ? parent : QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(nameFilter(type, allowedExtensions));
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, settle](int result) {
        const QStringList chosen = dialog->selectedFiles();
        settle(result == QDialog::Accepted && !chosen.isEmpty() ? std::optional(chosen.constFirst()) : std::nullopt);
    });
    // Answers for a dialog deleted before it finished, so that the waiting coroutine does not
    // hang. The handler uses the application as its context and does not touch the dialog.
    QObject::connect(dialog, &QObject::destroyed, QCoreApplication::instance(), [settle] { settle(std::nullopt); });
    dialog->open();
    return promise->future();
}

} // namespace

QString fileTooLargeText(qint64 maxBytes)
{
    // Three significant digits without trailing zeros: 3145728 bytes read as "3" and 2621440 as
    // "2.5".
    const double megabytes = double(maxBytes) / (1024.0 * 1024.0);
    return QStringLiteral("The file is larger than %1 MB.").arg(QString::number(megabytes, 'g', 3));
}

// The field and extensions are taken by value because the coroutine outlives the call's arguments.
// `parent` is a plain pointer, used only to open the dialog and not after the first wait.
QCoro::Task<std::optional<PickedFile>> pickFile(QString field, PickFileType type, QStringList allowedExtensions,
                                                QWidget *parent, qint64 maxBytes)
{
    if (type == PickFileType::custom && allowedExtensions.isEmpty())
        throw std::invalid_argument("pickFile: a custom file type needs its allowed extensions");
    // Replaces the whole pick, so the size and content checks below do not apply to what a test
    // returns. The check for missing extensions still does.
    if (const FilePickerForTesting &picker = testPicker())
        co_return picker(field, type, allowedExtensions);

    std::optional<QString> path;
    if (const FilePathPickerForTesting &picker = testPathPicker())
        path = picker(field, type, allowedExtensions);
    else
        path = co_await choosePath(type, allowedExtensions, parent);
    if (!path)
        co_return std::nullopt;
    // Refused by its size before any of it is read.
    const QFileInfo info(*path);
    // A file of exactly the limit passes. A path that does not exist gets past both checks and
    // fails on opening, which ends as a ClientError.
    if (info.exists() && info.size() > maxBytes)
        throw FileRefused(fileTooLargeText(maxBytes));
    // Only a regular file counts as empty here, as other things may report a size of zero too.
    if (info.exists() && info.isFile() && info.size() == 0)
        throw FileRefused(QStringLiteral("The file is empty."));
    ReadFile read = co_await readElsewhere(*path, maxBytes, type == PickFileType::image);
    if (read.failure)
        throw ClientError(*read.failure);
    if (read.refusal)
        throw FileRefused(*read.refusal);
    co_return PickedFile{std::move(field), info.fileName(), std::move(read.bytes)};
}

QLabel *pickRefusalLabel(const QString &objectName, const QFont &font, const QColor &color)
{
    // Has no parent yet; the caller places it inside the screen, where showPickRefusal can find
    // it.
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->hide();
    return label;
}

void showPickRefusal(QWidget *screen, const QString &objectName, const std::optional<QString> &refusal)
{
    // Searches all levels below the screen. A null screen or an unknown name does nothing.
    QLabel *label = screen ? screen->findChild<QLabel *>(objectName) : nullptr;
    if (!label)
        return;
    label->setText(refusal.value_or(QString()));
    label->setAccessibleName(refusal.value_or(QString()));
    label->setVisible(refusal.has_value());
}

void setFilePickerForTesting(FilePickerForTesting picker)
{
    testPicker() = std::move(picker);
}

void setFilePathPickerForTesting(FilePathPickerForTesting picker)
{
    testPathPicker() = std::move(picker);
}

QCoro::Task<std::optional<PickedFile>> pickFileOrTell(QString field, PickFileType type, QStringList allowedExtensions,
                                                      QWidget *screen, qint64 maxBytes)
{
    // The screen may be destroyed while the dialog is open or the file is being read, so it is
    // checked again before a message is shown on it.
    QPointer<QWidget> alive(screen);
    try {
        co_return co_await pickFile(std::move(field), type, std::move(allowedExtensions), screen, maxBytes);
    } catch (const FileRefused &) {
        // Must stand before the catch-all, which would turn the refusal into a message and an
        // empty result.
        throw;
    } catch (...) {
        if (alive)
            showMessage(screen, errorText(std::current_exception()));
    }
    co_return std::nullopt;
}
