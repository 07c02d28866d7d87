#pragma once

#include "utils/api_exception.h"
#include "models/picked_file.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

class QColor;
class QFont;
class QLabel;
class QWidget;

enum class PickFileType { image, custom };

// Where a form states no figure of its own, larger files are refused.
constexpr qint64 defaultPickLimit = 10 * 1024 * 1024;

// A chosen file the form cannot take: larger than its limit, empty, or for
// a picture one whose bytes are none. The text is for under the form's
// field; nothing of the file was sent.
class FileRefused : public ClientError
{
public:
    using ClientError::ClientError;
};

// Opens the single-file dialog (without blocking) filtered to images or to the
// given extensions ("pdf", "doc"); nothing when the user cancels. The chosen
// file's size is checked before it is read, and it is read off the window's
// thread. Custom without extensions throws std::invalid_argument; a refused
// file throws FileRefused, an unreadable one ClientError.
QCoro::Task<std::optional<PickedFile>> pickFile(QString field, PickFileType type, QStringList allowedExtensions = {},
                                                QWidget *parent = nullptr, qint64 maxBytes = defaultPickLimit);

// pickFile for a screen: a failure is told on the screen's message bar (when the
// screen is still there) and gives nothing, as a cancel does. A refusal is
// thrown on, for the screen to show under its field.
QCoro::Task<std::optional<PickedFile>> pickFileOrTell(QString field, PickFileType type, QStringList allowedExtensions,
                                                      QWidget *screen, qint64 maxBytes = defaultPickLimit);

// "The file is larger than 3 MB." for a limit of 3 MB.
QString fileTooLargeText(qint64 maxBytes);

// The line under a pick button where a refused file is told, hidden while
// there is none; showPickRefusal finds it in the screen by its name.
QLabel *pickRefusalLabel(const QString &objectName, const QFont &font, const QColor &color);
// Shows the refusal in the screen's line of that name; nothing hides it.
void showPickRefusal(QWidget *screen, const QString &objectName, const std::optional<QString> &refusal);

using FilePickerForTesting =
    std::function<std::optional<PickedFile>(const QString &field, PickFileType type, const QStringList &allowedExtensions)>;

// Tests answer the dialog in advance: while set, pickFile returns what it
// gives and opens nothing. An empty function restores the dialog.
void setFilePickerForTesting(FilePickerForTesting picker);

using FilePathPickerForTesting =
    std::function<std::optional<QString>(const QString &field, PickFileType type, const QStringList &allowedExtensions)>;

// Tests choose a file on disk in place of the dialog: it is then checked and
// read as a file the user chose. An empty function restores the dialog.
void setFilePathPickerForTesting(FilePathPickerForTesting picker);
