#include "widgets/file_picker.h"

#include "services/api_exception.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFuture>
#include <QPointer>
#include <QPromise>

#include <QCoroFuture>

#include <memory>
#include <stdexcept>

namespace {

FilePickerForTesting &testPicker()
{
    static FilePickerForTesting picker;
    return picker;
}

QString nameFilter(PickFileType type, const QStringList &allowedExtensions)
{
    QStringList patterns;
    const QStringList extensions = type == PickFileType::image
        ? QStringList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                      QStringLiteral("webp"), QStringLiteral("bmp")}
        : allowedExtensions;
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
    QObject::connect(dialog, &QObject::destroyed, QCoreApplication::instance(), [settle] { settle(std::nullopt); });
    dialog->open();
    return promise->future();
}

} // namespace

QCoro::Task<std::optional<PickedFile>> pickFile(QString field, PickFileType type, QStringList allowedExtensions,
                                                QWidget *parent)
{
    if (type == PickFileType::custom && allowedExtensions.isEmpty())
        throw std::invalid_argument("pickFile: a custom file type needs its allowed extensions");
    if (const FilePickerForTesting &picker = testPicker())
        co_return picker(field, type, allowedExtensions);

    const std::optional<QString> path = co_await choosePath(type, allowedExtensions, parent);
    if (!path)
        co_return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw ClientError(file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ClientError(file.errorString());
    co_return PickedFile{std::move(field), QFileInfo(*path).fileName(), std::move(bytes)};
}

void setFilePickerForTesting(FilePickerForTesting picker)
{
    testPicker() = std::move(picker);
}

QCoro::Task<std::optional<PickedFile>> pickFileOrTell(QString field, PickFileType type, QStringList allowedExtensions,
                                                      QWidget *screen)
{
    QPointer<QWidget> alive(screen);
    try {
        co_return co_await pickFile(std::move(field), type, std::move(allowedExtensions), screen);
    } catch (...) {
        if (alive)
            showMessage(screen, errorText(std::current_exception()));
    }
    co_return std::nullopt;
}
